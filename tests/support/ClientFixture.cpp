#include "ClientFixture.h"

#include "EventLoopWatch.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>
#include <optional>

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
    systemInfo = FakeSystemInfo();
    shell = FakeShell();
    boxTexts.clear();
    answer = QMessageBox::Ok;
    dialogs.reset();
    dialogs.boxes = [this](const QString&, const QString& text, QMessageBox::StandardButtons) {
        boxTexts.append(text);
        return answer;
    };
    m_client = std::make_unique<Client>([this] { ++ended; },
                                        ClientPlatform{memory, systemInfo, shell, dialogs});
    m_client->start();
}

void ClientFixture::stop()
{
    if (m_client) {
        // As main ends the program once its event loop has returned; what is left to the
        // destructors ends without an event loop.
        m_client->shutdown();
        const EventLoopWatch loops;
        m_client.reset();
        if (loops.rounds() > 0)
            QTest::qFail("an event loop ran while the client was destroyed", __FILE__, __LINE__);
    }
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
    // The page reports its completion a moment before the engine says it has stopped loading;
    // the engine's own bookkeeping of the load is over too when this returns. A document shown
    // already is asked whether it is complete: the view's address is the next document's as soon
    // as that one commits, long before it is complete, and the engine's loading state lags a
    // navigation that replaced another (both seen: a click then met a document still empty).
    struct Shown
    {
        bool pending = false;
        QString state;
    };
    const auto shown = std::make_shared<Shown>();
    QPointer<BrowserView> guard(view);
    bool arrived = false;
    const QString complete = address + u" complete"_qs;
    const auto done = [&] {
        if (!guard)
            return false;
        if (!arrived && !shown->pending) {
            shown->pending = true;
            guard->page()->runJavaScript(u"location.href + ' ' + document.readyState"_qs,
                                         [shown](const QVariant& value) {
                                             shown->state = value.toString();
                                             shown->pending = false;
                                         });
        }
        return (arrived || shown->state == complete) && !guard->page()->isLoading();
    };
    const auto connection =
        QObject::connect(view, &BrowserView::DocumentComplete, view,
                         [&](const QString& url) { arrived = arrived || url == address; });
    (void)waitFor([&] { return done() || !guard; });
    QObject::disconnect(connection);
    return done();
}

bool ClientFixture::clickElement(BrowserView* view, const QString& id, Qt::MouseButton button,
                                 PageAfterClick after)
{
    // The page notes the press it has on the element, and when a frame with the element has
    // been drawn after its first content (the engine takes presses only from then on).
    const QString watch = uR"JS((function (id) {
    var element = document.getElementById(id);
    if (!element)
        return 'missing';
    var state = window.yfClick = { drawn: false, pressed: false };
    document.addEventListener('mousedown', function (e) {
        if (element.contains(e.target))
            state.pressed = true;
    }, true);
    var frame = function () {
        requestAnimationFrame(function () {
            requestAnimationFrame(function () {
                if (performance.getEntriesByName('first-contentful-paint').length > 0)
                    state.drawn = true;
                else
                    frame();
            });
        });
    };
    frame();
    return 'watching';
})(%1))JS"_qs.arg(jsString(id));
    if (waitForPageAnswer(view, watch) != u"watching")
        return false;
    const QStringList xy =
        waitForPageAnswer(view, u"(function () { if (!window.yfClick.drawn) return '';"
                                u" var r = document.getElementById(%1).getBoundingClientRect();"
                                u" return Math.round(r.left + r.width / 2) + ',' +"
                                u" Math.round(r.top + r.height / 2); })()"_qs.arg(jsString(id)))
            .split(u',');
    if (xy.size() != 2)
        return false;
    const QPoint point(xy[0].toInt(), xy[1].toInt());
    QTest::mouseMove(view->focusProxy(), point);
    QTest::mouseClick(view->focusProxy(), button, {}, point);
    return after == PageAfterClick::Busy ||
           waitForPageAnswer(view, u"window.yfClick.pressed ? 'pressed' : ''"_qs) == u"pressed";
}

QString ClientFixture::evaluate(BrowserView* view, const QString& script)
{
    // The answer outlives this call when the page answers only after the time is up.
    const auto answer = std::make_shared<std::optional<QString>>();
    view->page()->runJavaScript(script,
                                [answer](const QVariant& value) { *answer = value.toString(); });
    (void)waitFor([&] { return answer->has_value(); });
    return answer->value_or(QString());
}

QString ClientFixture::waitForPageAnswer(BrowserView* view, const QString& script)
{
    // The answer outlives this call when the page answers only after the time is up.
    struct Answer
    {
        bool pending = false;
        QString text;
    };
    const auto answer = std::make_shared<Answer>();
    QPointer<QWebEnginePage> page = view->page();
    (void)waitFor([&] {
        if (page && !answer->pending) {
            answer->pending = true;
            page->runJavaScript(script, [answer](const QVariant& value) {
                answer->text = value.toString();
                answer->pending = false;
            });
        }
        return !answer->text.isEmpty() || !page;
    });
    return answer->text;
}

ClientFixture::DocumentSpy::DocumentSpy(BrowserView* view) : m_view(view)
{
    QObject::connect(view, &BrowserView::DocumentComplete, &m_context,
                     [this](const QString& url) { m_completed << url; });
}

bool ClientFixture::DocumentSpy::wait(const QString& address)
{
    return waitFor([&] { return m_completed.contains(address) || !m_view; });
}

bool ClientFixture::submitLogin(const QString& user, const QString& password)
{
    if (!waitFor([this] { return login() != nullptr; }))
        return false;
    BrowserView* view = login()->browserView();
    if (!waitForDocument(view, loginAddress()))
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

ClientFixture::StartPageWatch::StartPageWatch(ClientFixture& fixture) : m_fixture(fixture)
{
    // Connected after the login window's own handler: run once the hand-over has.
    QObject::connect(fixture.login()->browserView(), &BrowserView::DocumentComplete, &m_context,
                     [this] {
                         if (m_fixture.main() && !m_spy)
                             m_spy.emplace(m_fixture.main()->browserView());
                     });
}

bool ClientFixture::StartPageWatch::wait()
{
    return waitFor([this] { return m_spy.has_value(); }) && m_spy->wait(pageAddress(u"?ac=main")) &&
           waitFor([this] {
               return m_fixture.main() && !m_fixture.main()->browserView()->page()->isLoading();
           });
}

bool ClientFixture::logIn()
{
    if (!waitFor([this] { return login() != nullptr; }))
        return false;
    StartPageWatch startPage(*this);
    return submitLogin(StandinService::DemoUser, StandinService::DemoPassword) && startPage.wait();
}
