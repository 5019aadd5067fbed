#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWebEnginePage;

// Lets the script engine of a page's renderer collect the garbage of the pages left behind: once
// a page has finished loading, at most every few seconds, and once more when no other page has
// followed for a moment, while the user reads it. A window whose pages follow one another all day
// in the same renderer otherwise keeps that garbage, and its heap grows between the engine's own
// collections. Needs the engine started with --js-flags=--expose-gc; without it nothing happens.
// Pages see gc() as well: the script engine installs it in every script context of the process,
// the pages' own as well as the isolated one this collector runs in, and the engine offers no
// other way to have a renderer collect (no call of its own, no memory-pressure signal). Hiding it
// in the pages' contexts as they are made leaves it in a frame's first, empty document, which
// the frame's parent reaches before the frame's page has loaded. What a page can do with it is
// spend its own renderer's time, as it can by allocating.
class PageCollector : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 2000;
    static constexpr int IdleMs = 1000;

    explicit PageCollector(QWebEnginePage* page);

private:
    void onLoadFinished(bool ok);
    void collect();

    QWebEnginePage* m_page;
    QElapsedTimer m_sinceLast;
    QTimer m_idle;
};
