/*
 * Converts an echo reply to and from a fixed-size byte record: a header at fixed offsets, followed
 * by the reply text in the local 8-bit encoding. toRecord and fromRecord use the same offsets, so
 * a record written by one reads back through the other.
 */
#include "netprobe/EchoReply.h"

#include <QtEndian>
#include <cstring>

QByteArray EchoReply::toRecord() const
{
    QByteArray record(Size, '\0');
    char* p = record.data();
    // The address is copied as raw bytes, so it keeps its network byte order; the numeric fields
    // that follow are little-endian.
    std::memcpy(p, &Address, 4);
    qToLittleEndian(Status, p + 4);
    qToLittleEndian(RoundTripTime, p + 8);
    qToLittleEndian(ReplyDataSize, p + 12);
    qToLittleEndian(Reserved, p + 14);
    qToLittleEndian(Data, p + 16);
    p[20] = char(Ttl);
    p[21] = char(Tos);
    p[22] = char(Flags);
    p[23] = char(OptionsSize);
    qToLittleEndian(OptionsData, p + 24);
    // Text longer than DataSize is cut, and shorter text leaves NUL bytes after it in the
    // zero-filled record.
    const QByteArray data = ReplyData.toLocal8Bit().left(DataSize);
    std::memcpy(p + HeaderSize, data.constData(), size_t(data.size()));
    return record;
}

void EchoReply::fromRecord(const QByteArray& record)
{
    // A record shorter than Size is ignored, and every field keeps its value.
    if (record.size() < Size)
        return;
    const char* p = record.constData();
    std::memcpy(&Address, p, 4);
    Status = qFromLittleEndian<qint32>(p + 4);
    RoundTripTime = qFromLittleEndian<quint32>(p + 8);
    ReplyDataSize = qFromLittleEndian<quint16>(p + 12);
    Reserved = qFromLittleEndian<quint16>(p + 14);
    Data = qFromLittleEndian<quint32>(p + 16);
    Ttl = quint8(p[20]);
    Tos = quint8(p[21]);
    Flags = quint8(p[22]);
    OptionsSize = quint8(p[23]);
    OptionsData = qFromLittleEndian<quint32>(p + 24);
    // The text is always exactly DataSize characters long: it is padded with NUL characters or
    // cut.
    ReplyData =
        QString::fromLocal8Bit(p + HeaderSize, DataSize).leftJustified(DataSize, QChar(0), true);
}
