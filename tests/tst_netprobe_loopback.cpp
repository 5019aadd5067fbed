/*
 * Runs the probe on the real socket layer against this machine's loopback addresses, so the local
 * stack answers. PingHost starts and cleans up sockets itself, while SendEcho and HostToIp are
 * given a session from startSockets that is held for the whole case.
 */
#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"

#include <QTest>

#ifdef __linux__
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

// The probe on real sockets, on this machine's loopback only.
class tst_NetProbeLoopback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pingHost_data();
    void pingHost();
    void echoReplyFilledIn();
    void hostToIp();
};

void tst_NetProbeLoopback::initTestCase()
{
#ifdef __linux__
    // The probe's own ways to send an echo: a datagram ICMP socket, or a raw one.
    for (const int type : {SOCK_DGRAM, SOCK_RAW}) {
        // If either kind of socket opens, it is closed and the cases run; when neither opens,
        // every case is skipped rather than failed.
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
    }
    QSKIP("no ICMP socket for this user: run as root or widen net.ipv4.ping_group_range");
#endif
}

void tst_NetProbeLoopback::pingHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("reachable");

    QTest::newRow("127.0.0.1") << u"127.0.0.1"_qs << true;
    QTest::newRow("another loopback address") << u"127.0.0.53"_qs << true;
    QTest::newRow("spaces around") << u"  127.0.0.1  "_qs << true;
    // PingHost does not resolve names, so even localhost is unreachable.
    QTest::newRow("host name") << u"localhost"_qs << false;
    QTest::newRow("broadcast") << u"255.255.255.255"_qs << false;
}

void tst_NetProbeLoopback::pingHost()
{
    QFETCH(QString, host);
    QFETCH(bool, reachable);
    QCOMPARE(SockFuncs::PingHost(host.toStdString()), reachable);
}

void tst_NetProbeLoopback::echoReplyFilledIn()
{
    const auto session = platform::Network::system().startSockets();
    QVERIFY(session);
    EchoReply reply;
    QCOMPARE(SockFuncs::SendEcho("127.0.0.1", SockFuncs::EchoPayload, reply), 0);
    QCOMPARE(reply.Address, 0x0100007Fu);
    QCOMPARE(reply.ReplyDataSize, quint16(6));
    QCOMPARE(reply.ReplyData.substr(0, 6), std::string("vorela"));
    QVERIFY(reply.RoundTripTime < 500);
}

void tst_NetProbeLoopback::hostToIp()
{
    // Before start-up the lookup is refused, as Windows Sockets does.
    QCOMPARE(DnstoIP::HostToIp("localhost"), std::string());
    const auto session = platform::Network::system().startSockets();
    QVERIFY(session);
    QCOMPARE(DnstoIP::HostToIp("localhost"), std::string("127.0.0.1"));
    // A dotted address comes back unchanged.
    QCOMPARE(DnstoIP::HostToIp("127.0.0.2"), std::string("127.0.0.2"));
}

QTEST_APPLESS_MAIN(tst_NetProbeLoopback)
#include "tst_netprobe_loopback.moc"
