/*
 * Stands in for the socket, name lookup and echo operations, logging each call to calls under the
 * Winsock names and answering from fields the test sets. Sockets are started by returning a
 * Session whose lifetime brackets the started count: creating one increments it, and destroying
 * one logs WSACleanup and decrements it. resolveHost answers only while a session is alive and the
 * name is in hosts. echo returns echoStatus and copies the data back only on status 0.
 */
#pragma once

#include "platform/IpStatus.h"
#include "platform/Network.h"

#include <QHash>
#include <QStringList>

// Records every call; answers echoes with a status the test chooses. Sends nothing anywhere.
class FakeNetwork final : public platform::Network
{
public:
    class Session final : public platform::SocketSession
    {
    public:
        // Holds a reference, so the FakeNetwork must outlive every Session.
        explicit Session(FakeNetwork& net) : m_net(net) { ++m_net.started; }
        ~Session() override
        {
            m_net.calls << u"WSACleanup"_qs;
            --m_net.started;
        }
        // Not copyable, so each Session decrements started once.
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

    private:
        FakeNetwork& m_net;
    };

    std::unique_ptr<platform::SocketSession> startSockets() override
    {
        calls << u"WSAStartup"_qs;
        // A failed start logs WSAStartup but returns no session and leaves started unchanged.
        if (!startupSucceeds)
            return nullptr;
        return std::make_unique<Session>(*this);
    }
    // Text to address conversion is pure arithmetic: the system's own does it.
    std::optional<std::uint32_t> parseAddress(const std::string& text) override
    {
        calls << u"inet_addr "_qs + QString::fromStdString(text);
        return platform::Network::system().parseAddress(text);
    }
    std::optional<std::vector<std::uint8_t>> resolveHost(const std::string& name) override
    {
        calls << u"gethostbyname "_qs + QString::fromStdString(name);
        const QByteArray key = QByteArray::fromStdString(name);
        if (started <= 0 || !hosts.contains(key))
            return std::nullopt;
        const QByteArray address = hosts.value(key);
        return std::vector<std::uint8_t>(address.begin(), address.end());
    }
    platform::EchoOutcome echo(std::uint32_t destination, const std::string& data,
                               std::uint32_t timeoutMs) override
    {
        if (!echoService) {
            calls << u"no echo service"_qs;
            // Without the service the call is logged differently, and a failure is returned with
            // zeroed fields.
            return {platform::IpStatus::GeneralFailure, 0, 0, 0, {}};
        }
        calls << u"IcmpSendEcho %1 %2 %3"_qs.arg(destination, 8, 16, QChar(u'0'))
                     .arg(QString::fromStdString(data))
                     .arg(timeoutMs);
        return {echoStatus, destination, 1, 64, echoStatus == 0 ? data : std::string()};
    }

    bool startupSucceeds = true;
    bool echoService = true;
    int started = 0;
    qint32 echoStatus = 0;
    QHash<QByteArray, QByteArray> hosts;
    QStringList calls;
};
