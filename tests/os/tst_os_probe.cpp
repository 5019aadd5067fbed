// The probe library on the system's own echo service and resolver, on loopback only.
#include "AddressCases.h"
#include "Check.h"
#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"
#include "platform/IpStatus.h"
#include "platform/Network.h"

#include <cstring>

#ifdef _WIN32
#include "platform/windows/EchoThrough.h"

#include <windows.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Linux lets a user send echoes only through a datagram socket its group is admitted to, or a
// raw socket with the capability; Windows' ICMP library needs nothing. Under Wine (where Wine
// differs from Windows) the ICMP library sends through those same Linux sockets, so the Windows
// build of these cases needs the same rights as the Linux one: CI runs them as root.
void skipWithoutEchoes()
{
#ifndef _WIN32
    for (const int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
    }
    SKIP("no ICMP socket for this user: run as root or widen net.ipv4.ping_group_range");
#endif
}

} // namespace

TEST_CASE(pingHostAnswersOnLoopback)
{
    skipWithoutEchoes();
    CHECK(SockFuncs::PingHost("127.0.0.1"));
    CHECK(SockFuncs::PingHost("  127.0.0.1  "));
}

TEST_CASE(sendEchoFillsInTheReply)
{
    skipWithoutEchoes();
    const auto session = platform::Network::system().startSockets();
    CHECK(session != nullptr);
    EchoReply reply;
    CHECK_EQ(SockFuncs::SendEcho("127.0.0.1", SockFuncs::EchoPayload, reply), 0);
    CHECK_EQ(reply.Status, 0);
    CHECK_EQ(reply.Address, 0x0100007Fu);
    CHECK_EQ(reply.ReplyDataSize, 6u);
    CHECK_EQ(reply.ReplyData.substr(0, 7), std::string("vorela\0", 7));
    CHECK_EQ(reply.ReplyData.size(), EchoReply::DataSize);
}

TEST_CASE(nothingIsSentForTextThatIsNoAddress)
{
    const auto session = platform::Network::system().startSockets();
    for (const char* host :
         {"", "localhost", "127.0.0.256", "255.255.255.255", "\t127.0.0.1", "127.0.0.1 junk"}) {
        const check::Row row(host);
        CHECK(!SockFuncs::PingHost(host));
        EchoReply reply;
        CHECK_EQ(SockFuncs::SendEcho(host, SockFuncs::EchoPayload, reply), SockFuncs::BadAddress);
        CHECK_EQ(SockFuncs::EchoStatusText(SockFuncs::BadAddress),
                 std::string("inet_addr: bad IP format"));
    }
}

#ifdef _WIN32
TEST_CASE(noEchoHandleIsNoSuccess)
{
    // What IcmpCreateFile gives when it fails: nothing is sent and the outcome is a failure.
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(INVALID_HANDLE_VALUE)}) {
        const auto outcome = platform::echoThrough(handle, 0x0100007F, "vorela", 500);
        CHECK_EQ(outcome.status, platform::IpStatus::GeneralFailure);
        CHECK(outcome.data.empty());
    }
}
#else
TEST_CASE(noEchoSocketIsNoSuccess)
{
    // A user without ICMP sockets: a child of this test that gives up root.
    if (::geteuid() != 0)
        SKIP("needs root to become a user without ICMP sockets");
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        for (const int type : {SOCK_DGRAM, SOCK_RAW}) {
            const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
            if (fd >= 0)
                ::_exit(2); // this system admits every group to datagram ICMP sockets
        }
        EchoReply reply;
        const auto session = platform::Network::system().startSockets();
        const bool failed = SockFuncs::SendEcho("127.0.0.1", SockFuncs::EchoPayload, reply) ==
                                platform::IpStatus::GeneralFailure &&
                            !SockFuncs::PingHost("127.0.0.1");
        ::_exit(failed ? 0 : 1);
    }
    int status = 0;
    CHECK_EQ(::waitpid(child, &status, 0), child);
    CHECK(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        SKIP("every group may open datagram ICMP sockets here (net.ipv4.ping_group_range)");
    CHECK_EQ(WEXITSTATUS(status), 0);
}
#endif

TEST_CASE(addressTextsReadAlikeOnEverySystem)
{
    for (const AddressCase& address : AddressCases) {
        const check::Row row(check::describe(address.text));
        const auto parsed = platform::Network::system().parseAddress(address.text);
        if (!CHECK_EQ(parsed.has_value(), address.bytes.has_value()) || !parsed)
            continue;
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &*parsed, bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            CHECK_EQ(bytes[i], (*address.bytes)[i]);
    }
}

TEST_CASE(hostToIpResolvesLoopback)
{
    const auto session = platform::Network::system().startSockets();
    CHECK(session != nullptr);
    CHECK_EQ(DnstoIP::HostToIp("localhost"), std::string("127.0.0.1"));
    CHECK_EQ(DnstoIP::HostToIp("127.0.0.2"), std::string("127.0.0.2"));
}

TEST_CASE(hostToIpNeedsStartedSockets)
{
    // Windows Sockets refuses a lookup before start-up; the Linux backend does the same.
    CHECK_EQ(DnstoIP::HostToIp("localhost"), std::string());
}

TEST_CASE(statusTextsAndBytes)
{
    CHECK_EQ(SockFuncs::EchoStatusText(0), std::string("ip success"));
    CHECK_EQ(SockFuncs::EchoStatusText(11010), std::string("ip req timed out"));
    CHECK_EQ(SockFuncs::EchoStatusText(11050), std::string("ip general failure"));
    CHECK_EQ(SockFuncs::EchoStatusText(500), std::string("ping timeout"));
    CHECK_EQ(SockFuncs::EchoStatusText(11024), std::string("unknown msg returned"));
    CHECK_EQ(DnstoIP::LowByte(4660), 52);
    CHECK_EQ(DnstoIP::HighByte(4660), 18);
    CHECK_EQ(DnstoIP::LowByte(-1), 255);
}

int main()
{
    return check::runAll();
}
