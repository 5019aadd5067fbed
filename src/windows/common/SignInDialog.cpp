/*
 * Builds the question shown when a server or proxy wants a user name and password, and hands back
 * what the user entered. The static ask creates the dialog over the page's window, runs it through
 * PageDialog::exec, and then reads answer() from it. If the dialog was destroyed during that run,
 * ask returns a default answer. Before the server's realm reaches a label, shownRealm reworks it
 * into one short printable line. After the answer is copied out, the two fields are emptied.
 */
#include "windows/common/SignInDialog.h"

#include "browser/PageDialog.h"
#include "windows/common/Product.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each text of the dialog goes through here, so every line wraps and carries an object name it can
// be found by.
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Whatever the server sends is text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString SignInDialog::shownRealm(const QString& realm)
{
    // The engine reads the realm's bytes as Latin-1; servers commonly send UTF-8.
    QString text = realm;
    const auto latin1 = [](QChar c) { return c.unicode() < 0x100; };
    const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    // Decoding is tried only when every character fits in a byte and at least one is above ASCII.
    // Plain ASCII reads the same either way, and a character above 0xFF shows the text was not
    // read byte by byte. For example, "Ã©" gives the bytes C3 A9, which decode to "é".
    if (std::all_of(text.cbegin(), text.cend(), latin1) &&
        !std::all_of(text.cbegin(), text.cend(), ascii)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(text.toLatin1());
        // Bytes that are not valid UTF-8 keep their Latin-1 reading; a lone 0xE9 stays "é".
        if (!utf8.hasError())
            text = decoded;
    }
    // No line breaks, no controls, nothing that turns the text's direction.
    QList<uint> shown;
    // Working on UCS-4 tests and counts a character outside the BMP as one, not as two surrogates.
    for (const uint c : text.toUcs4())
        shown.append(QChar::isPrint(c) ? c : uint(u' '));
    // With 80 allowed, head is 40 and tail is 39; a 100-character realm keeps its first 40, an
    // ellipsis and its last 39, so 80 in all.
    if (shown.size() > RealmShownChars) {
        const qsizetype head = RealmShownChars / 2;
        const qsizetype tail = RealmShownChars - head - 1;
        shown = shown.first(head) + QList<uint>{uint(u'…')} + shown.last(tail);
    }
    // simplified() merges the spaces that replaced controls and trims both ends, so a realm of
    // nothing but controls becomes empty and gets no label.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), shown.size())
        .simplified();
}

SignInDialog::SignInDialog(const SignInRequest& request, QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(u"SignInDialog"_qs);
    setWindowTitle(Product::applicationTitle());
    auto* layout = new QVBoxLayout(this);

    const QString who = request.proxy ? u"代理服务器 %1"_qs.arg(request.host) : request.host;
    layout->addWidget(plainLabel(u"%1 要求输入用户名和密码。"_qs.arg(who), u"who"_qs, this));
    const QString realm = shownRealm(request.realm);
    if (!realm.isEmpty())
        layout->addWidget(plainLabel(u"提示：%1"_qs.arg(realm), u"realm"_qs, this));
    if (request.refused)
        layout->addWidget(
            plainLabel(u"上次输入的用户名或密码未被接受，请重新输入。"_qs, u"refused"_qs, this));
    if (request.unencrypted)
        layout->addWidget(
            plainLabel(u"此连接未加密，密码将以明文发送。"_qs, u"unencrypted"_qs, this));

    auto* form = new QFormLayout;
    m_user->setObjectName(u"user"_qs);
    m_password->setObjectName(u"password"_qs);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(u"用户名(&U)："_qs, m_user);
    form->addRow(u"密码(&P)："_qs, m_password);
    layout->addLayout(form);

    // Without the offer m_stop stays null, and answer() checks for that.
    if (request.offerToStop) {
        m_stop = new QCheckBox(u"禁止此页再要求登录"_qs, this);
        m_stop->setObjectName(u"stop"_qs);
        layout->addWidget(m_stop);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"确定"_qs);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"取消"_qs);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_user->setFocus();
    setMinimumWidth(360);
}

SignInAnswer SignInDialog::answer() const
{
    SignInAnswer answer;
    answer.accepted = result() == Accepted;
    if (answer.accepted) {
        answer.user = m_user->text();
        answer.password = m_password->text();
    }
    // The check box is reported even when the dialog was cancelled.
    answer.stopAsking = m_stop && m_stop->isChecked();
    return answer;
}

SignInAnswer SignInDialog::ask(const SignInRequest& request)
{
    // QPointer turns null if the dialog is deleted while exec runs, for example together with its
    // parent.
    QPointer<SignInDialog> dialog = new SignInDialog(request, PageDialog::windowOf(request.page));
    const int result = PageDialog::exec(request.page, dialog);
    // A dialog dismissed, or gone with its window, was not answered.
    if (!dialog)
        return {};
    SignInAnswer answer = dialog->answer();
    // The return value of exec decides acceptance, and a cancel empties the credentials that
    // answer() may have copied.
    answer.accepted = result == Accepted;
    if (!answer.accepted) {
        answer.user.clear();
        answer.password.clear();
    }
    // The dialog goes later: it keeps nothing of what was typed meanwhile.
    dialog->m_user->clear();
    dialog->m_password->clear();
    return answer;
}
