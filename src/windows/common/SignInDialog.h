#pragma once

#include "browser/SignIn.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks for the user name and password that a server or proxy wants before it answers a page:
// who asks (the host, or "代理服务器 host:port"), the server's realm as plain text, and whether
// the last attempt was refused. Over the page's window and modal to the page alone (see
// PageDialog). What the user types is handed to the engine and kept nowhere else.
class SignInDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the question for the request and waits for the answer; a dismissed dialog counts as
    // cancelled.
    static SignInAnswer ask(const SignInRequest& request);

    SignInDialog(const SignInRequest& request, QWidget* parent);

    SignInAnswer answer() const;

    // Longest realm shown, in characters; a longer one is cut in its middle.
    static constexpr int RealmShownChars = 80;
    // The realm as shown: on one line, printable characters only, cut when too long.
    static QString shownRealm(const QString& realm);

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_stop = nullptr;
};
