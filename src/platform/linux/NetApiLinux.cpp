/*
 * Carries out Windows-style socket and ICMP calls on Linux. WSAStartup and WSACleanup keep a count
 * that gethostbyname needs to be above zero. IcmpCreateFile opens an EchoSocket and hands back a
 * number for it; IcmpSendEcho runs one blocking echo on that socket and writes the outcome into
 * the caller's buffer; IcmpCloseHandle deletes the socket. Every socket is owned by m_sockets
 * until it is closed or the API is destroyed. Received packets are parsed inside EchoSocket
 * itself, with raw and datagram sockets handled apart.
 */
#include "platform/EchoReplyRecord.h"
#include "platform/IcmpStatus.h"
#include "platform/NetApi.h"

#include <QElapsedTimer>
#include <QHash>
#include <QtEndian>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int WsaNotInitialised = 10093;
constexpr int WsaVerNotSupported = 10092;

// Ones'-complement sum of the packet as big-endian 16-bit words, with an odd last byte taken as
// the high half of a final word. Carries are folded back in until none remain: 0x1FFFE folds to
// 0xFFFE + 1 = 0xFFFF, whose complement is 0.
quint16 internetChecksum(const QByteArray& packet)
{
    quint32 sum = 0;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    for (qsizetype i = 0; i + 1 < packet.size(); i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (packet.size() % 2)
        sum += quint32(bytes[packet.size() - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// The checksum is computed over the whole packet while its own field at bytes 2 and 3 is still
// zero, and only then written there; the code byte stays 0.
QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray& data)
{
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    qToBigEndian<quint16>(identifier, packet.data() + 4);
    qToBigEndian<quint16>(sequence, packet.data() + 6);
    packet += data;
    qToBigEndian<quint16>(internetChecksum(packet), packet.data() + 2);
    return packet;
}

// The outcome of one echo: a status and what came back.
struct Outcome
{
    // The default is a time-out, so the empty Outcome that echo returns when time runs out needs
    // no status set.
    qint32 status = IpStatus::ReqTimedOut;
    quint32 from = 0;
    quint8 ttl = 0;
    quint32 roundTripMs = 0;
    QByteArray data;
};

// One ICMP socket: a datagram ("ping") socket where the system allows it to this user, otherwise
// a raw socket, which needs CAP_NET_RAW.
class EchoSocket
{
public:
    // The datagram socket is tried first, and a raw socket only when that one is refused; nullptr
    // means both failed. Without IP_RECVTTL in force the TTL of a reply stays 0.
    static EchoSocket* open()
    {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            const int on = 1;
            // ICMP errors about our requests arrive on the error queue, or not at all.
            ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
            ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
            return new EchoSocket(fd, false);
        }
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        return fd >= 0 ? new EchoSocket(fd, true) : nullptr;
    }

    ~EchoSocket() { ::close(m_fd); }

    Outcome echo(quint32 destination, const QByteArray& data, quint32 timeoutMs)
    {
        // With a datagram socket the kernel chooses the identifier and filters replies by it.
        const quint16 identifier = m_raw ? quint16(::getpid() ^ quintptr(this)) : 0;
        // Counts per socket from 1 and wraps from 65535 to 0, so a late reply to an earlier
        // request on this socket carries an older number and does not match.
        const quint16 sequence = ++m_sequence;
        const QByteArray request = echoRequest(identifier, sequence, data);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = destination;
        // The clock starts before the send, so the round trip covers the send and the whole wait.
        QElapsedTimer clock;
        clock.start();
        if (::sendto(m_fd, request.constData(), size_t(request.size()), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
            Outcome failed;
            failed.status = ipStatusForSendError(errno);
            return failed;
        }

        for (;;) {
            // The time left is worked out again on every pass, so packets that do not match only
            // shorten the wait. With a 1000 ms limit and a stray packet at 300 ms, poll is called
            // again for about 700 ms. At 0 the empty Outcome reports a time-out.
            const qint64 remaining = qint64(timeoutMs) - clock.elapsed();
            if (remaining <= 0)
                return {};
            pollfd waiting{m_fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, int(remaining));
            if (ready < 0 && errno != EINTR)
                return failure();
            // A poll that was interrupted, or that found nothing, goes round again; the next pass
            // returns the time-out once the time is spent.
            if (ready <= 0)
                continue;
            std::optional<Outcome> outcome;
            // On the datagram socket an ICMP error about the request raises POLLERR and waits on
            // the error queue, which is read before ordinary data.
            if (!m_raw && (waiting.revents & POLLERR))
                outcome = readError(sequence);
            else if (waiting.revents & POLLIN)
                outcome =
                    m_raw ? readRaw(destination, identifier, sequence) : readDatagram(sequence);
            if (outcome) {
                outcome->roundTripMs = quint32(clock.elapsed());
                return *outcome;
            }
        }
    }

private:
    EchoSocket(int fd, bool raw) : m_fd(fd), m_raw(raw) {}

    static Outcome failure()
    {
        Outcome failed;
        failed.status = IpStatus::GeneralFailure;
        return failed;
    }

    // Does not block, because poll has already reported data. A read that finds nothing, or a
    // packet that is not this reply, gives nothing and echo waits on. The kernel has already
    // filtered by identifier on this socket, so only the type and the sequence are checked.
    std::optional<Outcome> readDatagram(quint16 sequence)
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
        if (length < 8 || quint8(buffer[0]) != ICMP_ECHOREPLY ||
            qFromBigEndian<quint16>(buffer + 6) != sequence)
            return std::nullopt;
        Outcome outcome;
        outcome.status = IpStatus::Success;
        outcome.from = from.sin_addr.s_addr;
        // The TTL comes from the IP_TTL control message that IP_RECVTTL asks for, and stays 0 when
        // there is none.
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
                int ttl = 0;
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                outcome.ttl = quint8(ttl);
            }
        }
        outcome.data = QByteArray(buffer + 8, int(length) - 8);
        return outcome;
    }

    // Each read takes one entry off the error queue; an entry for another sequence is dropped and
    // echo goes on waiting.
    std::optional<Outcome> readError(quint16 sequence)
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
        if (length < 8 || qFromBigEndian<quint16>(buffer + 6) != sequence)
            return std::nullopt;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
            Outcome outcome;
            // An ICMP origin means another host answered with an error: its type and code give the
            // status, and the address is that host's. Any other origin is a local error, and its
            // errno is mapped as a send error.
            if (error->ee_origin == SO_EE_ORIGIN_ICMP) {
                outcome.status = ipStatusForIcmp(error->ee_type, error->ee_code);
                const auto* offender = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
                outcome.from = offender->sin_addr.s_addr;
            } else {
                outcome.status = ipStatusForSendError(int(error->ee_errno));
            }
            return outcome;
        }
        return std::nullopt;
    }

    // A raw socket receives every ICMP packet that reaches the host, including replies meant for
    // other programs, so each packet has to match sender, identifier and sequence before it
    // counts.
    std::optional<Outcome> readRaw(quint32 destination, quint16 identifier, quint16 sequence)
    {
        char buffer[1500];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t length = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 20)
            return std::nullopt;
        // The header length is the low four bits counted in 4-byte words: 0x45 gives 20, so the
        // ICMP message starts at byte 20.
        const int headerLength = (quint8(buffer[0]) & 0x0F) * 4;
        if (length < headerLength + 8)
            return std::nullopt;
        const char* icmp = buffer + headerLength;
        const int type = quint8(icmp[0]);
        const int code = quint8(icmp[1]);

        Outcome outcome;
        outcome.from = from.sin_addr.s_addr;
        outcome.ttl = quint8(buffer[8]);
        if (type == ICMP_ECHOREPLY) {
            if (from.sin_addr.s_addr != destination ||
                qFromBigEndian<quint16>(icmp + 4) != identifier ||
                qFromBigEndian<quint16>(icmp + 6) != sequence)
                return std::nullopt;
            outcome.status = IpStatus::Success;
            outcome.data = QByteArray(icmp + 8, int(length) - headerLength - 8);
            return outcome;
        }
        if (type != ICMP_DEST_UNREACH && type != ICMP_SOURCE_QUENCH && type != ICMP_TIME_EXCEEDED &&
            type != ICMP_PARAMETERPROB)
            return std::nullopt;

        // An error quotes the IP header and the first 8 bytes of the request it is about.
        const char* quoted = icmp + 8;
        const qsizetype quotedLength = length - headerLength - 8;
        if (quotedLength < 20)
            return std::nullopt;
        const int quotedHeader = (quint8(quoted[0]) & 0x0F) * 4;
        if (quotedLength < quotedHeader + 8 || quint8(quoted[9]) != IPPROTO_ICMP)
            return std::nullopt;
        // The quoted IP header holds the request's protocol at byte 9 and its destination at bytes
        // 16 to 19; the quoted ICMP header after it must be this echo request.
        quint32 quotedDestination = 0;
        std::memcpy(&quotedDestination, quoted + 16, 4);
        const char* request = quoted + quotedHeader;
        if (quotedDestination != destination || quint8(request[0]) != ICMP_ECHO ||
            qFromBigEndian<quint16>(request + 4) != identifier ||
            qFromBigEndian<quint16>(request + 6) != sequence)
            return std::nullopt;
        outcome.status = ipStatusForIcmp(type, code);
        return outcome;
    }

    int m_fd;
    bool m_raw;
    quint16 m_sequence = 0;
};

