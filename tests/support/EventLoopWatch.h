#pragma once

#include <QAbstractEventDispatcher>
#include <QObject>

// Counts the rounds any event loop of the thread runs while the watch lives: the event
// dispatcher tells each round, whether it waits for events or not.
class EventLoopWatch
{
public:
    EventLoopWatch()
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &m_context,
                         [this] { ++m_rounds; });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &m_context,
                         [this] { ++m_rounds; });
    }

    int rounds() const { return m_rounds; }

private:
    QObject m_context;
    int m_rounds = 0;
};
