/*
 * Builds the overlay that says why a page failed. showLoadFailure and showProxySignInRequired
 * compose a title and a detail and pass them to showMessage, which fills two plain-text labels,
 * covers the parent and raises the panel. Outside text such as hosts and the engine's error text
 * goes through plainLine first, and reasonText turns an engine code or HTTP status into words.
 * Retry and Back only re-emit their clicks as signals, and Back stays hidden until
 * setBackAvailable(true).
 */
#include "browser/ErrorPanel.h"

#include "browser/AccessibleRole.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The engine's network error codes (Chromium's net errors) that people meet most.
enum NetError
{
    TimedOut = -7,
    NetworkChanged = -21,
    ConnectionClosed = -100,
    ConnectionReset = -101,
    ConnectionRefused = -102,
    ConnectionAborted = -103,
    ConnectionFailed = -104,
    NameNotResolved = -105,
    InternetDisconnected = -106,
    SslProtocolError = -107,
    AddressUnreachable = -109,
    ConnectionTimedOut = -118,
    NameResolutionFailed = -137,
    EmptyResponse = -324,
    FirstCertificateError = -299,
    LastCertificateError = -200,
};

// Longest outside text shown, in UTF-16 units; a longer one ends in "…".
constexpr qsizetype LongestOutsideText = 200;

// Matches the Arabic letter mark, the left-to-right and right-to-left marks, the embeddings and
// overrides U+202A–U+202E and the isolates U+2066–U+2069. plainLine drops each of these rather
// than replacing it.
bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString ErrorPanel::plainLine(const QString& outside)
{
    QString line;
    line.reserve(outside.size());
    for (const char32_t c : outside.toUcs4()) {
        if (isDirectionControl(c))
            continue;
        const QChar::Category category = QChar::category(c);
        // Controls and separators become a space rather than vanishing, so the words on either
        // side stay apart. Any other code point is kept, and fromUcs4 rebuilds the surrogate pair
        // of one above U+FFFF.
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            line += u' ';
        else
            line += QString::fromUcs4(&c, 1);
    }
    // A 250-unit line keeps units 0 to 198 and gains the ellipsis, 200 units in all. If unit 198
    // is a high surrogate, keeping it would split its pair, so the cut moves back one unit.
    if (line.size() > LongestOutsideText) {
        qsizetype cut = LongestOutsideText - 1;
        if (line.at(cut - 1).isHighSurrogate())
            --cut;
        line = line.left(cut) + u'…';
    }
    return line;
}

ErrorPanel::ErrorPanel(QWidget* parent)
    : QFrame(parent), m_title(new QLabel(this)), m_detail(new QLabel(this)),
      m_retry(new QPushButton(u"重试(&R)"_qs, this)),
      m_back(new QPushButton(u"返回上一页(&B)"_qs, this))
{
    setObjectName(u"ErrorPanel"_qs);
    setAccessibleRole(staticMetaObject, QAccessible::AlertMessage);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_retry->setObjectName(u"Retry"_qs);
    m_back->setObjectName(u"Back"_qs);
    m_back->hide();
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    for (QLabel* label : {m_title, m_detail}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_retry);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(m_retry, &QPushButton::clicked, this, &ErrorPanel::retryRequested);
    connect(m_back, &QPushButton::clicked, this, &ErrorPanel::backRequested);
    hide();
}

void ErrorPanel::showMessage(const QString& title, const QString& detail)
{
    m_title->setText(title);
    m_detail->setText(detail);
    setAccessibleName(title);
    setAccessibleDescription(detail);
    // Covers the whole of the parent as it stands at this call.
    setGeometry(parentWidget()->rect());
    raise();
    // A keyboard user in the page that failed goes on at Retry, and a screen reader says why.
    const QWidget* focused = QApplication::focusWidget();
    // This is tested before show(), so only a panel that is newly appearing takes the focus, and
    // only from a widget inside the parent. A panel already up, or focus elsewhere in the client,
    // is left alone.
    const bool hadPageFocus = !isVisible() && focused &&
                              (focused == parentWidget() || parentWidget()->isAncestorOf(focused));
    show();
    if (hadPageFocus)
        m_retry->setFocus();
}

void ErrorPanel::showLoadFailure(const QUrl& url, bool service, int errorCode, bool httpStatus,
                                 const QString& errorString)
{
    // A URL without a host, such as a local file, is named by its whole display form instead.
    const QString host = plainLine(url.host().isEmpty() ? url.toDisplayString() : url.host());
    // A server that answered, with an error, was reached.
    const QString title = httpStatus
                              ? u"%1 无法提供此页面"_qs.arg(service ? u"云帆讯达服务"_qs : host)
                          : service ? u"无法连接到云帆讯达服务"_qs
                                    : u"无法连接到 %1"_qs.arg(host);
    // For HTTP status 404, the title names the host as unable to serve the page. The detail then
    // reads the HTTP 404 sentence, the hint line and a code line carrying the same 404.
    QString detail = reasonText(errorCode, httpStatus);
    detail += service ? u"\n请检查网络连接后重试。程序每隔几秒会自动重试。"_qs
                      : u"\n请检查网络连接后重试，或返回上一页。"_qs;
    // errorCode is a negative engine error or an HTTP status, as httpStatus says. The engine's
    // text is also made one short line by plainLine.
    detail += u"\n（错误代码 %1：%2）"_qs.arg(errorCode).arg(plainLine(errorString));
    showMessage(title, detail);
}

void ErrorPanel::showProxySignInRequired()
{
    showMessage(u"代理服务器要求登录"_qs,
                u"此页面要经过的代理服务器要求输入用户名和密码，未登录时它不转发此页面。\n"
                u"请点“重试”后输入代理服务器的用户名和密码；如不知道，请询问网络管理员。"_qs);
}

void ErrorPanel::setBackAvailable(bool available)
{
    m_back->setVisible(available);
}

QString ErrorPanel::title() const
{
    return m_title->text();
}

QString ErrorPanel::detail() const
{
    return m_detail->text();
}

QString ErrorPanel::reasonText(int errorCode, bool httpStatus)
{
    if (httpStatus)
        return u"服务器无法提供此页面（HTTP %1）。"_qs.arg(errorCode);
    // Any code from -299 to -200, for example -202, gives the certificate text. A code with no
    // case below, for example -3, gives the general line.
    if (errorCode >= FirstCertificateError && errorCode <= LastCertificateError)
        return u"网站的安全证书有问题，连接不安全。"_qs;
    switch (errorCode) {
    case ConnectionRefused:
        return u"服务器拒绝了连接。"_qs;
    case NameNotResolved:
    case NameResolutionFailed:
        return u"找不到服务器：域名无法解析。"_qs;
    case TimedOut:
    case ConnectionTimedOut:
        return u"连接超时：服务器没有响应。"_qs;
    case ConnectionReset:
    case ConnectionClosed:
    case ConnectionAborted:
    case EmptyResponse:
        return u"连接被中断：服务器关闭了连接。"_qs;
    case InternetDisconnected:
    case AddressUnreachable:
    case NetworkChanged:
        return u"未连接到网络。"_qs;
    case SslProtocolError:
        return u"安全连接失败。"_qs;
    case ConnectionFailed:
        return u"无法建立连接。"_qs;
    default:
        return u"无法打开此页面。"_qs;
    }
}
