#include "browser/DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where a download is written while it runs, and what name it may have.
class tst_DownloadTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainFileName_data();
    void plainFileName();
    void completeDownloadReplacesTheOldFile();
    void unfinishedDownloadLeavesNothing();

private:
    static void write(const QString& path, const QByteArray& content);
    static QByteArray read(const QString& path);
};

void tst_DownloadTarget::plainFileName_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"客户资料.csv"_qs << u"客户资料.csv"_qs;
    QTest::newRow("folders") << u"../../.bashrc"_qs << u"bashrc"_qs;
    QTest::newRow("absolute") << u"/etc/cron.d/job"_qs << u"job"_qs;
    QTest::newRow("windows folders") << u"..\\..\\Startup\\run.bat"_qs << u"run.bat"_qs;
    QTest::newRow("leading dots") << u"...profile"_qs << u"profile"_qs;
    QTest::newRow("trailing dots and blanks") << u"报表.csv. . "_qs << u"报表.csv"_qs;
    QTest::newRow("refused characters")
        << u"a<b>c:d\"e|f?g*h\x01.txt"_qs << u"a_b_c_d_e_f_g_h_.txt"_qs;
    QTest::newRow("device name") << u"CON.txt"_qs << u"_CON.txt"_qs;
    QTest::newRow("device name in lower case") << u"lpt1"_qs << u"_lpt1"_qs;
    QTest::newRow("not a device") << u"COM10.txt"_qs << u"COM10.txt"_qs;
    QTest::newRow("nothing left") << u"../.."_qs << u"下载"_qs;
    QTest::newRow("empty") << QString() << u"下载"_qs;
}

void tst_DownloadTarget::plainFileName()
{
    QFETCH(QString, proposed);
    QFETCH(QString, name);
    QCOMPARE(DownloadTarget::plainFileName(proposed), name);
}

void tst_DownloadTarget::write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray tst_DownloadTarget::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DownloadTarget::completeDownloadReplacesTheOldFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"客户资料.csv"_qs);
    write(target, "old");
    const QString partial = DownloadTarget::partialPath(target);
    QCOMPARE(QFileInfo(partial).absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(partial != target && !QFileInfo::exists(partial));
    QVERIFY(QFileInfo(partial).fileName().startsWith(u'.'));
    write(partial, "new");
    QString error;
    QVERIFY2(DownloadTarget::replaceTarget(partial, target, &error), qPrintable(error));
    QCOMPARE(read(target), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"客户资料.csv"_qs});
}

void tst_DownloadTarget::unfinishedDownloadLeavesNothing()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"客户资料.csv"_qs);
    write(target, "old");
    const QString partial = DownloadTarget::partialPath(target);
    write(partial, "half");
    write(partial + u".download"_qs, "half");
    DownloadTarget::discard(partial);
    QCOMPARE(read(target), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"客户资料.csv"_qs});
    // A folder in the way: the old file stays, the partial one goes.
    const QString folder = dir.filePath(u"报表"_qs);
    QVERIFY(QDir().mkpath(QDir(folder).filePath(u"inner"_qs)));
    const QString another = DownloadTarget::partialPath(folder);
    write(another, "new");
    QString error;
    QVERIFY(!DownloadTarget::replaceTarget(another, folder, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(another));
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(tst_DownloadTarget)
#include "tst_downloadtarget.moc"
