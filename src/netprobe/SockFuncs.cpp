#include "netprobe/SockFuncs.h"

#include <array>

namespace SockFuncs {
namespace {

constexpr quint16 WinsockVersion = 257; // 1.1

// Cleans the socket library up once, however the probe ends.
class SocketLibrarySession
{
public:
    explicit SocketLibrarySession(platform::NetApi& net) : m_net(net) {}
    ~SocketLibrarySession() { m_net.WSACleanup(); }
    SocketLibrarySession(const SocketLibrarySession&) = delete;
    SocketLibrarySession& operator=(const SocketLibrarySession&) = delete;

private:
    platform::NetApi& m_net;
};

QString trimmedOfSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

struct StatusText
{
    qint32 status;
    const char* text;
};

constexpr std::array<StatusText, 28> statusTexts = {{
    {0, "ip success"},
    {-1, "inet_addr: bad IP format"},
    {11001, "ip buf too_small"},
    {11002, "ip dest net unreachable"},
    {11003, "ip dest host unreachable"},
    {11004, "ip dest prot unreachable"},
    {11005, "ip dest port unreachable"},
    {11006, "ip no resources"},
    {11007, "ip bad option"},
    {11008, "ip hw_error"},
    {11009, "ip packet too_big"},
    {11010, "ip req timed out"},
    {11011, "ip bad req"},
    {11012, "ip bad route"},
    {11013, "ip ttl expired transit"},
    {11014, "ip ttl expired reassem"},
    {11015, "ip param_problem"},
    {11016, "ip source quench"},
    {11017, "ip option too_big"},
    {11018, "ip bad destination"},
    {11019, "ip addr deleted"},
    {11020, "ip spec mtu change"},
    {11021, "ip mtu_change"},
    {11022, "ip unload"},
    {11023, "ip addr added"},
    {11050, "ip general failure"},
    {11255, "ip pending"},
    {500, "ping timeout"},
}};

} // namespace

bool PingHost(const QString& host, platform::NetApi& net)
{
    if (net.WSAStartup(WinsockVersion) != 0)
        return false;
    const SocketLibrarySession session(net);
    try {
        EchoReply reply;
        const qint32 status = SendEcho(trimmedOfSpaces(host), EchoPayload, reply, net);
        return EchoStatusText(status).contains(u"success");
    } catch (...) {
        return false;
    }
}

qint32 SendEcho(const QString& hostAddress, const QString& payload, EchoReply& reply,
                platform::NetApi& net)
{
    try {
        const quint32 address = net.inet_addr(hostAddress.toLocal8Bit());
        if (address == platform::NetApi::InaddrNone)
            return BadAddress;
        const platform::NetApi::EchoHandle handle = net.IcmpCreateFile();
        // No echo service: nothing was sent, and that is no success.
        if (handle == 0 || handle == platform::NetApi::InvalidHandle)
            return platform::IpStatus::GeneralFailure;
        QByteArray record = reply.toRecord();
        net.IcmpSendEcho(handle, address, payload.toLocal8Bit(), record.data(),
                         quint32(record.size()), EchoTimeoutMs);
        reply.fromRecord(record);
        net.IcmpCloseHandle(handle);
        return reply.Status;
    } catch (...) {
        return BadAddress;
    }
}

QString EchoStatusText(qint32 status)
{
    for (const StatusText& entry : statusTexts) {
        if (entry.status == status)
            return QString::fromLatin1(entry.text);
    }
    return u"unknown msg returned"_qs;
}

} // namespace SockFuncs
