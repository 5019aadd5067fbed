#include "netprobe/DnstoIP.h"

#include <QStringList>

namespace DnstoIP {

QString HostToIp(const QString& name, platform::NetApi& net)
{
    const auto entry = net.gethostbyname(name.toLocal8Bit());
    if (!entry || entry->h_addr_list.isEmpty())
        return {};
    // Bytes in memory order, which is network order: the first byte of the address first.
    const QByteArray address = entry->h_addr_list.first().left(entry->h_length);
    QStringList parts;
    for (const char byte : address)
        parts << QString::number(quint8(byte));
    return parts.join(u'.');
}

qint32 LowByte(qint16 value)
{
    return qint32(value) & 0xFF;
}

qint32 HighByte(qint16 value)
{
    return (quint16(value) >> 8) & 0xFF;
}

} // namespace DnstoIP
