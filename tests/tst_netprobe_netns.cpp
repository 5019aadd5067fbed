/*
 * Drives the separately built tool named by PROBE_TOOL inside a client namespace and checks what
 * it prints against the statuses that real routing and filtering produce. initTestCase builds the
 * namespaces, links, addresses, routes, sysctls and nftables rules once. Each case then runs one
 * tool command through ip netns exec and compares its trimmed standard output. cleanupTestCase
 * deletes the namespaces and the client's /etc/netns directory. Echo cases run once per socket
 * kind, chosen by rewriting the client's ping_group_range before every run.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <unistd.h>

// The probe against test hosts in network namespaces that this test makes and removes:
//   client 10.200.1.1 --- 10.200.1.2 router 10.200.2.1 --- 10.200.2.2, 10.200.2.3 host
// The router rejects 10.200.3.x with ICMP errors; 10.200.4.x loops between router and host
// until its time to live runs out; the host drops echo requests to 10.200.2.3. No packet leaves
// the namespaces.
class tst_NetProbeNetns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void echoStatus_data();
    void echoStatus();
    void pingHost_data();
    void pingHost();
    void hostToIp_data();
    void hostToIp();

private:
    bool run(const QStringList& arguments, const QByteArray& input = {});
    QString probe(const QString& command, const QString& argument, bool datagram = false);
    void setDatagramSockets(bool allowed);

    QString m_client;
    QString m_router;
    QString m_host;
    QString m_etc;
    bool m_made = false;
};

// Writes input to the command's standard input and closes it, so readers such as nft -f - see the
// end. A failed start, a crash or a non-zero exit returns false and logs the command line with its
// standard error.
bool tst_NetProbeNetns::run(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(arguments.first(), arguments.mid(1));
    if (!process.waitForStarted())
        return false;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

void tst_NetProbeNetns::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("network namespaces need root");
    // The tools are searched for in PATH and then in the sbin directories, which a root shell's
    // PATH may not include.
    for (const QString& tool : {u"ip"_qs, u"nft"_qs, u"sysctl"_qs}) {
        if (QStandardPaths::findExecutable(tool).isEmpty() &&
            QStandardPaths::findExecutable(tool, {u"/usr/sbin"_qs, u"/sbin"_qs}).isEmpty())
            QSKIP("ip, nft and sysctl are needed");
    }
    // The process id in each namespace name keeps concurrent runs from colliding.
    const QString suffix = QString::number(getpid());
    m_client = u"yfc"_qs + suffix;
    m_router = u"yfr"_qs + suffix;
    m_host = u"yfh"_qs + suffix;

    // A hosts file of the client's own, and a resolver that asks nobody but the client's own
    // loopback: no name reaches the machine's name server.
    m_etc = u"/etc/netns/"_qs + m_client;
    // ip netns exec bind-mounts files from /etc/netns/<name> over /etc for the command it runs, so
    // the probe sees these hosts and resolv.conf files instead of the machine's.
    QVERIFY(QDir().mkpath(m_etc));
    QFile hosts(m_etc + u"/hosts"_qs);
    QVERIFY(hosts.open(QIODevice::WriteOnly));
    hosts.write("127.0.0.1 localhost\n10.0.0.1 probe-test.internal\n"
                "10.200.2.2 host-b.internal\n");
    hosts.close();
    QFile resolver(m_etc + u"/resolv.conf"_qs);
    QVERIFY(resolver.open(QIODevice::WriteOnly));
    // One attempt with a one-second timeout, against a loopback where this test starts no server,
    // makes an unknown name fail fast.
    resolver.write("nameserver 127.0.0.1\noptions timeout:1 attempts:1\n");
    resolver.close();

    // Set before any namespace exists, so cleanupTestCase also removes a half-built setup when a
    // later step fails.
    m_made = true;
    const QString c = m_client, r = m_router, h = m_host;
    // 10.200.3.x is routed on toward the host, so it crosses the router's forward chain where nft
    // rejects it; 10.200.4.x is routed back and forth between router and host.
    const QList<QStringList> setup = {
        {u"ip"_qs, u"netns"_qs, u"add"_qs, c},
        {u"ip"_qs, u"netns"_qs, u"add"_qs, r},
        {u"ip"_qs, u"netns"_qs, u"add"_qs, h},
        {u"ip"_qs, u"link"_qs, u"add"_qs, u"c0"_qs, u"netns"_qs, c, u"type"_qs, u"veth"_qs,
         u"peer"_qs, u"name"_qs, u"r0"_qs, u"netns"_qs, r},
        {u"ip"_qs, u"link"_qs, u"add"_qs, u"r1"_qs, u"netns"_qs, r, u"type"_qs, u"veth"_qs,
         u"peer"_qs, u"name"_qs, u"h0"_qs, u"netns"_qs, h},
        {u"ip"_qs, u"-n"_qs, c, u"addr"_qs, u"add"_qs, u"10.200.1.1/24"_qs, u"dev"_qs, u"c0"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"addr"_qs, u"add"_qs, u"10.200.1.2/24"_qs, u"dev"_qs, u"r0"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"addr"_qs, u"add"_qs, u"10.200.2.1/24"_qs, u"dev"_qs, u"r1"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"addr"_qs, u"add"_qs, u"10.200.2.2/24"_qs, u"dev"_qs, u"h0"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"addr"_qs, u"add"_qs, u"10.200.2.3/24"_qs, u"dev"_qs, u"h0"_qs},
        {u"ip"_qs, u"-n"_qs, c, u"link"_qs, u"set"_qs, u"lo"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, c, u"link"_qs, u"set"_qs, u"c0"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"link"_qs, u"set"_qs, u"lo"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"link"_qs, u"set"_qs, u"r0"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"link"_qs, u"set"_qs, u"r1"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"link"_qs, u"set"_qs, u"lo"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"link"_qs, u"set"_qs, u"h0"_qs, u"up"_qs},
        {u"ip"_qs, u"-n"_qs, c, u"route"_qs, u"add"_qs, u"default"_qs, u"via"_qs, u"10.200.1.2"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"route"_qs, u"add"_qs, u"default"_qs, u"via"_qs, u"10.200.2.1"_qs},
        {u"ip"_qs, u"-n"_qs, r, u"route"_qs, u"add"_qs, u"10.200.3.0/24"_qs, u"via"_qs,
         u"10.200.2.2"_qs},
        // A routing loop between router and host.
        {u"ip"_qs, u"-n"_qs, r, u"route"_qs, u"add"_qs, u"10.200.4.0/24"_qs, u"via"_qs,
         u"10.200.2.2"_qs},
        {u"ip"_qs, u"-n"_qs, h, u"route"_qs, u"add"_qs, u"10.200.4.0/24"_qs, u"via"_qs,
         u"10.200.2.1"_qs},
    };
    for (const QStringList& command : setup)
        QVERIFY2(run(command), qPrintable(command.join(u' ')));
    for (const QString& ns : {c, r, h}) {
        // Without this the kernel's rate limit turns most ICMP errors into timeouts.
        QVERIFY(run({u"ip"_qs, u"netns"_qs, u"exec"_qs, ns, u"sysctl"_qs, u"-qw"_qs,
                     u"net.ipv4.icmp_ratelimit=0"_qs}));
    }
    // The 10.200.4.x loop needs both to forward: each hop lowers the time to live until a router
    // reports it expired.
    for (const QString& ns : {r, h}) {
        QVERIFY(run({u"ip"_qs, u"netns"_qs, u"exec"_qs, ns, u"sysctl"_qs, u"-qw"_qs,
                     u"net.ipv4.ip_forward=1"_qs}));
    }
    // Each 10.200.3.x address draws a different unreachable code, so echoStatus can check one
    // status per code.
    QVERIFY(run({u"ip"_qs, u"netns"_qs, u"exec"_qs, r, u"nft"_qs, u"-f"_qs, u"-"_qs},
                "table inet yf { chain forward { type filter hook forward priority 0;\n"
                "ip daddr 10.200.3.1 reject with icmp type host-unreachable\n"
                "ip daddr 10.200.3.2 reject with icmp type net-unreachable\n"
                "ip daddr 10.200.3.3 reject with icmp type prot-unreachable\n"
                "ip daddr 10.200.3.4 reject with icmp type port-unreachable\n}\n}\n"));
    QVERIFY(run({u"ip"_qs, u"netns"_qs, u"exec"_qs, h, u"nft"_qs, u"-f"_qs, u"-"_qs},
                "table inet yf { chain input { type filter hook input priority 0;\n"
                "ip daddr 10.200.2.3 icmp type echo-request drop\n}\n}\n"));
}

void tst_NetProbeNetns::cleanupTestCase()
{
    if (!m_made)
        return;
    // Deleting a namespace also removes the veth ends inside it; failures are ignored so each
    // namespace gets its turn.
    for (const QString& ns : {m_client, m_router, m_host})
        run({u"ip"_qs, u"netns"_qs, u"del"_qs, ns});
    QDir(m_etc).removeRecursively();
}

void tst_NetProbeNetns::setDatagramSockets(bool allowed)
{
    // Datagram ICMP sockets are for the groups in this range; "1 0" allows nobody, so the
    // probe falls back to a raw socket.
    QVERIFY(run({u"ip"_qs, u"netns"_qs, u"exec"_qs, m_client, u"sysctl"_qs, u"-qw"_qs,
                 allowed ? u"net.ipv4.ping_group_range=0 2147483647"_qs
                         : u"net.ipv4.ping_group_range=1 0"_qs}));
}

// The socket kind is set first, so every run has a known ping_group_range; callers that omit
// datagram get raw sockets. The result is the trimmed standard output; the exit code is not read.
QString tst_NetProbeNetns::probe(const QString& command, const QString& argument, bool datagram)
{
    setDatagramSockets(datagram);
    QProcess process;
    process.start(u"ip"_qs, {u"netns"_qs, u"exec"_qs, m_client, QStringLiteral(PROBE_TOOL), command,
                             argument});
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void tst_NetProbeNetns::echoStatus_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("status");

    const QList<std::pair<const char*, int>> cases = {
        {"10.200.2.2", 0},     {"10.200.1.2", 0},     {"10.200.2.3", 11010}, {"10.200.3.1", 11003},
        {"10.200.3.2", 11002}, {"10.200.3.3", 11004}, {"10.200.3.4", 11005}, {"10.200.4.1", 11013},
    };
    // The socket kind lives only in the row tag, which echoStatus reads back. Expected: 0 from
    // host and router alike, 11010 for the dropped echo, 11003, 11002, 11004 and 11005 for the
    // four reject rules in order, and 11013 for the loop.
    for (const bool datagram : {false, true}) {
        for (const auto& [address, status] : cases) {
            QTest::addRow("%s %s", datagram ? "datagram" : "raw", address)
                << QString::fromLatin1(address) << status;
        }
    }
}

void tst_NetProbeNetns::echoStatus()
{
    QFETCH(QString, address);
    QFETCH(int, status);
    const bool datagram = QString::fromLatin1(QTest::currentDataTag()).startsWith(u"datagram");
    QCOMPARE(probe(u"echo"_qs, address, datagram), QString::number(status));
}

void tst_NetProbeNetns::pingHost_data()
{
    QTest::addColumn<QString>("host");
    // The tool prints true or false, so the expected value is kept as text.
    QTest::addColumn<QString>("reachable");
    QTest::newRow("answers") << u"10.200.2.2"_qs << u"true"_qs;
    QTest::newRow("spaces around") << u"  10.200.2.2  "_qs << u"true"_qs;
    QTest::newRow("drops echoes") << u"10.200.2.3"_qs << u"false"_qs;
    QTest::newRow("rejected") << u"10.200.3.1"_qs << u"false"_qs;
    // PingHost does not resolve names, so a host that the client's hosts file knows is still
    // unreachable by name.
    QTest::newRow("host name") << u"host-b.internal"_qs << u"false"_qs;
}

void tst_NetProbeNetns::pingHost()
{
    QFETCH(QString, host);
    QFETCH(QString, reachable);
    QCOMPARE(probe(u"ping"_qs, host), reachable);
}

void tst_NetProbeNetns::hostToIp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // probe-test.internal appears only in the client's own hosts file, so a match shows lookups
    // read /etc/netns and not the machine's /etc.
    QTest::newRow("private hosts file")
        << u"resolve"_qs << u"probe-test.internal"_qs << u"[10.0.0.1]"_qs;
    QTest::newRow("test host") << u"resolve"_qs << u"host-b.internal"_qs << u"[10.200.2.2]"_qs;
    QTest::newRow("localhost") << u"resolve"_qs << u"localhost"_qs << u"[127.0.0.1]"_qs;
    // An empty bracket pair is an empty result, whether the name is unknown or, for
    // resolve-unstarted, the lookup came before socket start-up.
    QTest::newRow("does not resolve") << u"resolve"_qs << u"nowhere.invalid"_qs << u"[]"_qs;
    QTest::newRow("before start-up")
        << u"resolve-unstarted"_qs << u"probe-test.internal"_qs << u"[]"_qs;
}

void tst_NetProbeNetns::hostToIp()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(probe(command, name), text);
}

QTEST_GUILESS_MAIN(tst_NetProbeNetns)
#include "tst_netprobe_netns.moc"
