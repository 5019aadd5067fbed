/*
 * Checks the probe's logic with FakeNetwork in place of the socket layer, so no packet is sent.
 * Table-driven cases pin status numbers to their texts, 16-bit values to their two bytes, and ICMP
 * type and code pairs to statuses. The PingHost and SendEcho cases read back the fake's ordered
 * call log to show which calls ran, in what order, and that cleanup runs once whenever start-up
 * succeeded. Each case builds its own FakeNetwork, so no state passes between rows.
 */
#include "FakeNetwork.h"
#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"
#include "platform/IcmpStatus.h"

#include <QTest>

using namespace SockFuncs;

// The probe's logic over a fake socket layer: no traffic.
class tst_NetProbe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void echoStatusText_data();
    void echoStatusText();
    void bytes_data();
    void bytes();
    void pingHostDecidesOnStatus_data();
    void pingHostDecidesOnStatus();
    void pingHostTrimsSpacesAndSendsOneEcho();
    void pingHostSendsNothingForNonAddresses_data();
    void pingHostSendsNothingForNonAddresses();
    void pingHostWithoutSocketLibrary();
    void noEchoServiceIsNoSuccess();
    void echoReplyFilledIn();
    void hostToIp();
    void icmpToStatus_data();
    void icmpToStatus();
};

// Beside each known status sit the nearest numbers that must give the unknown text, which pins the
// table's edges: 11000 and 11024 bracket 11001–11023, 11049 and 11051 bracket 11050, 11254 and
// 11256 bracket 11255, 499 and 501 bracket 500.
void tst_NetProbe::echoStatusText_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << u"ip success"_qs;
    QTest::newRow("-1") << -1 << u"inet_addr: bad IP format"_qs;
    const char* platformTexts[] = {"ip buf too_small",
                                   "ip dest net unreachable",
                                   "ip dest host unreachable",
                                   "ip dest prot unreachable",
                                   "ip dest port unreachable",
                                   "ip no resources",
                                   "ip bad option",
                                   "ip hw_error",
                                   "ip packet too_big",
                                   "ip req timed out",
                                   "ip bad req",
                                   "ip bad route",
                                   "ip ttl expired transit",
                                   "ip ttl expired reassem",
                                   "ip param_problem",
                                   "ip source quench",
                                   "ip option too_big",
                                   "ip bad destination",
                                   "ip addr deleted",
                                   "ip spec mtu change",
                                   "ip mtu_change",
                                   "ip unload",
                                   "ip addr added"};
    // The texts belong to consecutive statuses in order, so row i expects 11001 + i: 11010 is "ip
    // req timed out" and 11023 is "ip addr added".
    for (int i = 0; i < 23; ++i) {
        QTest::addRow("%d", 11001 + i)
            << qint32(11001 + i) << QString::fromLatin1(platformTexts[i]);
    }
    QTest::newRow("11050") << 11050 << u"ip general failure"_qs;
    QTest::newRow("11255") << 11255 << u"ip pending"_qs;
    QTest::newRow("500") << 500 << u"ping timeout"_qs;
    for (const qint32 unknown : {1, -2, 11000, 11024, 11049, 11051, 11254, 11256, 499, 501})
        QTest::addRow("%d unknown", unknown) << unknown << u"unknown msg returned"_qs;
}

void tst_NetProbe::echoStatusText()
{
    QFETCH(qint32, status);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(EchoStatusText(status)), text);
}

// The value is taken as its two's-complement bit pattern: 4660 is 0x1234, giving low 0x34 = 52 and
// high 0x12 = 18; -257 is 0xFEFF, giving 255 and 254; -32768 is 0x8000, giving 0 and 128. Results
// stay in 0..255 even for negative input.
void tst_NetProbe::bytes_data()
{
    QTest::addColumn<qint16>("value");
    QTest::addColumn<qint32>("low");
    QTest::addColumn<qint32>("high");

    QTest::newRow("0x1234") << qint16(4660) << 52 << 18;
    QTest::newRow("32767") << qint16(32767) << 255 << 127;
    QTest::newRow("0") << qint16(0) << 0 << 0;
    QTest::newRow("-1") << qint16(-1) << 255 << 255;
    QTest::newRow("-256") << qint16(-256) << 0 << 255;
    QTest::newRow("-257") << qint16(-257) << 255 << 254;
    QTest::newRow("-32767") << qint16(-32767) << 1 << 128;
    QTest::newRow("-32768") << qint16(-32768) << 0 << 128;
}

void tst_NetProbe::bytes()
{
    QFETCH(qint16, value);
    QFETCH(qint32, low);
    QFETCH(qint32, high);
    QCOMPARE(DnstoIP::LowByte(value), low);
    QCOMPARE(DnstoIP::HighByte(value), high);
}

void tst_NetProbe::pingHostDecidesOnStatus_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<bool>("reachable");

    QTest::newRow("echo reply") << 0 << true;
    QTest::newRow("timed out") << 11010 << false;
    QTest::newRow("host unreachable") << 11003 << false;
    QTest::newRow("ping timeout") << 500 << false;
    QTest::newRow("unknown") << 7 << false;
}

// Only status 0 means reachable; any other code, known or not, is a failure. Either way WSACleanup
// runs exactly once and net.started reads 0 afterwards.
void tst_NetProbe::pingHostDecidesOnStatus()
{
    QFETCH(qint32, status);
    QFETCH(bool, reachable);
    FakeNetwork net;
    net.echoStatus = status;
    QCOMPARE(PingHost("127.0.0.1", net), reachable);
    QCOMPARE(net.calls.count(u"WSACleanup"_qs), 1);
    QCOMPARE(net.started, 0);
}

