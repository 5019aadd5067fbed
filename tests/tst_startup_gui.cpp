/*
 * Runs the built client as a separate process with a trimmed environment and checks what it prints
 * and how it exits. The option rows run it with no display variables and expect the text on
 * standard output, nothing on standard error and exit code zero. The engine rows make the web
 * engine fail, either as root with its sandbox on or with a helper path that is missing or not
 * runnable. They then wait for the expected text, find the process's visible window through
 * xdotool, press Return in it and expect a nonzero exit.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <algorithm>
#include <unistd.h>

// The client started as its own program, as a user or an administrator starts it: its options
// answer without a display, and a web engine that cannot start is told of, on standard error
// and in a message box, and ends the client with a failure code.
class tst_StartupGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionsAnswerWithoutDisplay_data();
    void optionsAnswerWithoutDisplay();
    void engineThatCannotStartIsToldOf_data();
    void engineThatCannotStartIsToldOf();

private:
    static QProcessEnvironment cleanEnvironment();
    // The visible window of the process, by xdotool; 0 when it has none.
    static qulonglong visibleWindow(qint64 pid);
    static QString run(const QStringList& arguments);
};

// Starts from the test's own environment and drops the variables that set the engine's sandbox,
// helper path and flags, and the client's log switch, so each row sets only what it tests.
QProcessEnvironment tst_StartupGui::cleanEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"QTWEBENGINE_DISABLE_SANDBOX"_qs, u"QTWEBENGINEPROCESS_PATH"_qs,
                                u"QTWEBENGINE_CHROMIUM_FLAGS"_qs, u"YF_ENGINE_LOG"_qs})
        environment.remove(name);
    return environment;
}

// Returns empty when xdotool does not finish within 20 seconds, which visibleWindow turns into 0.
QString tst_StartupGui::run(const QStringList& arguments)
{
    QProcess tool;
    tool.start(u"xdotool"_qs, arguments);
    if (!tool.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

qulonglong tst_StartupGui::visibleWindow(qint64 pid)
{
    // Only the first line of the search output is used; an empty or non-numeric line converts to
    // 0.
    return run({u"search"_qs, u"--onlyvisible"_qs, u"--pid"_qs, QString::number(pid)})
        .split(u'\n')
        .value(0)
        .toULongLong();
}

void tst_StartupGui::optionsAnswerWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Built from the Qt and engine versions the test itself links to, so the client must report
    // those same versions.
    const QStringList version{
        u"yunfan-client（云帆讯达客户系统）2.8.53"_qs, u"Qt "_qs + QString::fromLatin1(qVersion()),
        u"Chromium "_qs + QString::fromLatin1(qWebEngineChromiumVersion()),
        u"安全补丁级别 "_qs + QString::fromLatin1(qWebEngineChromiumSecurityPatchVersion())};
    const QStringList help{u"用法：yunfan-client [选项]"_qs, u"--help"_qs, u"--version"_qs};
    QTest::newRow("--version") << QStringList{u"--version"_qs} << version;
    QTest::newRow("--help") << QStringList{u"--help"_qs} << help;
    QTest::newRow("-h") << QStringList{u"-h"_qs} << help;
    // An unknown option before --version still gives the version text and exit code zero.
    QTest::newRow("after another argument")
        << QStringList{u"--unknown"_qs, u"--version"_qs} << version;
}

void tst_StartupGui::optionsAnswerWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QProcessEnvironment environment = cleanEnvironment();
    // Removing these three variables leaves no display to connect to.
    environment.remove(u"DISPLAY"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(CLIENT_PROGRAM), arguments);
    QVERIFY(client.waitForFinished(60000));
    const QString out = QString::fromUtf8(client.readAllStandardOutput());
    const QString err = QString::fromUtf8(client.readAllStandardError());
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    for (const QString& line : expected)
        QVERIFY2(out.contains(line), qPrintable(out));
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void tst_StartupGui::engineThatCannotStartIsToldOf_data()
{
    QTest::addColumn<bool>("asRootWithSandbox");
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("root with the sandbox on")
        << true << QString() << QStringList{u"root"_qs, u"请以普通用户身份启动本程序"_qs};
    QTest::newRow("helper missing")
        << false << u"/nonexistent/QtWebEngineProcess"_qs
        << QStringList{u"找不到网页引擎的辅助程序 /nonexistent/QtWebEngineProcess"_qs,
                       u"libqt6webenginecore6-bin"_qs, u"QTWEBENGINEPROCESS_PATH"_qs};
    // A file that is there but cannot be run: this test's source.
    QTest::newRow("helper not a program")
        << false << QStringLiteral(TEST_SOURCE_FILE)
        << QStringList{u"无法运行"_qs, u"libqt6webenginecore6-bin"_qs};
}

void tst_StartupGui::engineThatCannotStartIsToldOf()
{
    QFETCH(bool, asRootWithSandbox);
    QFETCH(QString, helper);
    QFETCH(QStringList, said);
    QProcessEnvironment environment = cleanEnvironment();
    // The root row can only run as root and is skipped otherwise; the other rows, when run as
    // root, turn the sandbox off so that the helper is what fails.
    if (asRootWithSandbox && getuid() != 0)
        QSKIP("the engine refuses only root with its sandbox on; the test does not run as root");
    if (!asRootWithSandbox && getuid() == 0)
        environment.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_qs, u"1"_qs);
    if (!helper.isEmpty())
        environment.insert(u"QTWEBENGINEPROCESS_PATH"_qs, helper);
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(CLIENT_PROGRAM), {});
    QVERIFY(client.waitForStarted());
    // Told on standard error, and in a box that waits for the user.
    QString err;
    // Standard error arrives in pieces, so each poll appends what came and looks for every
    // expected phrase in all of it.
    const auto toldAll = [&] {
        err += QString::fromUtf8(client.readAllStandardError());
        return std::all_of(said.begin(), said.end(),
                           [&](const QString& text) { return err.contains(text); });
    };
    QVERIFY2(ClientFixture::waitFor(toldAll, 60000), qPrintable(err));
    qulonglong box = 0;
    // The window is polled for, since it may appear after the text; box keeps the last id found.
    QVERIFY(ClientFixture::waitFor([&] { return (box = visibleWindow(client.processId())) != 0; }));
    QCOMPARE(run({u"getwindowname"_qs, QString::number(box)}), u"云帆讯达"_qs);
    QCOMPARE(client.state(), QProcess::Running);
    // The user reads it and presses Enter: the client ends, with a failure code.
    run({u"windowfocus"_qs, u"--sync"_qs, QString::number(box)});
    run({u"key"_qs, u"Return"_qs});
    QVERIFY(client.waitForFinished(60000));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QVERIFY(client.exitCode() != 0);
}

YF_GUI_TEST_MAIN(tst_StartupGui)
#include "tst_startup_gui.moc"
