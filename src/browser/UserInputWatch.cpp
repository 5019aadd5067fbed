/*
 * Filters the view, its current widget children and any child added to the view later. It emits
 * userInput for each press, touch begun or key press while the view is enabled.
 */
#include "browser/UserInputWatch.h"

#include <QChildEvent>
#include <QWidget>

UserInputWatch::UserInputWatch(QWidget* view) : QObject(view), m_view(view)
{
    // The engine draws into a widget of its own inside the view, made anew with each renderer.
    watch(view);
    for (QObject* child : view->children())
        watch(child);
}

void UserInputWatch::watch(QObject* object)
{
    if (object->isWidgetType())
        object->installEventFilter(this);
}

bool UserInputWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Only direct children of the view are watched; a ChildAdded event from a child is
        // ignored.
        if (watched == m_view)
            watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
        if (m_view && m_view->isEnabled())
            Q_EMIT userInput();
        break;
    default:
        break;
    }
    return false;
}
