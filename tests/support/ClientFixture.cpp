#include "ClientFixture.h"

#include "session/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PrintDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

std::unique_ptr<StandinService>& serviceInstance()
{
    static std::unique_ptr<StandinService> instance;
    return instance;
}

QString jsString(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\\', u"\\\\"_qs).replace(u'\'', u"\\'"_qs);
    return u'\'' + quoted + u'\'';
}

} // namespace

ClientFixture::ClientFixture() = default;

ClientFixture::~ClientFixture()
{
    stop();
    MessageBox::setHook({});
}

bool ClientFixture::startService()
{
    if (!serviceInstance()) {
        serviceInstance() = std::make_unique<StandinService>();
        if (!serviceInstance()->listen()) {
            serviceInstance().reset();
            return false;
        }
    }
    return true;
}

void ClientFixture::stopService()
{
    serviceInstance().reset();
}

StandinService& ClientFixture::service()
{
    return *serviceInstance();
}

void ClientFixture::start()
{
    stop();
    ended = 0;
    memory.trims = 0;
    registry = platform::MemoryRegistry();
    shell = FakeShell();
    boxTexts.clear();
    answer = QMessageBox::Ok;
    MessageBox::setHook([this](const QString&, const QString& text, QMessageBox::StandardButtons) {
        boxTexts.append(text);
        return answer;
    });
    MessageBox::setPromptHook({});
    FileDialog::setSaveHook({});
    FileDialog::setOpenHook({});
    PrintDialog::setHook({});
    m_client =
        std::make_unique<Client>([this] { ++ended; }, ClientPlatform{memory, registry, shell});
    m_client->start();
}

void ClientFixture::showRealMessageBoxes()
{
    MessageBox::setHook({});
}

void ClientFixture::stop()
{
    m_client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ClientFixture::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    // QTest's own waits sleep between rounds of events; the engine runs many small tasks on
    // this thread for every page, so a real event loop makes page loads many times faster.
    // Like QTest's waits: windows closed outside any event loop are destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    return done();
}

bool ClientFixture::waitForDocument(BrowserView* view, const QString& address)
{
    if (view->LocationURL() == address && !view->page()->isLoading())
        return true;
    QPointer<BrowserView> guard(view);
    bool arrived = false;
    const auto connection =
        QObject::connect(view, &BrowserView::DocumentComplete, view,
                         [&](const QString& url) { arrived = arrived || url == address; });
    (void)waitFor([&] { return arrived || !guard; });
    QObject::disconnect(connection);
    return arrived;
}

bool ClientFixture::submitLogin(const QString& user, const QString& password)
{
    if (!waitFor([this] { return login() != nullptr; }))
        return false;
    BrowserView* view = login()->WebBrowser1();
    if (!waitForDocument(view, LoginUrl()))
        return false;
    // The form may not be there yet when an earlier page was still showing: try until it is.
    const QString script = u"(function () { var user = document.getElementById('user');"
                           u" if (!user) return false; user.value = %1;"
                           u" document.getElementById('password').value = %2;"
                           u" document.forms[0].submit(); return true; })()"_qs.arg(
                               jsString(user), jsString(password));
    bool submitted = false;
    bool answered = true;
    QPointer<BrowserView> guard(view);
    return waitFor([&] {
               if (!guard)
                   return true;
               if (answered && !submitted) {
                   answered = false;
                   view->page()->runJavaScript(script, [&](const QVariant& result) {
                       submitted = result.toBool();
                       answered = true;
                   });
               }
               return submitted;
           }) &&
           submitted;
}

bool ClientFixture::logIn()
{
    if (!submitLogin(StandinService::DemoUser, StandinService::DemoPassword))
        return false;
    if (!waitFor([this] { return main() != nullptr; }))
        return false;
    return waitForDocument(main()->WebBrowser1(), PageAddress(u"?ac=main"));
}
