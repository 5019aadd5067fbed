/*
 * Keeps one process-wide table from a class name to an accessible role, and installs a factory
 * that, for a widget whose class name is in the table, builds a QAccessibleWidget with that role;
 * any other object gets nullptr, leaving it to the toolkit's other factories.
 */
#include "browser/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role>& rolesByClass()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* widgetWithRole(const QString& className, QObject* object)
{
    const auto found = rolesByClass().constFind(className);
    if (found == rolesByClass().cend() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *found);
}

} // namespace

void setAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role)
{
    rolesByClass().insert(QLatin1String(widgetClass.className()), role);
    QAccessible::installFactory(&widgetWithRole);
}
