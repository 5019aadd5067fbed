#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Notes the user's own presses and keys on a view: a mouse button, a touch or a key pressed on
// it or on what the engine puts inside it. A page cannot make such an event: only the user's
// input reaches the view as one. Nothing is noted while the view takes no input.
class UserInputWatch : public QObject
{
    Q_OBJECT

public:
    explicit UserInputWatch(QWidget* view);

Q_SIGNALS:
    void userInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    QPointer<QWidget> m_view;
};
