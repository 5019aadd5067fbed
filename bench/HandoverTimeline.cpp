/*
 * Records the first time each hand-over step happens, against a clock shared with the caller. It
 * does this by filtering every event of the application and recognising the windows it cares about
 * by type, and it finds event-loop stalls with a fast repeating timer. Steps are kept one slot per
 * Step and stay -1 until noted. note keeps only the first time, so repeated events do not move a
 * step, and reset clears the steps and pauses between hand-overs.
 */
#include "HandoverTimeline.h"

#include "browser/BrowserView.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWidget>
#include <QWindow>

HandoverTimeline::HandoverTimeline(const QElapsedTimer& clock) : m_clock(clock)
{
    reset();
    // Installed on the application, so it sees the events of every object, widgets and their
    // native QWindows alike.
    QCoreApplication::instance()->installEventFilter(this);
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(2);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        // A 2 ms timer firing more than 10 ms late means the loop was blocked: ticks at 100 and
        // 125 record the pause {100, 25}. While m_lastTick is still -1, a tick only sets it.
        if (m_lastTick >= 0 && now - m_lastTick > 10)
            m_pauses.append({m_lastTick, now - m_lastTick});
        m_lastTick = now;
    });
    m_tick.start();
}

HandoverTimeline::~HandoverTimeline()
{
    // The filter is removed here so that the application does not call into a destroyed object.
    QCoreApplication::instance()->removeEventFilter(this);
}

void HandoverTimeline::reset()
{
    std::fill(std::begin(m_at), std::end(m_at), -1);
    m_pauses.clear();
}

QList<std::pair<qint64, qint64>> HandoverTimeline::pauses(int count) const
{
    QList<std::pair<qint64, qint64>> longest = m_pauses;
    // Sorts a copy, so the recorded pauses keep their order by time; mid returns fewer than count
    // when fewer pauses exist.
    std::sort(longest.begin(), longest.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return longest.mid(0, count);
}

QString HandoverTimeline::name(Step step)
{
    switch (step) {
    case LoginDocumentComplete:
        return u"login window has the start page"_qs;
    case LoginHidden:
        return u"login window hidden"_qs;
    case MainConstructed:
        return u"main window being made"_qs;
    case MainShown:
        return u"main window shown"_qs;
    case MainExposed:
        return u"main window mapped"_qs;
    case ViewPainted:
        return u"main window's view painted"_qs;
    case MainLoadStarted:
        return u"main window's page started"_qs;
    case MainLoadFinished:
        return u"main window's page loaded"_qs;
    case LoginDestroyed:
        return u"login window destroyed"_qs;
    case StepCount:
        break;
    }
    return {};
}

void HandoverTimeline::note(Step step)
{
    if (m_at[step] < 0)
        m_at[step] = m_clock.elapsed();
}

bool HandoverTimeline::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // ChildAdded reaches the window while its constructor adds children, so only the first one
        // counts.
        if (auto* main = qobject_cast<MainWindow*>(watched); main && m_at[MainConstructed] < 0) {
            note(MainConstructed);
            // Its view exists once the constructor has run: watch its page from then on.
            QMetaObject::invokeMethod(
                this,
                [this, window = QPointer<MainWindow>(main)] {
                    // The QPointer drops the queued work if the window was destroyed before it
                    // ran.
                    if (!window || !window->browserView())
                        return;
                    QWebEnginePage* page = window->browserView()->page();
                    // A load already under way before the connections exist would otherwise never
                    // be noted as started.
                    if (page->isLoading())
                        note(MainLoadStarted);
                    connect(page, &QWebEnginePage::loadStarted, this,
                            [this] { note(MainLoadStarted); });
                    connect(page, &QWebEnginePage::loadFinished, this,
                            [this] { note(MainLoadFinished); });
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        if (auto* login = qobject_cast<LoginWindow*>(watched); login && m_at[LoginHidden] < 0) {
            note(LoginHidden);
            connect(login, &QObject::destroyed, this, [this] { note(LoginDestroyed); });
        }
        break;
    case QEvent::Show:
        if (qobject_cast<MainWindow*>(watched))
            note(MainShown);
        break;
    case QEvent::Expose:
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
            // Expose is sent to the native window; QWidget::find maps its id back to the widget
            // that owns it.
            if (auto* widget = QWidget::find(window->winId()); qobject_cast<MainWindow*>(widget))
                note(MainExposed);
        }
        break;
    case QEvent::Paint:
        // The engine's picture is drawn by a widget inside the view.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && m_at[MainShown] >= 0 && qobject_cast<BrowserView*>(widget->parentWidget()))
            note(ViewPainted);
        break;
    default:
        break;
    }
    // Returning false lets every event reach its receiver unchanged.
    return false;
}
