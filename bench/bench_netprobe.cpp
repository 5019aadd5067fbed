// PingHost("127.0.0.1") per call, against a bare ICMP echo round trip on a socket of the same
// kind and against `ping -c1` as a separate process, all measured in this run on loopback.
#include "netprobe/SockFuncs.h"

#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <functional>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Calls once the given number of rounds, timing each call in microseconds, and returns the middle
// of the sorted times; the first call that fails ends the measurement with -1. With 200 rounds the
// result is the element at index 100, the upper of the two middle values.
double medianMicroseconds(int rounds, const std::function<bool()>& once)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!once())
            return -1;
        times.append(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Tries an unprivileged datagram ICMP socket first and falls back to a raw one; *raw says which
// was tried last, and -1 comes back when neither could be opened.
int openIcmpSocket(bool* raw)
{
    *raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) {
        *raw = true;
        fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    return fd;
}

// One echo to 127.0.0.1 on an open socket, without anything of the probe around it.
bool bareEcho(int fd, quint16 sequence)
{
    // An 8-byte echo header (type, code, checksum, identifier, sequence) followed by six payload
    // bytes; the checksum bytes are zero while the sum is taken, as the checksum requires.
    unsigned char packet[14] = {ICMP_ECHO, 0, 0, 0, 0x12, 0x34, 0, 0, 'v', 'o', 'r', 'e', 'l', 'a'};
    packet[6] = quint8(sequence >> 8);
    packet[7] = quint8(sequence);
    quint32 sum = 0;
    // Sums the seven big-endian 16-bit words, folds the carry back in once and inverts. Seven
    // words reach at most 0x6FFF9, which folds to 0xFFFF, so one fold never leaves a carry.
    for (int i = 0; i < 14; i += 2)
        sum += quint32(packet[i] << 8 | packet[i + 1]);
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = ~sum & 0xFFFF;
    packet[2] = quint8(sum >> 8);
    packet[3] = quint8(sum);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return false;
    for (;;) {
        // Each wait is capped at 500 ms, and a timeout or poll error fails the round instead of
        // hanging the benchmark.
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 500) <= 0)
            return false;
        unsigned char reply[1500];
        const ssize_t length = ::recv(fd, reply, sizeof reply, 0);
        // A raw socket also sees our own request go by, with its IP header in front.
        const int offset = length >= 20 && (reply[0] >> 4) == 4 ? (reply[0] & 0x0F) * 4 : 0;
        // Anything that is not an echo reply, such as the request itself seen on a raw socket, is
        // skipped and the loop waits again. The offset comes from the IP header length field: 0x45
        // gives 20 bytes.
        if (length >= offset + 8 && reply[offset] == ICMP_ECHOREPLY)
            return true;
    }
}

} // namespace

int main()
{
    constexpr int rounds = 200;
    bool raw = false;
    const int fd = openIcmpSocket(&raw);
    if (fd < 0) {
        std::fprintf(stderr, "no ICMP socket: run as root or widen net.ipv4.ping_group_range\n");
        return 1;
    }
    quint16 sequence = 0;
    // The sequence rises with every echo, so consecutive requests differ.
    const double bare = medianMicroseconds(rounds, [&] { return bareEcho(fd, ++sequence); });
    ::close(fd);
    // The same round trip with a socket opened and closed on every call, so that the cost of
    // socket setup shows on its own.
    const double bareWithSocket = medianMicroseconds(rounds, [&] {
        bool unused = false;
        const int each = openIcmpSocket(&unused);
        const bool ok = bareEcho(each, ++sequence);
        ::close(each);
        return ok;
    });
    const double probe =
        medianMicroseconds(rounds, [] { return SockFuncs::PingHost("127.0.0.1"); });

    // Stays -1 when no ping executable is found, and the check before printing then leaves its row
    // out.
    double process = -1;
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (!ping.isEmpty()) {
        // Only 20 rounds here, since each one starts a whole process.
        process = medianMicroseconds(20, [&] {
            QProcess run;
            run.setStandardOutputFile(QProcess::nullDevice());
            run.setStandardErrorFile(QProcess::nullDevice());
            run.start(ping,
                      {QStringLiteral("-c1"), QStringLiteral("-q"), QStringLiteral("127.0.0.1")});
            // A round fails when the process does not finish within the default wait or exits with
            // a non-zero status.
            return run.waitForFinished() && run.exitCode() == 0;
        });
    }

    std::printf("ICMP echo to 127.0.0.1 (%s socket), median of %d calls\n",
                raw ? "raw" : "datagram", rounds);
    std::printf("%-42s %12s %10s\n", "what", "median us", "ratio");
    std::printf("%-42s %12.1f %10.2f\n", "bare round trip, socket kept open", bare, 1.0);
    std::printf("%-42s %12.1f %10.2f\n", "bare round trip, socket per call", bareWithSocket,
                bareWithSocket / bare);
    std::printf("%-42s %12.1f %10.2f\n", "PingHost", probe, probe / bare);
    if (process > 0)
        std::printf("%-42s %12.1f %10.2f\n", "ping -c1 (a process per call)", process,
                    process / bare);
    // The exit status follows PingHost alone: a failed call makes its median -1 and the program
    // exits with 1.
    return probe > 0 ? 0 : 1;
}
