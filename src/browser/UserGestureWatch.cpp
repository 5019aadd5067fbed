#include "browser/UserGestureWatch.h"

#include "browser/BrowserPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWebEngineView>

void UserGestureWatch::install()
{
    static QPointer<UserGestureWatch> installed;
    if (installed)
        return;
    installed = new UserGestureWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

bool UserGestureWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::TouchEnd:
        break;
    default:
        return false;
    }
    // The engine's widget inside the view has the input first.
    for (QObject* object = watched; object; object = object->parent()) {
        if (auto* view = qobject_cast<QWebEngineView*>(object)) {
            // A view held by a dialog of its page takes no input.
            if (auto* page = qobject_cast<BrowserPage*>(view->page()); page && view->isEnabled())
                page->noteUserGesture();
            break;
        }
    }
    return false;
}
