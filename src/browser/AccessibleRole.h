#pragma once

#include <QAccessible>

struct QMetaObject;

// Tells assistive technologies what the widgets of one of the client's classes are (a window, a
// status bar) where the toolkit cannot tell it from the class they derive from. The widgets keep
// everything else the toolkit offers of a widget: name, description, state, focus.
void setAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role);
