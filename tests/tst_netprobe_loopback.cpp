#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"

#include <QTest>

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
    auto& net = platform::NetApi::system();
    const auto handle = net.IcmpCreateFile();
    if (handle == platform::NetApi::InvalidHandle)
        QSKIP("no ICMP socket for this user: run as root or widen net.ipv4.ping_group_range");
    net.IcmpCloseHandle(handle);
}

void tst_NetProbeLoopback::pingHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("reachable");

    QTest::newRow("127.0.0.1") << u"127.0.0.1"_qs << true;
    QTest::newRow("another loopback address") << u"127.0.0.53"_qs << true;
    QTest::newRow("spaces around") << u"  127.0.0.1  "_qs << true;
    QTest::newRow("host name") << u"localhost"_qs << false;
    QTest::newRow("broadcast") << u"255.255.255.255"_qs << false;
}

void tst_NetProbeLoopback::pingHost()
{
    QFETCH(QString, host);
    QFETCH(bool, reachable);
    QCOMPARE(SockFuncs::PingHost(host), reachable);
}

void tst_NetProbeLoopback::echoReplyFilledIn()
{
    auto& net = platform::NetApi::system();
    QCOMPARE(net.WSAStartup(257), 0);
    EchoReply reply;
    QCOMPARE(SockFuncs::SendEcho(u"127.0.0.1"_qs, SockFuncs::EchoPayload, reply), 0);
    net.WSACleanup();
    QCOMPARE(reply.Address, 0x0100007Fu);
    QCOMPARE(reply.ReplyDataSize, quint16(6));
    QVERIFY(reply.ReplyData.startsWith(u"vorela"_qs));
    QVERIFY(reply.RoundTripTime < 500);
}

void tst_NetProbeLoopback::hostToIp()
{
    auto& net = platform::NetApi::system();
    // Before start-up the lookup is refused, as Windows Sockets does.
    QCOMPARE(DnstoIP::HostToIp(u"localhost"_qs), QString());
    QCOMPARE(net.WSAStartup(257), 0);
    QCOMPARE(DnstoIP::HostToIp(u"localhost"_qs), u"127.0.0.1"_qs);
    QCOMPARE(DnstoIP::HostToIp(u"127.0.0.2"_qs), u"127.0.0.2"_qs);
    net.WSACleanup();
}

QTEST_APPLESS_MAIN(tst_NetProbeLoopback)
#include "tst_netprobe_loopback.moc"
