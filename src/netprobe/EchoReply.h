#pragma once

#include <QByteArray>
#include <QString>

// The echo reply record handed to the echo service: the 28-byte ICMP_ECHO_REPLY in its 32-bit
// form, then 250 bytes into which the echoed data is written. The caller keeps the data as
// fixed-length text of 250 characters; towards the service it travels in the ANSI code page.
struct EchoReply
{
    static constexpr int HeaderSize = 28;
    static constexpr int DataSize = 250;
    static constexpr int Size = HeaderSize + DataSize;

    quint32 Address = 0; // network byte order
    qint32 Status = 0;
    quint32 RoundTripTime = 0;
    quint16 ReplyDataSize = 0;
    quint16 Reserved = 0;
    quint32 Data = 0;
    quint8 Ttl = 0;
    quint8 Tos = 0;
    quint8 Flags = 0;
    quint8 OptionsSize = 0;
    quint32 OptionsData = 0;
    QString ReplyData = QString(DataSize, QChar(0));

    QByteArray toRecord() const;
    void fromRecord(const QByteArray& record);
};
