/*
 * Sends one ICMP echo request to an IPv4 address and waits a given time for its reply or error; it
 * also parses dotted addresses and resolves host names. Each echo opens its own EchoSocket, builds
 * the request with echoRequest and polls until a matching packet arrives or the time runs out.
 * Matching raw and datagram packets is left to echoOutcomeFromRawPacket and
 * echoOutcomeFromDatagram; errors queued on a datagram socket are read here. startSockets hands
 * out sessions that count themselves in m_sessions, and resolveHost answers only while at least
 * one of them is alive.
 */
#include "platform/DottedQuad.h"
#include "platform/IcmpStatus.h"
#include "platform/IpStatus.h"
#include "platform/Network.h"
#include "platform/linux/IcmpReply.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/errqueue.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// Copies the two bytes first so that any alignment is fine, then converts them from network order.
std::uint16_t bigEndian16(const char* bytes)
{
    std::uint16_t value = 0;
    std::memcpy(&value, bytes, 2);
    return ntohs(value);
}

void putBigEndian16(std::uint16_t value, char* bytes)
{
    value = htons(value);
    std::memcpy(bytes, &value, 2);
}

// Ones'-complement sum of big-endian 16-bit words, an odd last byte taken as a high half, with
// carries folded back in. The four bytes 0x00 0x01 0x00 0x02 sum to 0x0003, and the complement
// gives 0xFFFC.
std::uint16_t internetChecksum(const std::string& packet)
{
    std::uint32_t sum = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(packet.data());
    for (std::size_t i = 0; i + 1 < packet.size(); i += 2)
        sum += std::uint32_t(bytes[i] << 8 | bytes[i + 1]);
    if (packet.size() % 2)
        sum += std::uint32_t(bytes[packet.size() - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

std::string echoRequest(std::uint16_t identifier, std::uint16_t sequence, const std::string& data)
{
    std::string packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    putBigEndian16(identifier, packet.data() + 4);
    putBigEndian16(sequence, packet.data() + 6);
    packet += data;
    // The sum is taken while the checksum field is still zero, then written into bytes 2 and 3.
    putBigEndian16(internetChecksum(packet), packet.data() + 2);
    return packet;
}

EchoOutcome timedOut()
{
    EchoOutcome outcome;
    outcome.status = IpStatus::ReqTimedOut;
    return outcome;
}

EchoOutcome failedWith(std::int32_t status)
{
    EchoOutcome outcome;
    outcome.status = status;
    return outcome;
}

// One ICMP socket: a datagram ("ping") socket where the system allows it to this user, otherwise
// a raw socket, which needs CAP_NET_RAW.
class EchoSocket
{
public:
    // Owned by the caller, who opens one for each echo; nullptr when neither kind of socket can be
    // opened. Copying is deleted so that the descriptor is closed exactly once.
    static std::unique_ptr<EchoSocket> open()
    {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            const int on = 1;
            // ICMP errors about our requests arrive on the error queue, or not at all.
            ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
            ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
            return std::unique_ptr<EchoSocket>(new EchoSocket(fd, false));
        }
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        return fd >= 0 ? std::unique_ptr<EchoSocket>(new EchoSocket(fd, true)) : nullptr;
    }

    ~EchoSocket() { ::close(m_fd); }
    EchoSocket(const EchoSocket&) = delete;
    EchoSocket& operator=(const EchoSocket&) = delete;

    EchoOutcome echo(std::uint32_t destination, const std::string& data, std::uint32_t timeoutMs)
    {
        // With a datagram socket the kernel chooses the identifier and filters replies by it.
        const std::uint16_t identifier =
            m_raw ? std::uint16_t(::getpid() ^ std::uintptr_t(this)) : 0;
        // Sequence numbers differ between calls, so that a late reply to an earlier request is no
        // match.
        static std::atomic<std::uint16_t> lastSequence{0};
        // The counter is shared by every socket and thread, since each echo uses a fresh socket
        // and a counter per socket would start again at 1 each time. It wraps from 65535 to 0.
        const std::uint16_t sequence = ++lastSequence;
        const std::string request = echoRequest(identifier, sequence, data);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = destination;
        // A steady clock, so that changes to the wall clock do not bend the round trip; it starts
        // before the send.
        const auto sent = std::chrono::steady_clock::now();
        const auto elapsedMs = [sent] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - sent)
                .count();
        };
        if (::sendto(m_fd, request.data(), size_t(request.size()), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
            // A failed send is reported at once, with a status taken from errno.
            return failedWith(ipStatusForSendError(errno));
        }

        for (;;) {
            // The time left is worked out again on every pass, so packets that do not match only
            // shorten the wait. With a 1000 ms limit and a stray packet at 300 ms, the next poll
            // waits about 700 ms.
            const std::int64_t remaining = std::int64_t(timeoutMs) - std::int64_t(elapsedMs());
            if (remaining <= 0)
                return timedOut();
            pollfd waiting{m_fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, int(remaining));
            if (ready < 0 && errno != EINTR)
                return failedWith(IpStatus::GeneralFailure);
            // An interrupted poll, or one that found nothing, goes round again; the time-out is
            // returned at the top once the time is spent.
            if (ready <= 0)
                continue;
            std::optional<EchoOutcome> outcome;
            // On a datagram socket an ICMP error about the request raises POLLERR and is read from
            // the error queue before ordinary data.
            if (!m_raw && (waiting.revents & POLLERR))
                outcome = readError(sequence);
            else if (waiting.revents & POLLIN)
                outcome =
                    m_raw ? readRaw(destination, identifier, sequence) : readDatagram(sequence);
            if (outcome) {
                // The round trip is stamped only on a matched outcome, measured from just before
                // the send.
                outcome->roundTripMs = std::uint32_t(elapsedMs());
                return *outcome;
            }
        }
    }

private:
    EchoSocket(int fd, bool raw) : m_fd(fd), m_raw(raw) {}

    // Does not block. A failed read, or a message that is not this reply, gives nothing and echo
    // keeps waiting. The TTL is taken from the IP_TTL control message asked for by IP_RECVTTL, and
    // stays as the parser left it when there is none.
    std::optional<EchoOutcome> readDatagram(std::uint16_t sequence)
    {
        char buffer[1500];
        char control[256];
        sockaddr_in from{};
        iovec io{buffer, sizeof buffer};
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t length = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
        if (length < 0)
            return std::nullopt;
        auto outcome = echoOutcomeFromDatagram(std::string_view(buffer, std::size_t(length)),
                                               from.sin_addr.s_addr, sequence);
        if (!outcome)
            return std::nullopt;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
                int ttl = 0;
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                outcome->ttl = std::uint8_t(ttl);
            }
        }
        return outcome;
    }

    // Each read takes one entry off the error queue, which holds this socket's own request, so an
    // entry with another sequence number is dropped.
    std::optional<EchoOutcome> readError(std::uint16_t sequence)
    {
        char buffer[1500];
        char control[512];
        iovec io{buffer, sizeof buffer};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t length = ::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
        // The queue hands back our own request: match it by its sequence number.
        if (length < 8 || bigEndian16(buffer + 6) != sequence)
            return std::nullopt;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
            EchoOutcome outcome;
            // An ICMP origin means another host sent an error: its type and code give the status,
            // and that host's address is reported. Any other origin is a local error, mapped from
            // its errno as a send error.
            if (error->ee_origin == SO_EE_ORIGIN_ICMP) {
                outcome.status = ipStatusForIcmp(error->ee_type, error->ee_code);
                const auto* offender = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
                outcome.address = offender->sin_addr.s_addr;
            } else {
                outcome.status = ipStatusForSendError(int(error->ee_errno));
            }
            return outcome;
        }
        return std::nullopt;
    }

    // A raw socket sees every ICMP packet that reaches the host, so the parser must match sender,
    // identifier and sequence, or the quoted request in an error.
    std::optional<EchoOutcome> readRaw(std::uint32_t destination, std::uint16_t identifier,
                                       std::uint16_t sequence)
    {
        char buffer[1500];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t length = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0)
            return std::nullopt;
        return echoOutcomeFromRawPacket(std::string_view(buffer, std::size_t(length)),
                                        from.sin_addr.s_addr,
                                        EchoRequestKey{destination, identifier, sequence});
    }

    int m_fd;
    bool m_raw;
};

