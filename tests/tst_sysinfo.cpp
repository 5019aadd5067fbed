#include "FakeShell.h"
#include "FakeSystemInfo.h"
#include "TestDialogs.h"
#include "platform/Shell.h"
#include "windows/about/SystemInfoLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The About dialog's launcher of the system-information program: what it starts and when it
// tells the user that there is none. Where the program is found: tests/os/tst_os_systeminfo.
class tst_SysInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startSysInfo_data();
    void startSysInfo();
    void startsRealProgram();

private:
    TestDialogs m_dialogs;
    QStringList m_messages;
};

void tst_SysInfo::init()
{
    m_messages.clear();
    m_dialogs.boxes = [this](const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons) {
        m_messages << title + u'|' + text + u'|' + QString::number(buttons.toInt());
        return QMessageBox::Ok;
    };
}

void tst_SysInfo::startSysInfo_data()
{
    QTest::addColumn<std::optional<std::string>>("program");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("message");

    const std::string tool = "C:\\Windows\\System32\\msinfo32.exe";
    const QString toolText = QString::fromStdString(tool);
    QTest::newRow("found, starts") << std::optional(tool) << true << QStringList{toolText} << false;
    QTest::newRow("found, does not start")
        << std::optional(tool) << false << QStringList{toolText} << true;
    // A registered value of another type names the program as empty text.
    QTest::newRow("found as empty text")
        << std::optional(std::string()) << true << QStringList{QString()} << true;
    QTest::newRow("none") << std::optional<std::string>() << true << QStringList{} << true;
}

void tst_SysInfo::startSysInfo()
{
    QFETCH(std::optional<std::string>, program);
    QFETCH(bool, starts);
    QFETCH(QStringList, started);
    QFETCH(bool, message);

    FakeSystemInfo systemInfo;
    systemInfo.program = program;
    FakeShell shell;
    if (!starts)
        shell.failingPrograms.insert(QString::fromStdString(program.value_or(std::string())));
    SystemInfoLauncher launcher(systemInfo, shell, m_dialogs);
    launcher.StartSysInfo(nullptr);
    QCOMPARE(shell.started, started);
    const QStringList expected{u"云帆讯达|此时系统信息不可用|"_qs +
                               QString::number(int(QMessageBox::Ok))};
    QCOMPARE(m_messages, message ? expected : QStringList());
}

void tst_SysInfo::startsRealProgram()
{
    // A small program in a folder whose name has a space: it is started as one program, and a
    // path followed by words is no program at all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"system tools"_qs);
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + u"/sysinfo"_qs;
    const QString marker = dir.filePath(u"started"_qs);
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"" + marker.toLocal8Bit() + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    FakeSystemInfo systemInfo;
    systemInfo.program = program.toLocal8Bit().toStdString();
    SystemInfoLauncher launcher(systemInfo, platform::Shell::system(), m_dialogs);
    launcher.StartSysInfo(nullptr);
    QVERIFY(m_messages.isEmpty());
    QTRY_VERIFY(QFile::exists(marker));

    QFile::remove(marker);
    systemInfo.program = program.toLocal8Bit().toStdString() + " --and-more";
    launcher.StartSysInfo(nullptr);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!QFile::exists(marker));
}

QTEST_GUILESS_MAIN(tst_SysInfo)
#include "tst_sysinfo.moc"
