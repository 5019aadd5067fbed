#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "SignInPerson.h"
#include "browser/BrowserView.h"
#include "browser/ErrorPanel.h"
#include "session/ServiceAddress.h"
#include "windows/common/SignInDialog.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

const QString archiveAddress = pageAddress(u"?ac=archive");
// After a sign-in question the engine now and then leaves the page's load standing for tens of
// seconds before it goes on (seen with Qt WebEngine 6.4, whether the question was answered or
// cancelled): the page is waited for that long.
constexpr int AfterSignInMs = 120000;

} // namespace

// A server that wants a user name and password for a page: the client asks in a dialog of its
// own, over the page's window, answered here as a person does.
class tst_SignInGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pageSignIn_data();
    void pageSignIn();
    void askingLoopCanBeStopped();
    void refusalIsNoLogin();

private:
    [[nodiscard]] bool openArchive(BrowserView* view);
    static bool shows(BrowserView* view, const QString& id);

    ClientFixture f;
};

void tst_SignInGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_SignInGui::init()
{
    ClientFixture::service().setArchiveRealm(StandinService::DefaultArchiveRealm);
}

void tst_SignInGui::cleanup()
{
    f.stop();
    // Every question went with its window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<SignInDialog*>(widget) && widget->isVisible()));
}

bool tst_SignInGui::shows(BrowserView* view, const QString& id)
{
    return ClientFixture::evaluate(
               view, u"String(document.getElementById('%1') !== null)"_qs.arg(id)) == u"true";
}

bool tst_SignInGui::openArchive(BrowserView* view)
{
    view->Navigate(pageAddress(u"?ac=browser"));
    if (!ClientFixture::waitForDocument(view, pageAddress(u"?ac=browser")))
        return false;
    return ClientFixture::clickElement(view, u"archive"_qs, Qt::LeftButton,
                                       ClientFixture::PageAfterClick::Busy);
}

void tst_SignInGui::pageSignIn_data()
{
    QTest::addColumn<QString>("realm");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("shownId");
    QTest::addColumn<QString>("shownRealm");

    const QString user = StandinService::ArchiveUser;
    const QString password = StandinService::ArchivePassword;
    const QString realm = StandinService::DefaultArchiveRealm;
    QTest::newRow("right password")
        << realm << QList<Reply>{signIn(user, password)} << u"archived"_qs << u"提示："_qs + realm;
    QTest::newRow("cancel shows the server's refusal")
        << realm << QList<Reply>{cancel()} << u"refused"_qs << u"提示："_qs + realm;
    QTest::newRow("wrong, then right password")
        << realm << QList<Reply>{signIn(user, u"wrong"_qs), signIn(user, password)}
        << u"archived"_qs << u"提示："_qs + realm;
    const QString markup = u"<b>粗体</b><img src=x onerror=alert(1)><a href='file:///'>链接</a>"_qs;
    QTest::newRow("a realm with markup is text")
        << markup << QList<Reply>{cancel()} << u"refused"_qs
        << u"提示："_qs + SignInDialog::shownRealm(markup);
    const QString longRealm = u"长"_qs.repeated(500) + u"\u202e尾"_qs;
    QTest::newRow("a long realm is cut")
        << longRealm << QList<Reply>{signIn(user, password)} << u"archived"_qs
        << u"提示："_qs + SignInDialog::shownRealm(longRealm);
}

void tst_SignInGui::pageSignIn()
{
    QFETCH(QString, realm);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, shownId);
    QFETCH(QString, shownRealm);
    ClientFixture::service().setArchiveRealm(realm);
    f.start();
    QVERIFY(f.logIn());
    BrowserView* view = f.main()->browserView();

    SignInPerson person(replies);
    QVERIFY(openArchive(view));
    QVERIFY2(ClientFixture::waitFor([&] { return shows(view, shownId); }, AfterSignInMs),
             qPrintable(
                 u"%1 questions, at %2"_qs.arg(person.questions.size()).arg(view->LocationURL())));
    QCOMPARE(person.questions.size(), replies.size());
    for (qsizetype i = 0; i < person.questions.size(); ++i) {
        const Question& question = person.questions.at(i);
        QCOMPARE(question.who, u"127.0.0.1:8011 要求输入用户名和密码。"_qs);
        QCOMPARE(question.realm, shownRealm);
        QVERIFY(question.plainText);
        QVERIFY(question.unencrypted);
        // The second question says that the first answer was refused.
        QCOMPARE(question.refused, i > 0);
        QCOMPARE(question.stopOffered, i > 0);
    }
    QVERIFY(shownRealm.size() <= 3 + SignInDialog::RealmShownChars);
    // The server's own refusal is shown, not the window's panel; it is still the main window.
    QVERIFY(!view->errorPanel()->isVisible());
    QVERIFY(f.main());

    if (shownId == u"archived") {
        // Given once for the server and realm: not asked again in the session.
        QVERIFY(openArchive(view));
        YF_TRY_VERIFY(view->LocationURL() == archiveAddress && shows(view, u"archived"_qs));
        QCOMPARE(person.questions.size(), replies.size());
    }
}

void tst_SignInGui::askingLoopCanBeStopped()
{
    f.start();
    QVERIFY(f.logIn());
    BrowserView* view = f.main()->browserView();
    const QString wrong = u"wrong"_qs;
    // A password that never works; at the second question the person stops the page's questions.
    SignInPerson person(
        {signIn(wrong, wrong), Reply{true, wrong, wrong, true}, signIn(wrong, wrong)});
    QVERIFY(openArchive(view));
    QVERIFY(ClientFixture::waitFor([&] { return shows(view, u"refused"_qs); }, AfterSignInMs));
    QCOMPARE(person.questions.size(), 2);
    QVERIFY(!person.questions.at(0).stopOffered);
    QVERIFY(person.questions.at(1).stopOffered);

    // Stopped for the page: the archive's refusal shows without a question.
    view->Navigate(archiveAddress);
    QVERIFY(ClientFixture::waitFor(
        [&] { return view->LocationURL() == archiveAddress && shows(view, u"refused"_qs); },
        AfterSignInMs));
    QCOMPARE(person.questions.size(), 2);
}

void tst_SignInGui::refusalIsNoLogin()
{
    f.start();
    YF_TRY_VERIFY(f.login());
    QPointer<BrowserView> view = f.login()->browserView();
    QVERIFY(ClientFixture::waitForDocument(view, loginAddress()));
    SignInPerson person({cancel()});
    // As by a link from the login page to an area that wants its own sign-in.
    view->Navigate(archiveAddress);
    // Taken for a login, the refusal would close the login window and open the main window.
    QVERIFY(ClientFixture::waitFor(
        [&] {
            return f.main() || !view ||
                   (view->LocationURL() == archiveAddress && shows(view, u"refused"_qs));
        },
        AfterSignInMs));
    QVERIFY(!f.main());
    QVERIFY(view);
    QCOMPARE(person.questions.size(), 1);
    QVERIFY(!f.client().flow().state().LoggedIn);
    QVERIFY(f.login()->isVisible());
}

YF_GUI_TEST_MAIN(tst_SignInGui)
#include "tst_signin_gui.moc"
