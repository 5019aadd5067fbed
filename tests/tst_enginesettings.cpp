/*
 * Checks how applyEngineSettings fills QTWEBENGINE_CHROMIUM_FLAGS and how applyWebAccessibility
 * fills QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY. Each test sets or unsets the variable from its
 * data row, calls the function and reads the environment back. The switch rows put the client's
 * own switches first and keep whatever was given after them. Applying twice must give the same
 * value.
 */
#include "browser/EngineSettings.h"

#include <QTest>

class tst_EngineSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchesGivenBefore_data();
    void switchesGivenBefore();
    void webAccessibility_data();
    void webAccessibility();
};

void tst_EngineSettings::switchesGivenBefore_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");
    // Read once here so that each row's expected value is built from the same switches that the
    // function under test will write.
    const QByteArray ours = clientEngineSwitches();
    QTest::newRow("none") << QByteArray() << ours;
    QTest::newRow("blank") << QByteArray("  ") << ours;
    // Later switches override earlier ones: whoever started the program keeps the last word.
    QTest::newRow("others kept after ours")
        << QByteArray("--js-flags=--max-old-space-size=64 --enable-logging")
        << QByteArray(ours).append(" --js-flags=--max-old-space-size=64 --enable-logging");
    // A child process inherits the variable with our switches already in front, so the expected
    // value equals the given one and nothing is prepended a second time.
    QTest::newRow("ours already there, from a parent client")
        << QByteArray(ours).append(" --enable-logging")
        << QByteArray(ours).append(" --enable-logging");
}

void tst_EngineSettings::switchesGivenBefore()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    // With no switches of its own the function has nothing to add, and the rows' expectations
    // would not hold.
    if (clientEngineSwitches().isEmpty())
        QSKIP("this build runs the engine on its defaults");
    // A null value stands for an unset variable, which differs from the blank row, where the
    // variable is set to spaces.
    if (given.isNull())
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    else
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", given);
    applyEngineSettings();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), expected);
    // A second call on its own output must leave it unchanged, as happens when the settings are
    // applied again in the same process.
    applyEngineSettings();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), expected);
}

void tst_EngineSettings::webAccessibility_data()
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

void tst_EngineSettings::webAccessibility()
{
    QFETCH(QByteArray, given);
    QFETCH(bool, assistiveTechnology);
    QFETCH(QByteArray, expected);
    constexpr char variable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
    if (given.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, given);
    applyWebAccessibility(assistiveTechnology);
    // qgetenv gives an empty array both when the variable is unset and when it is set to nothing,
    // so whether it is set is compared on its own.
    QCOMPARE(qEnvironmentVariableIsSet(variable), !expected.isNull());
    QCOMPARE(qgetenv(variable), expected.isNull() ? QByteArray() : expected);
}

QTEST_GUILESS_MAIN(tst_EngineSettings)
#include "tst_enginesettings.moc"
