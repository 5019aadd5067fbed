#include "ClientFixture.h"
#include "EmptyHome.h"
#include "session/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/main/zuvex.h"

#include <QAction>
#include <QDir>
#include <QTest>

// A whole session (login, page commands, logout, exit) leaves an empty home folder empty.
class tst_NoDiskWritesGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeSessionWritesNothing();

private:
    ClientFixture f;
};

void tst_NoDiskWritesGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QCOMPARE(entriesBelow(QDir::homePath()), QStringList());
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
    YF_TRY_COMPARE(f.ended, 1);
    f.stop();
    QCOMPARE(entriesBelow(QDir::homePath()), QStringList());
}

YF_GUI_TEST_MAIN_EMPTY_HOME(tst_NoDiskWritesGui)
#include "tst_nodiskwrites_gui.moc"
