/*
 * Stands in for the Winsock and ICMP calls: it logs each call as a line in calls and answers from
 * fields the test sets. started counts successful WSAStartup calls minus WSACleanup calls, and
 * gethostbyname answers only while it is positive, so a test can see whether a lookup happens
 * without startup. IcmpSendEcho fills the reply buffer from echoStatus and echoes the data only on
 * status 0.
 */
#pragma once

#include "platform/EchoReplyRecord.h"
#include "platform/NetApi.h"

#include <QHash>
#include <QStringList>

// Records every call; answers echoes with a status the test chooses. Sends nothing anywhere.
class FakeNetApi final : public platform::NetApi
{
public:
    int WSAStartup(quint16 version) override
    {
        calls << u"WSAStartup %1"_qs.arg(version);
        if (startupResult == 0)
            ++started;
        return startupResult;
    }
    int WSACleanup() override
    {
        calls << u"WSACleanup"_qs;
        // Decrements even when no startup succeeded, so an unpaired cleanup makes started
        // negative.
        --started;
        return 0;
    }
    // Text to address conversion is pure arithmetic: the system's own does it.
    quint32 inet_addr(const QByteArray& text) override
    {
        calls << u"inet_addr "_qs + QString::fromLocal8Bit(text);
        return platform::NetApi::system().inet_addr(text);
    }
    std::optional<HostEntry> gethostbyname(const QByteArray& name) override
    {
        calls << u"gethostbyname "_qs + QString::fromLocal8Bit(name);
        // Lookups fail both before startup and for names not in hosts.
        if (started <= 0 || !hosts.contains(name))
            return std::nullopt;
        return HostEntry{4, {hosts.value(name)}};
    }
    EchoHandle IcmpCreateFile() override
    {
        calls << u"IcmpCreateFile"_qs;
        return handle;
    }
    quint32 IcmpSendEcho(EchoHandle, quint32 destination, const QByteArray& data, char* reply,
                         quint32 replySize, quint32 timeoutMs) override
    {
        // The destination is logged as eight zero-padded hex digits, e.g. 0x7f000001 logs as
        // "7f000001".
        calls << u"IcmpSendEcho %1 %2 %3 %4"_qs.arg(destination, 8, 16, QChar(u'0'))
                     .arg(QString::fromLocal8Bit(data))
                     .arg(replySize)
                     .arg(timeoutMs);
        platform::writeEchoReply(reply, replySize, destination, echoStatus, 1, 64,
                                 echoStatus == 0 ? data : QByteArray());
        // The reply count: 1 on success, 0 otherwise.
        return echoStatus == 0 ? 1 : 0;
    }
    bool IcmpCloseHandle(EchoHandle closed) override
    {
        calls << u"IcmpCloseHandle"_qs;
        // Only the handle given out by IcmpCreateFile closes with true.
        return closed == handle;
    }

    int startupResult = 0;
    int started = 0;
    qint32 echoStatus = 0;
    EchoHandle handle = 42;
    QHash<QByteArray, QByteArray> hosts;
    QStringList calls;
};
