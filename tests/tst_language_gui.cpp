#include "ClientFixture.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/ClientStartup.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

// The client speaks Chinese under a system language that is not: the pages' language, and the
// texts of Qt's own dialogs.
class tst_LanguageGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pagesSeeChinese_data();
    void pagesSeeChinese();
    void fileDialogTexts();

private:
    QString evaluate(const QString& script);
    ClientFixture f;
};

void tst_LanguageGui::initTestCase()
{
    QCOMPARE(qgetenv("LANG"), QByteArray("C.UTF-8"));
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_LanguageGui::cleanupTestCase()
{
    f.stop();
}

QString tst_LanguageGui::evaluate(const QString& script)
{
    return ClientFixture::evaluate(f.main()->browserView(), script);
}

void tst_LanguageGui::pagesSeeChinese_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("page language") << u"navigator.language"_qs << u"zh-CN"_qs;
    QTest::newRow("first accepted language") << u"navigator.languages[0]"_qs << u"zh-CN"_qs;
    // The engine's own language, in what it writes for the page.
    QTest::newRow("month name")
        << u"(function () { var d = new Date(2026, 0, 5);"
           u" return d.toLocaleDateString(undefined, {month: 'long'}); })()"_qs
        << u"一月"_qs;
}

void tst_LanguageGui::pagesSeeChinese()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(script), expected);
}

void tst_LanguageGui::fileDialogTexts()
{
    // What the file dialogs list: a file's type, a folder's type.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"backup"_qs));
    QFile file(dir.filePath(u"three.txt"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
    file.close();

    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    YF_TRY_COMPARE(model.rowCount(root), 2);
    const QModelIndex folder = model.index(dir.filePath(u"backup"_qs), 2);
    const QModelIndex three = model.index(dir.filePath(u"three.txt"_qs), 2);
    YF_TRY_VERIFY(!model.data(three).toString().isEmpty());
    QCOMPARE(model.data(folder).toString(), u"文件夹"_qs);
    QCOMPARE(model.data(three).toString(), u"纯文本文档"_qs);
}

int main(int argc, char* argv[])
{
    // The usual language of servers and containers, and of any English desktop.
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    prepareClientProcess();
    QApplication app(argc, argv);
    configureClientApplication(app);
    tst_LanguageGui test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language_gui.moc"
