#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "StderrCapture.h"
#include "browser/BrowserView.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/main/MainWindow.h"

#include <QDesktopServices>
#include <QHostAddress>

namespace {

// Another site: the stand-in answers there too (the service's session is not sent there).
const QString OtherSite = u"http://127.0.0.2:8012"_qs;
const QString Sentinel = u"http://sentinel.example.test/"_qs;

QString hostilePage(const QString& page, const QString& to, const QString& extra = {})
{
    return ServiceBaseUrl() + u"?hostile="_qs + page + u"&to="_qs +
           QString::fromLatin1(QUrl::toPercentEncoding(to)) + extra;
}

} // namespace

// Records what anyone in the process hands to QDesktopServices: the engine, if it opened an
// address on its own. The client's own openings go to the test's shell.
class DesktopTrap : public QObject
{
    Q_OBJECT

public:
    QStringList opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Every navigation of every frame, whatever starts it, meets the client's one decision: the
// same rule, one note on standard error for each refusal, nothing opened by the engine itself,
// and the user's programs only for what the user started.
class tst_NavigationGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void forbiddenSchemeOnEveryRoute_data();
    void forbiddenSchemeOnEveryRoute();
    void scriptNavigationToAnotherSite_data();
    void scriptNavigationToAnotherSite();
    void mailtoCarriesNoAttachment();
    void consoleTextCannotForgeLines();
    void aboutConfigRefusedWithNote();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    [[nodiscard]] bool show(const QString& address);
    // Lines of standard error since the test began that note the address as refused.
    int notes(const QString& address) const;
    // A link the user clicks to another site reaches the shell: whatever came before it has been
    // decided.
    [[nodiscard]] bool clickSentinel();
    [[nodiscard]] bool clickInFrame(const QString& frame);

    ClientFixture f;
    std::unique_ptr<StderrCapture> m_stderr;
    qsizetype m_stderrStart = 0;
    DesktopTrap m_desktop;
};

void tst_NavigationGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(ClientFixture::service().listen(QHostAddress(u"127.0.0.2"_qs), 8012));
    for (const char* scheme : {"smb", "ftp", "vbscript", "ms-msdt", "intent", "tel",
                               "yunfan-custom", "mailto", "http", "https", "file", "about"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_desktop, "open");
    m_stderr = std::make_unique<StderrCapture>();
    f.start();
    QVERIFY(f.logIn());
}

void tst_NavigationGui::cleanupTestCase()
{
    f.stop();
    m_stderr.reset();
}

void tst_NavigationGui::init()
{
    m_stderrStart = m_stderr->text().size();
    f.shell.opened.clear();
    m_desktop.opened.clear();
}

void tst_NavigationGui::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<PopupWindow*>(window))
            delete window;
    }
    m_stderr->passOn();
    QVERIFY(m_desktop.opened.isEmpty());
}

bool tst_NavigationGui::show(const QString& address)
{
    ClientFixture::DocumentSpy documents(view());
    view()->Navigate(address);
    return documents.wait(address);
}

int tst_NavigationGui::notes(const QString& address) const
{
    const QByteArray note = "yunfan-client: refused to open " + address.toUtf8();
    int count = 0;
    for (const QByteArray& line : m_stderr->text().mid(m_stderrStart).split('\n'))
        count += line == note;
    return count;
}

bool tst_NavigationGui::clickSentinel()
{
    return ClientFixture::clickElement(view(), u"sentinel"_qs) &&
           ClientFixture::waitFor([this] { return f.shell.opened.contains(Sentinel); }) &&
           f.shell.opened.removeOne(Sentinel);
}

bool tst_NavigationGui::clickInFrame(const QString& frame)
{
    // The frame's page tells the top page when it has been drawn; its link fills it.
    const QString drawn = ClientFixture::waitForPageAnswer(
        view(),
        u"(window.yfFrames['%1'] || '').indexOf('drawn') >= 0 ? 'drawn' : ''"_qs.arg(frame));
    return drawn == u"drawn" && ClientFixture::clickElement(view(), frame, Qt::LeftButton,
                                                            ClientFixture::PageAfterClick::Busy);
}

void tst_NavigationGui::forbiddenSchemeOnEveryRoute_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("address");
    const QStringList addresses = {
        u"smb://fileserver.example.invalid/share/x.exe"_qs,
        u"ftp://ftp.example.invalid/x.exe"_qs,
        u"vbscript:msgbox"_qs,
        u"ms-msdt:id"_qs,
        u"intent://scan/"_qs,
        u"tel:5550100"_qs,
        u"yunfan-custom:open"_qs,
    };
    for (const char* route :
         {"same-origin frame's link", "cross-origin frame's link", "link targeting a frame",
          "click setting a frame's source", "meta refresh", "meta refresh of a frame"}) {
        for (const QString& address : addresses)
            QTest::addRow("%s, %s", route, qPrintable(QUrl(address).scheme())) << route << address;
    }
}

