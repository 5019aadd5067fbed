/*
 * Asks a page's renderer to collect garbage after successful loads. It collects at once unless a
 * collection ran within IntervalMs, and again when the idle timer, restarted by each load, sees no
 * load for IdleMs. Loads at 0 and 1.5 s give collections at about 0, 1 and 2.5 s.
 */
#include "browser/PageCollector.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

PageCollector::PageCollector(QWebEnginePage* page) : QObject(page), m_page(page)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMs);
    connect(&m_idle, &QTimer::timeout, this, &PageCollector::collect);
    connect(page, &QWebEnginePage::loadFinished, this, &PageCollector::onLoadFinished);
}

void PageCollector::onLoadFinished(bool ok)
{
    if (!ok)
        return;
    m_idle.start();
    if (m_sinceLast.isValid() && m_sinceLast.elapsed() < IntervalMs)
        return;
    // Once the load's own events have run.
    QTimer::singleShot(0, this, &PageCollector::collect);
}

void PageCollector::collect()
{
    m_sinceLast.start();
    // In a world of its own.
    m_page->runJavaScript(u"if (typeof gc === 'function') gc();"_qs,
                          QWebEngineScript::ApplicationWorld);
}
