#include "FakeShell.h"
#include "platform/MemoryRegistry.h"
#include "platform/Shell.h"
#include "windows/about/SystemInfoLauncher.h"
#include "windows/common/MessageBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::MemoryRegistry;
using platform::Registry;

namespace {

const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr qint32 Hklm = Registry::HkeyLocalMachine;

} // namespace

class tst_SysInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void startsRealProgram();

private:
    QStringList m_messages;
};

void tst_SysInfo::init()
{
    m_messages.clear();
    MessageBox::setHook(
        [this](const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
            m_messages << title + u'|' + text + u'|' + QString::number(buttons.toInt());
            return QMessageBox::Ok;
        });
}

void tst_SysInfo::cleanup()
{
    MessageBox::setHook({});
}

void tst_SysInfo::getKeyValue_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");

    const QByteArray path = "C:\\Program Files\\Common Files\\msinfo32.exe";
    QTest::newRow("missing key") << u"no key"_qs << Registry::RegSz << QByteArray() << false
                                 << QString();
    QTest::newRow("refused access")
        << u"refused"_qs << Registry::RegSz << path + '\0' << false << QString();
    QTest::newRow("missing value")
        << u"no value"_qs << Registry::RegSz << QByteArray() << false << QString();
    QTest::newRow("over 1024 bytes")
        << QString() << Registry::RegSz << QByteArray(1025, 'x') << false << QString();
    QTest::newRow("1024 bytes") << QString() << Registry::RegSz << QByteArray(1023, 'x') + '\0'
                                << true << QString(1023, u'x');
    QTest::newRow("text with NUL")
        << QString() << Registry::RegSz << path + '\0' << true << QString::fromLatin1(path);
    QTest::newRow("text without NUL")
        << QString() << Registry::RegSz << path << true << QString::fromLatin1(path);
    QTest::newRow("only the NUL") << QString() << Registry::RegSz << QByteArray(1, '\0') << true
                                  << QString();
    QTest::newRow("text, read-only for this user")
        << u"read-only"_qs << Registry::RegSz << path + '\0' << true << QString::fromLatin1(path);
    QTest::newRow("number, zero last byte")
        << QString() << Registry::RegDword << QByteArray("\x05\x01\x00\x00", 4) << true
        << u"261"_qs;
    QTest::newRow("number, all four bytes")
        << QString() << Registry::RegDword << QByteArray("\x01\x00\x00\x80", 4) << true
        << u"2147483649"_qs;
    QTest::newRow("other type") << QString() << Registry::RegExpandSz << path + '\0' << true
                                << u"unchanged"_qs;
}

void tst_SysInfo::getKeyValue()
{
    QFETCH(QString, setup);
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, result);
    QFETCH(QString, value);

    MemoryRegistry registry;
    if (setup != u"no key")
        registry.setValue(Hklm, ToolKey, setup == u"no value" ? "OTHER" : "PATH",
                          {type, data.toStdString()});
    if (setup == u"refused")
        registry.refuseAccess(Hklm, ToolKey);
    // An ordinary user may read HKEY_LOCAL_MACHINE but not write it.
    registry.setReadOnly(setup == u"read-only");

    FakeShell shell;
    SystemInfoLauncher launcher(registry, shell);
    QString keyVal = u"unchanged"_qs;
    QCOMPARE(launcher.GetKeyValue(Hklm, QString::fromStdString(ToolKey), u"PATH"_qs, keyVal),
             result);
    QCOMPARE(keyVal, value);
    QCOMPARE(registry.openKeys(), 0);
}

void tst_SysInfo::startSysInfo_data()
{
    QTest::addColumn<QString>("tool");   // lookup 1, empty for none
    QTest::addColumn<QString>("folder"); // lookup 2, empty for none
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("message");

    const QString tool = u"C:\\Windows\\System32\\msinfo32.exe"_qs;
    const QString folder = u"C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo"_qs;
    const QString inFolder = folder + u"\\MSINFO32.EXE"_qs;
    QTest::newRow("lookup 1 starts the path unchanged")
        << tool << folder << QString() << QStringList{tool} << false;
    QTest::newRow("lookup 1 names a missing file")
        << tool << folder << u"tool fails"_qs << QStringList{tool} << true;
    QTest::newRow("lookup 1 refused, lookup 2 tried")
        << tool << folder << u"tool refused"_qs << QStringList{inFolder} << false;
    QTest::newRow("lookup 2 with the tool")
        << QString() << folder << QString() << QStringList{inFolder} << false;
    QTest::newRow("lookup 2 without the tool")
        << QString() << folder << u"no file"_qs << QStringList{} << true;
    QTest::newRow("lookup 2 start fails")
        << QString() << folder << u"folder tool fails"_qs << QStringList{inFolder} << true;
    QTest::newRow("nothing found") << QString() << QString() << QString() << QStringList{} << true;
    QTest::newRow("lookup 1 of another type")
        << tool << QString() << u"expandable"_qs << QStringList{QString()} << true;
}

void tst_SysInfo::startSysInfo()
{
    QFETCH(QString, tool);
    QFETCH(QString, folder);
    QFETCH(QString, setup);
    QFETCH(QStringList, started);
    QFETCH(bool, message);

    MemoryRegistry registry;
    if (!tool.isEmpty()) {
        const quint32 type = setup == u"expandable" ? Registry::RegExpandSz : Registry::RegSz;
        registry.setValue(Hklm, ToolKey, "PATH", {type, tool.toLocal8Bit().toStdString() + '\0'});
    }
    if (setup == u"tool refused")
        registry.refuseAccess(Hklm, ToolKey);
    if (!folder.isEmpty())
        registry.setText(Hklm, LocationKey, "MSINFO", folder.toLocal8Bit().toStdString());

    FakeShell shell;
    if (setup != u"no file")
        shell.files.insert(folder + u"\\MSINFO32.EXE"_qs);
    if (setup == u"tool fails")
        shell.failingPrograms.insert(tool);
    if (setup == u"folder tool fails")
        shell.failingPrograms.insert(folder + u"\\MSINFO32.EXE"_qs);

    SystemInfoLauncher launcher(registry, shell);
    launcher.StartSysInfo(nullptr);
    QCOMPARE(shell.started, started);
    const QStringList expected{u"云帆讯达|此时系统信息不可用|"_qs +
                               QString::number(int(QMessageBox::Ok))};
    QCOMPARE(m_messages, message ? expected : QStringList());
    QCOMPARE(registry.openKeys(), 0);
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

    MemoryRegistry registry;
    registry.setText(Hklm, ToolKey, "PATH", program.toLocal8Bit().toStdString());
    SystemInfoLauncher launcher(registry, platform::Shell::system());
    launcher.StartSysInfo(nullptr);
    QVERIFY(m_messages.isEmpty());
    QTRY_VERIFY(QFile::exists(marker));

    QFile::remove(marker);
    registry.setText(Hklm, ToolKey, "PATH", program.toLocal8Bit().toStdString() + " --and-more");
    launcher.StartSysInfo(nullptr);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!QFile::exists(marker));
}

QTEST_GUILESS_MAIN(tst_SysInfo)
#include "tst_sysinfo.moc"