void tst_NavigationGui::forbiddenSchemeOnEveryRoute()
{
    QFETCH(QString, route);
    QFETCH(QString, address);
    const QString frames =
        hostilePage(u"frames"_qs, address,
                    u"&other="_qs + QString::fromLatin1(QUrl::toPercentEncoding(OtherSite)));
    if (route == u"meta refresh") {
        view()->Navigate(hostilePage(u"refresh"_qs, address));
    } else if (route == u"meta refresh of a frame") {
        view()->Navigate(hostilePage(u"framerefresh"_qs, address));
    } else {
        QVERIFY(show(frames));
        if (route == u"same-origin frame's link")
            QVERIFY(clickInFrame(u"same"_qs));
        else if (route == u"cross-origin frame's link")
            QVERIFY(clickInFrame(u"cross"_qs));
        else if (route == u"link targeting a frame")
            QVERIFY(ClientFixture::clickElement(view(), u"targeted"_qs));
        else
            QVERIFY(ClientFixture::clickElement(view(), u"setter"_qs));
    }
    YF_TRY_VERIFY(notes(address) > 0);
    // Whatever the route, one note: decided once, and nothing after the first decision.
    if (!route.startsWith(u"meta refresh")) {
        QVERIFY(clickSentinel());
    } else {
        QVERIFY(show(frames));
        QVERIFY(clickSentinel());
    }
    QCOMPARE(notes(address), 1);
    QCOMPARE(f.shell.opened, QStringList());
    QCOMPARE(m_desktop.opened, QStringList());
}

void tst_NavigationGui::scriptNavigationToAnotherSite_data()
{
    QTest::addColumn<bool>("fromPopUp");
    QTest::newRow("timer setting location.href") << false;
    QTest::newRow("pop-up's timer setting opener.location") << true;
}

void tst_NavigationGui::scriptNavigationToAnotherSite()
{
    QFETCH(bool, fromPopUp);
    const QString elsewhere = OtherSite + u"/?hostile=link&to=about%3Ablank"_qs;
    if (fromPopUp) {
        // A user's click opens the pop-up; the page's timers come later, without one.
        QVERIFY(show(hostilePage(u"opener"_qs, elsewhere)));
        QVERIFY(ClientFixture::clickElement(view(), u"open"_qs));
        YF_TRY_VERIFY(notes(elsewhere) >= 2);
    } else {
        QVERIFY(show(hostilePage(u"timer"_qs, elsewhere)));
        YF_TRY_VERIFY(notes(elsewhere) >= 2);
    }
    QCOMPARE(f.shell.opened, QStringList());
    QCOMPARE(view()->LocationURL().startsWith(ServiceBaseUrl()), true);
    QVERIFY(show(pageAddress(u"?ac=main")));
}

void tst_NavigationGui::mailtoCarriesNoAttachment()
{
    // A link the user clicks, in a frame of the page.
    const QString mailto =
        u"mailto:boss@example.invalid?subject=hi&attach=/etc/passwd&attachment=%2Fetc%2Fshadow"_qs;
    QVERIFY(
        show(hostilePage(u"frames"_qs, mailto,
                         u"&other="_qs + QString::fromLatin1(QUrl::toPercentEncoding(OtherSite)))));
    QVERIFY(clickInFrame(u"same"_qs));
    YF_TRY_COMPARE(f.shell.opened, QStringList{u"mailto:boss@example.invalid?subject=hi"_qs});
}

namespace {

QStringList loggedMessages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    loggedMessages << message;
}

} // namespace

void tst_NavigationGui::consoleTextCannotForgeLines()
{
    // What the page writes to its console goes to the log, which writes each message as a line.
    QVERIFY(show(pageAddress(u"?ac=main")));
    loggedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    (void)ClientFixture::evaluate(
        view(),
        u"console.error('x\\nyunfan-client: refused to open smb://FORGED\\x1b[2J\\u202e'), 'ok'"_qs);
    const auto forged = [] {
        for (const QString& message : std::as_const(loggedMessages)) {
            if (message.contains(u"FORGED"))
                return message;
        }
        return QString();
    };
    const bool logged = ClientFixture::waitFor([&] { return !forged().isEmpty(); });
    qInstallMessageHandler(previous);
    QVERIFY(logged);
    QCOMPARE(forged(), u"x\\nyunfan-client: refused to open smb://FORGED\\x1b[2J\\u{202e} (:1)"_qs);
}

void tst_NavigationGui::aboutConfigRefusedWithNote()
{
    QVERIFY(show(pageAddress(u"?ac=main")));
    view()->Navigate(u"about:config"_qs);
    YF_TRY_COMPARE(notes(u"about:config"_qs), 1);
    QCOMPARE(view()->LocationURL(), pageAddress(u"?ac=main"));
}

YF_GUI_TEST_MAIN(tst_NavigationGui)
#include "tst_navigation_gui.moc"
