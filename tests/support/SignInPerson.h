#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class SignInDialog;

// What a sign-in question showed.
struct Question
{
    QString who;
    QString realm;
    bool refused = false;
    bool stopOffered = false;
    bool unencrypted = false;
    // Every label of the dialog showed its text as plain text.
    bool plainText = true;
};

// What the person does with a question: sign in with a user name and password, or cancel; and
// whether to stop the page's questions on the way.
struct Reply
{
    bool signIn = false;
    QString user;
    QString password;
    bool stop = false;
};

inline Reply signIn(const QString& user, const QString& password)
{
    return Reply{true, user, password, false};
}

inline Reply cancel(bool stop = false)
{
    return Reply{false, {}, {}, stop};
}

// Answers the sign-in questions as a person does, typing into the dialog's fields and pressing
// its buttons, in order of the replies given; a question beyond them is cancelled. The dialog
// runs an event loop of its own, in which the test's own waits cannot return: so the person
// acts from a timer.
class SignInPerson : public QObject
{
public:
    explicit SignInPerson(QList<Reply> replies);

    QList<Question> questions;

private:
    void look();
    void answer(SignInDialog* dialog);

    QList<Reply> m_replies;
    QTimer m_eyes;
    QList<QPointer<SignInDialog>> m_handled;
};