// The spaces are gone before the address reaches inet_addr, and exactly one echo lies between
// start-up and cleanup.
void tst_NetProbe::pingHostTrimsSpacesAndSendsOneEcho()
{
    FakeNetwork net;
    QVERIFY(PingHost("  192.0.2.1  ", net));
    QCOMPARE(net.calls, (QStringList{u"WSAStartup"_qs, u"inet_addr 192.0.2.1"_qs,
                                     u"IcmpSendEcho 010200c0 vorela 500"_qs, u"WSACleanup"_qs}));
}

// A name is not resolved, the broadcast address and the empty string are refused, and a tab is not
// trimmed the way spaces are.
void tst_NetProbe::pingHostSendsNothingForNonAddresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("host name") << u"printer.example"_qs;
    QTest::newRow("broadcast") << u"255.255.255.255"_qs;
    QTest::newRow("empty") << QString();
    QTest::newRow("tab around") << u"\t127.0.0.1"_qs;
}

void tst_NetProbe::pingHostSendsNothingForNonAddresses()
{
    QFETCH(QString, host);
    FakeNetwork net;
    QVERIFY(!PingHost(host.toStdString(), net));
    QVERIFY(net.calls.filter(u"IcmpSendEcho"_qs).isEmpty());
    QCOMPARE(net.calls.count(u"WSACleanup"_qs), 1);

    // Called directly, SendEcho reports such input as -1, the status whose text is "inet_addr: bad
    // IP format".
    EchoReply reply;
    QCOMPARE(SendEcho(host.toStdString(), EchoPayload, reply, net), -1);
}

// When start-up fails PingHost stops at once: the log holds WSAStartup alone, with no cleanup to
// pair it.
void tst_NetProbe::pingHostWithoutSocketLibrary()
{
    FakeNetwork net;
    net.startupSucceeds = false;
    QVERIFY(!PingHost("127.0.0.1", net));
    QCOMPARE(net.calls, QStringList{u"WSAStartup"_qs});
}

// Without an echo service SendEcho returns 11050 ("ip general failure") without calling
// IcmpSendEcho; PingHost turns that into false and still cleans up once.
void tst_NetProbe::noEchoServiceIsNoSuccess()
{
    FakeNetwork net;
    net.echoService = false;
    EchoReply reply;
    QCOMPARE(SendEcho("127.0.0.1", EchoPayload, reply, net), 11050);
    QVERIFY(net.calls.filter(u"IcmpSendEcho"_qs).isEmpty());
    QVERIFY(!PingHost("127.0.0.1", net));
    QCOMPARE(net.calls.count(u"WSACleanup"_qs), 1);
}

void tst_NetProbe::echoReplyFilledIn()
{
    FakeNetwork net;
    EchoReply reply;
    QCOMPARE(SendEcho("127.0.0.1", EchoPayload, reply, net), 0);
    QCOMPARE(reply.Status, 0);
    QCOMPARE(reply.Address, 0x0100007Fu);
    QCOMPARE(reply.ReplyDataSize, quint16(6));
    QCOMPARE(reply.Ttl, quint8(64));
    QCOMPARE(reply.ReplyData.size(), size_t(250));
    QCOMPARE(reply.ReplyData.substr(0, 7), std::string("vorela\0", 7));
}

// Before startSockets the lookup yields an empty string; while the returned session lives the
// fake's entry comes back as dotted text. An unknown name also gives an empty string.
void tst_NetProbe::hostToIp()
{
    FakeNetwork net;
    net.hosts.insert("probe-test.internal", QByteArray("\x0A\x00\x00\x01", 4));
    // The caller starts the socket library; before that a lookup is refused.
    QCOMPARE(DnstoIP::HostToIp("probe-test.internal", net), std::string());
    const auto session = net.startSockets();
    QCOMPARE(DnstoIP::HostToIp("probe-test.internal", net), std::string("10.0.0.1"));
    QCOMPARE(DnstoIP::HostToIp("nowhere.invalid", net), std::string());
}

// Statuses here are the ones EchoStatusText names: type 3 codes 0, 6, 9 and 11 give 11002 (net
// unreachable), while 1, 7, 8, 10, 12–15 and an unlisted 99 give 11003 (host unreachable).
void tst_NetProbe::icmpToStatus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<qint32>("status");

    QTest::newRow("echo reply") << 0 << 0 << 0;
    for (const int code : {0, 6, 9, 11})
        QTest::addRow("unreachable %d", code) << 3 << code << 11002;
    for (const int code : {1, 7, 8, 10, 12, 13, 14, 15, 99})
        QTest::addRow("unreachable %d", code) << 3 << code << 11003;
    QTest::newRow("protocol unreachable") << 3 << 2 << 11004;
    QTest::newRow("port unreachable") << 3 << 3 << 11005;
    QTest::newRow("fragmentation needed") << 3 << 4 << 11009;
    QTest::newRow("source route failed") << 3 << 5 << 11012;
    QTest::newRow("source quench") << 4 << 0 << 11016;
    QTest::newRow("ttl in transit") << 11 << 0 << 11013;
    QTest::newRow("ttl in reassembly") << 11 << 1 << 11014;
    QTest::newRow("parameter problem") << 12 << 0 << 11015;
}

void tst_NetProbe::icmpToStatus()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(qint32, status);
    QCOMPARE(platform::ipStatusForIcmp(type, code), status);
}

QTEST_APPLESS_MAIN(tst_NetProbe)
#include "tst_netprobe.moc"
