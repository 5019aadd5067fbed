#pragma once

#include <QObject>

// Watches the user's own input to the client's pages. The engine does not tell its client which
// navigation a user started: a script's `location.href = …`, on a timer or not, comes as a
// clicked link, as a click on a link does. Input events, however, come only from the user (a
// page cannot make them), so a mouse button or key pressed on a page's view gives that page a
// gesture (BrowserPage::noteUserGesture), which serves one navigation that leaves the client and
// lets the page's next window.print() through.
class UserGestureWatch : public QObject
{
    Q_OBJECT

public:
    // Watches the application's input from now on, once per application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