class LinuxNetApi final : public NetApi
{
public:
    // Sockets that were never closed are deleted together with the API.
    ~LinuxNetApi() override { qDeleteAll(m_sockets); }

    // Only the low byte of the version is checked, and only for being nonzero: 0x0202 is accepted
    // and 0x0100 is refused. Each accepted call adds one to a count that WSACleanup takes back one
    // at a time.
    int WSAStartup(quint16 version) override
    {
        if ((version & 0xFF) < 1)
            return WsaVerNotSupported;
        ++m_started;
        return 0;
    }

    // Refused when no WSAStartup call is left to undo.
    int WSACleanup() override
    {
        if (m_started == 0)
            return WsaNotInitialised;
        --m_started;
        return 0;
    }

    quint32 inet_addr(const QByteArray& text) override { return ::inet_addr(text.constData()); }

    // Refused unless WSAStartup has been called more times than WSACleanup. The reentrant lookup's
    // buffer starts at 8192 bytes and doubles on each ERANGE: 16384, 32768 and so on, until the
    // answer fits. Only IPv4 addresses are asked for, and each one found is copied as h_length
    // bytes.
    std::optional<HostEntry> gethostbyname(const QByteArray& name) override
    {
        if (m_started == 0)
            return std::nullopt;
        hostent entry{};
        hostent* result = nullptr;
        int error = 0;
        QByteArray storage(8192, '\0');
        while (::gethostbyname2_r(name.constData(), AF_INET, &entry, storage.data(),
                                  size_t(storage.size()), &result, &error) == ERANGE)
            storage.resize(storage.size() * 2);
        if (!result || !result->h_addr_list[0])
            return std::nullopt;
        HostEntry host;
        host.h_length = qint16(result->h_length);
        for (char** address = result->h_addr_list; *address; ++address)
            host.h_addr_list.append(QByteArray(*address, result->h_length));
        return host;
    }

