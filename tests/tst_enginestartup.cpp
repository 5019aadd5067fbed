/*
 * Tests EngineStartup in three steps. switchesFor builds the engine's switch list from the given
 * switches and a quiet flag. beforeApplication writes that list into QTWEBENGINE_CHROMIUM_FLAGS.
 * beforeFirstPage sets the Linux accessibility variable. For a quiet run the order is the
 * log-level switch, then buildSwitches, then the given switches. Feeding switchesFor its own
 * output must return that output unchanged.
 */
#include "browser/EngineStartup.h"

#include <QTest>

namespace {

// Switches joined by spaces, the empty ones left out.
QByteArray joined(std::initializer_list<QByteArray> switches)
{
    QByteArrayList present;
    for (const QByteArray& one : switches) {
        // Dropping empty pieces means that an empty buildSwitches or an empty given value leaves
        // no double or trailing space, so "none" with quiet expects exactly "--log-level=3".
        if (!one.isEmpty())
            present.append(one);
    }
    return present.join(' ');
}

} // namespace

class tst_EngineStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switches_data();
    void switches();
    void switchesReachTheEngine();
    void webAccessibility_data();
    void webAccessibility();
};

void tst_EngineStartup::switches_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QByteArray>("expected");
    // Computed once, so that every row's expectation uses the same switches that switchesFor adds.
    const QByteArray ours = EngineStartup::buildSwitches();
    const QByteArray quiet = "--log-level=3";
    QTest::newRow("none") << QByteArray() << true << joined({quiet, ours});
    // When quiet is false no log-level switch is added, and the result is our switches alone.
    QTest::newRow("none, the engine's log asked for") << QByteArray() << false << ours;
    QTest::newRow("blank") << QByteArray("  ") << true << joined({quiet, ours});
    // Later switches override earlier ones: whoever started the program keeps the last word.
    QTest::newRow("others kept after ours")
        << QByteArray("--js-flags=--max-old-space-size=64 --enable-logging") << true
        << joined({quiet, ours, "--js-flags=--max-old-space-size=64 --enable-logging"});
    // The given log level comes after the quiet one, so the engine takes the later value, 0.
    QTest::newRow("another log level wins")
        << QByteArray("--log-level=0") << true << joined({quiet, ours, "--log-level=0"});
    QTest::newRow("ours already there, from a parent client")
        << joined({quiet, ours, "--enable-logging"}) << true
        << joined({quiet, ours, "--enable-logging"});
    // All of our switches are already present, but in another order, and the result still equals
    // the given value. Presence therefore counts, not position.
    QTest::newRow("ours given in another order")
        << joined({"--enable-logging", ours, quiet}) << true
        << joined({"--enable-logging", ours, quiet});
}

void tst_EngineStartup::switches()
{
    QFETCH(QByteArray, given);
    QFETCH(bool, quiet);
    QFETCH(QByteArray, expected);
    const QByteArray once = EngineStartup::switchesFor(given, quiet);
    QCOMPARE(once, expected);
    // Running the output through switchesFor again must change nothing, as when a child client
    // starts with its parent's environment.
    QCOMPARE(EngineStartup::switchesFor(once, quiet), once);
}

void tst_EngineStartup::switchesReachTheEngine()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--enable-logging");
    // With YF_ENGINE_LOG unset, the comparison below expects beforeApplication to behave as a
    // quiet run.
    qunsetenv("YF_ENGINE_LOG");
    EngineStartup::beforeApplication();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
             EngineStartup::switchesFor("--enable-logging", true));
}

void tst_EngineStartup::webAccessibility_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("assistiveTechnology");
    QTest::addColumn<QByteArray>("expected");
    // A null value: the variable is not set.
    QTest::newRow("nothing assists") << QByteArray() << false << QByteArray();
    QTest::newRow("a screen reader") << QByteArray() << true << QByteArray("1");
    QTest::newRow("set by whoever started the client")
        << QByteArray("yes") << false << QByteArray("yes");
    QTest::newRow("set, and a screen reader") << QByteArray("yes") << true << QByteArray("yes");
}

void tst_EngineStartup::webAccessibility()
{
    QFETCH(QByteArray, given);
    QFETCH(bool, assistiveTechnology);
    QFETCH(QByteArray, expected);
    constexpr char variable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
    if (given.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, given);
    // Unlike the settings test, this runs under QTEST_MAIN, so an application object already
    // exists when the accessibility variable is decided.
    EngineStartup::beforeFirstPage(assistiveTechnology);
    QCOMPARE(qEnvironmentVariableIsSet(variable), !expected.isNull());
    QCOMPARE(qgetenv(variable), expected.isNull() ? QByteArray() : expected);
}

QTEST_MAIN(tst_EngineStartup)
#include "tst_enginestartup.moc"
