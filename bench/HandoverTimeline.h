#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Notes, from outside the client, when each step of a login hand-over happens: the login
// window's completion of the start page and its hide, the main window's construction, show,
// mapping and first paint, and its page's load. Watches every object's events, so it changes
// nothing in the client.
class HandoverTimeline : public QObject
{
    Q_OBJECT

public:
    enum Step
    {
        LoginDocumentComplete,
        LoginHidden,
        MainConstructed,
        MainShown,
        MainExposed,
        ViewPainted,
        MainLoadStarted,
        MainLoadFinished,
        LoginDestroyed,
        StepCount
    };

    explicit HandoverTimeline(const QElapsedTimer& clock);
    ~HandoverTimeline() override;

    // Forgets the last hand-over's times.
    void reset();
    // The time of the step in the clock's ms, or -1 when it has not happened yet.
    qint64 at(Step step) const { return m_at[step]; }
    static QString name(Step step);
    // The longest pauses of the event loop since the reset, longest first: when each began (in
    // the clock's ms) and how long it lasted.
    QList<std::pair<qint64, qint64>> pauses(int count) const;

    // Notes the step now, unless it has happened already.
    void note(Step step);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QElapsedTimer& m_clock;
    qint64 m_at[StepCount];
    QTimer m_tick;
    qint64 m_lastTick = -1;
    QList<std::pair<qint64, qint64>> m_pauses;
};
