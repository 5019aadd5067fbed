/*
 * Plays a user at the sign-in dialog. A 10 ms timer looks for visible, exposed SignInDialog
 * windows not yet answered. It records what each one shows as a Question and answers it with the
 * next queued Reply, or cancels once the queue is empty. Dialog parts are found by the object
 * names of their child widgets, and typing and clicks go through QTest, so the dialog gets real
 * input events.
 */
#include "SignInPerson.h"

#include "windows/common/SignInDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

SignInPerson::SignInPerson(QList<Reply> replies) : m_replies(std::move(replies))
{
    connect(&m_eyes, &QTimer::timeout, this, &SignInPerson::look);
    m_eyes.start(10);
}

void SignInPerson::look()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<SignInDialog*>(widget);
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle() ||
            !dialog->windowHandle()->isExposed() || m_handled.contains(dialog))
            continue;
        m_handled.append(dialog);
        answer(dialog);
    }
    m_handled.removeAll(nullptr);
}

void SignInPerson::answer(SignInDialog* dialog)
{
    Question question;
    const auto text = [dialog](const QString& name) {
        const auto* label = dialog->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    };
    question.who = text(u"who"_qs);
    question.realm = text(u"realm"_qs);
    question.refused = dialog->findChild<QLabel*>(u"refused"_qs) != nullptr;
    question.unencrypted = dialog->findChild<QLabel*>(u"unencrypted"_qs) != nullptr;
    auto* stop = dialog->findChild<QCheckBox*>(u"stop"_qs);
    question.stopOffered = stop != nullptr;
    for (const QString& name : {u"who"_qs, u"realm"_qs, u"refused"_qs, u"unencrypted"_qs}) {
        // Any single rich-text label among those present makes plainText false.
        if (const auto* label = dialog->findChild<QLabel*>(name))
            question.plainText = question.plainText && label->textFormat() == Qt::PlainText;
    }
    questions.append(question);

    // When no replies are left, the dialog gets cancel().
    const Reply reply = m_replies.isEmpty() ? cancel() : m_replies.takeFirst();
    if (reply.signIn) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(u"user"_qs), reply.user);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(u"password"_qs), reply.password);
    }
    // Space toggles the check box the way a keypress would; when the box is not offered, the
    // reply's stop request is ignored.
    if (reply.stop && stop) {
        stop->setFocus();
        QTest::keyClick(stop, Qt::Key_Space);
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // Ok when signing in, otherwise Cancel.
    QTest::mouseClick(
        buttons->button(reply.signIn ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
        Qt::LeftButton);
}