class LinuxSocketSession final : public SocketSession
{
public:
    // Counts itself in the network's session count for as long as it lives. The count is atomic,
    // so sessions may begin and end on several threads.
    explicit LinuxSocketSession(std::atomic<int>& running) : m_running(running) { ++m_running; }
    ~LinuxSocketSession() override { --m_running; }
    LinuxSocketSession(const LinuxSocketSession&) = delete;
    LinuxSocketSession& operator=(const LinuxSocketSession&) = delete;

private:
    std::atomic<int>& m_running;
};

// Linux needs no socket library start-up; lookups are still refused outside a session, as
// Windows Sockets refuses them, so that callers behave alike on both systems.
class LinuxNetwork final : public Network
{
public:
    std::unique_ptr<SocketSession> startSockets() override
    {
        return std::make_unique<LinuxSocketSession>(m_sessions);
    }

    std::optional<std::uint32_t> parseAddress(const std::string& text) override
    {
        return parseDottedQuad(text);
    }

    // Refused while no session is alive. The reentrant lookup's buffer starts at 8192 bytes and
    // doubles on each ERANGE until the answer fits; only IPv4 is asked for.
    std::optional<std::vector<std::uint8_t>> resolveHost(const std::string& name) override
    {
        if (m_sessions == 0)
            return std::nullopt;
        hostent entry{};
        hostent* result = nullptr;
        int error = 0;
        std::vector<char> storage(8192);
        while (::gethostbyname2_r(name.c_str(), AF_INET, &entry, storage.data(), storage.size(),
                                  &result, &error) == ERANGE)
            storage.resize(storage.size() * 2);
        if (!result || !result->h_addr_list[0])
            return std::nullopt;
        const auto* first = reinterpret_cast<const std::uint8_t*>(result->h_addr_list[0]);
        // Only the first address is returned, as h_length bytes in network order.
        return std::vector<std::uint8_t>(first, first + result->h_length);
    }

    EchoOutcome echo(std::uint32_t address, const std::string& data,
                     std::uint32_t timeoutMs) override
    {
        // A fresh socket for each echo, closed when the call returns; when none can be opened, the
        // result is GeneralFailure.
        const auto socket = EchoSocket::open();
        if (!socket)
            return failedWith(IpStatus::GeneralFailure);
        return socket->echo(address, data, timeoutMs);
    }

private:
    std::atomic<int> m_sessions{0};
};

} // namespace

Network& Network::system()
{
    static LinuxNetwork network;
    return network;
}

} // namespace platform