    EchoHandle IcmpCreateFile() override
    {
        EchoSocket* socket = EchoSocket::open();
        if (!socket)
            return InvalidHandle;
        // Numbers come from a counter that starts at 1 and only goes up.
        const EchoHandle handle = m_nextHandle++;
        m_sockets.insert(handle, socket);
        return handle;
    }

    quint32 IcmpSendEcho(EchoHandle handle, quint32 destination, const QByteArray& data,
                         char* replyBuffer, quint32 replySize, quint32 timeoutMs) override
    {
        // An unknown handle gives GeneralFailure and sends nothing. The outcome is handed to
        // writeEchoReply with the caller's buffer whatever it is, and the call returns 1 only for
        // a successful reply, otherwise 0.
        EchoSocket* socket = m_sockets.value(handle);
        Outcome outcome;
        if (socket)
            outcome = socket->echo(destination, data, timeoutMs);
        else
            outcome.status = IpStatus::GeneralFailure;
        writeEchoReply(replyBuffer, replySize, outcome.from, outcome.status, outcome.roundTripMs,
                       outcome.ttl, outcome.data);
        return outcome.status == IpStatus::Success ? 1 : 0;
    }

    bool IcmpCloseHandle(EchoHandle handle) override
    {
        // The handle is removed before the socket is deleted, so closing the same handle a second
        // time finds nothing and returns false.
        EchoSocket* socket = m_sockets.take(handle);
        delete socket;
        return socket != nullptr;
    }

private:
    int m_started = 0;
    QHash<EchoHandle, EchoSocket*> m_sockets;
    EchoHandle m_nextHandle = 1;
};

} // namespace

NetApi& NetApi::system()
{
    static LinuxNetApi api;
    return api;
}

} // namespace platform
