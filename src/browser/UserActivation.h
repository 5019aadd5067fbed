#pragma once

#include <QObject>

class QWidget;

// The user's own input on a view: a mouse button or a key pressed, a touch begun, in the view or
// in the widgets the engine puts inside it. What a page does by itself (scripts, timers, its own
// loads) is no input. Counted in one place per view, for the rules that need a user's action.
class UserActivation : public QObject
{
    Q_OBJECT

public:
    // The view's record, made when first asked for.
    static UserActivation* of(QWidget* view);

    // How many inputs the user has made on the view so far.
    quint64 count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UserActivation(QWidget* view);
    void watch(QObject* object);

    quint64 m_count = 0;
};
