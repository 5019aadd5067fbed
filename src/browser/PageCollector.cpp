#include "browser/PageCollector.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

PageCollector::PageCollector(QWebEnginePage* page) : QObject(page), m_page(page)
{
    connect(page, &QWebEnginePage::loadFinished, this, &PageCollector::onLoadFinished);
}

void PageCollector::onLoadFinished(bool ok)
{
    if (!ok || (m_sinceLast.isValid() && m_sinceLast.elapsed() < IntervalMs))
        return;
    m_sinceLast.start();
    // In a world of its own, once the load's own events have run.
    QTimer::singleShot(0, this, [this] {
        m_page->runJavaScript(u"if (typeof gc === 'function') gc();"_qs,
                              QWebEngineScript::ApplicationWorld);
    });
}
