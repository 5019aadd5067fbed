/*
 * Counts the user's presses, touches and non-repeating keys on a view, with one counter per view
 * kept as the view's direct child. The filter goes on the view and on each widget below it, and on
 * widgets added later through ChildAdded, so widgets the engine makes at any depth are covered.
 */
#include "browser/UserActivation.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

UserActivation* UserActivation::of(QWidget* view)
{
    // The lookup by type among direct children finds the record an earlier call made, so repeated
    // calls share one counter.
    if (auto* existing = view->findChild<UserActivation*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new UserActivation(view);
}

UserActivation::UserActivation(QWidget* view) : QObject(view)
{
    watch(view);
}

void UserActivation::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool UserActivation::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        ++m_count;
        break;
    case QEvent::KeyPress: {
        // A key held down repeats; a modifier alone does nothing in a page.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool modifierOnly = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
        if (!key->isAutoRepeat() && !modifierOnly)
            ++m_count;
        break;
    }
    default:
        break;
    }
    // Events always pass on; the filter only counts them.
    return QObject::eventFilter(watched, event);
}
