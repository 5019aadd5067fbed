#include "ClientFixture.h"
#include "session/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/ClientStartup.h"
#include "windows/main/zuvex.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Everything below the folder, hidden files included.
QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

} // namespace

// A whole session (login, page commands, logout, exit) leaves an empty home folder empty.
class tst_NoDiskWritesGui : public QObject
{
    Q_OBJECT

public:
    explicit tst_NoDiskWritesGui(QString home) : m_home(std::move(home)) {}

private Q_SLOTS:
    void initTestCase();
    void wholeSessionWritesNothing();

private:
    QString m_home;
    ClientFixture f;
};

void tst_NoDiskWritesGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QCOMPARE(QDir::homePath(), m_home);
}

void tst_NoDiskWritesGui::wholeSessionWritesNothing()
{
    f.start();
    QVERIFY(f.logIn());
    const std::pair<const char*, const char16_t*> commands[] = {
        {"mnImport", u"?ac=import"},
        {"mnCardIO", u"?ac=card_io&fun=export"},
        {"mnUserinfo", u"?info"},
        {"mnSetting", u"?ac=setting"}};
    for (const auto& [item, suffix] : commands) {
        f.main()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        QVERIFY(ClientFixture::waitForDocument(f.main()->WebBrowser1(), PageAddress(suffix)));
    }
    f.main()->WebBrowser1()->Navigate(PageAddress(u"?fun=logout"));
    YF_TRY_VERIFY(!f.main() && f.login());
    QVERIFY(f.logIn());
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    QCOMPARE(f.ended, 1);
    f.stop();
    QCOMPARE(entriesBelow(m_home), QStringList());
}

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qunsetenv(variable);

    int result = 0;
    {
        prepareClientProcess();
        QApplication app(argc, argv);
        configureClientApplication(app);
        tst_NoDiskWritesGui test(home.path());
        result = QTest::qExec(&test, argc, argv);
    }
    // The engine shuts down with the application object: look again once it is gone.
    const QStringList late = entriesBelow(home.path());
    if (!late.isEmpty()) {
        qCritical("written under the home folder after the end: %s",
                  qPrintable(late.join(u", "_qs)));
        return 1;
    }
    return result;
}

#include "tst_nodiskwrites_gui.moc"
