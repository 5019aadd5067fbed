#include "platform/EchoReplyRecord.h"

#include <QtEndian>
#include <cstring>

namespace platform {

void writeEchoReply(char* buffer, quint32 size, quint32 address, qint32 status, quint32 roundTripMs,
                    quint8 ttl, const QByteArray& data)
{
    constexpr quint32 Header = 28;
    if (size < Header)
        return;
    std::memset(buffer, 0, size);
    const quint32 dataSize = qMin<quint32>(quint32(data.size()), size - Header);
    // Address stays in network byte order; the other fields are little-endian as on Windows.
    std::memcpy(buffer, &address, 4);
    qToLittleEndian<qint32>(status, buffer + 4);
    qToLittleEndian<quint32>(roundTripMs, buffer + 8);
    qToLittleEndian<quint16>(quint16(dataSize), buffer + 12);
    buffer[20] = char(ttl);
    std::memcpy(buffer + Header, data.constData(), dataSize);
}

} // namespace platform
