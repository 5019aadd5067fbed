#include "browser/UrlPolicy.h"

#include "browser/ErrorLine.h"
#include "platform/Shell.h"

#include <QHostAddress>
#include <QUrlQuery>
#include <array>

namespace {

bool isWebAddress(const QUrl& url)
{
    // QUrl keeps schemes and host names in lower case, whatever the page wrote.
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

// The host as the network sees it: "Host.example." and "host.example" are one host, as are the
// ways of writing one IP address.
QString canonicalHost(const QUrl& url)
{
    QString host = url.host(QUrl::FullyEncoded);
    while (host.endsWith(u'.'))
        host.chop(1);
    const QHostAddress address(host);
    return address.isNull() ? host : address.toString();
}

constexpr std::array<QStringView, 5> mailFields = {u"to", u"cc", u"bcc", u"subject", u"body"};

// Everything but letters, digits and "-._~" percent-encoded, plus what the part may keep.
QString strictlyEncoded(const QString& text, const QByteArray& kept = {})
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(kept));
}

QUrl reducedMailto(const QUrl& url)
{
    // "mailto://…" names no recipient: a mail program would read the rest as it likes.
    const QString recipients = url.path(QUrl::FullyDecoded);
    if (!url.authority().isEmpty() || recipients.trimmed().isEmpty())
        return {};
    QStringList fields;
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        const QString field = name.toLower();
        if (std::find(mailFields.begin(), mailFields.end(), field) != mailFields.end())
            fields << field + u'=' + strictlyEncoded(value);
    }
    QString address = u"mailto:"_qs + strictlyEncoded(recipients, "@,+");
    if (!fields.isEmpty())
        address += u'?' + fields.join(u'&');
    return QUrl(address, QUrl::StrictMode);
}

} // namespace

bool UrlPolicy::isServiceAddress(const QUrl& url) const
{
    return isWebAddress(url) && sameOrigin(url, m_service);
}

QUrl UrlPolicy::outsideAddress(const QUrl& url) const
{
    if (!url.isValid())
        return {};
    if (url.scheme() == u"mailto")
        return reducedMailto(url);
    if (isWebAddress(url) && canonicalHost(url) != canonicalHost(m_service))
        return url;
    return {};
}

bool UrlPolicy::mayShowInWindow(const QUrl& url, const QUrl& shownPage)
{
    if (isWebAddress(url))
        return true;
    if (url.scheme() == u"about")
        return url.path() == u"blank";
    if (url.scheme() == u"blob") {
        // "blob:http://host:port/<id>": the origin of the page that made it comes first.
        const QUrl origin(url.path());
        return isWebAddress(origin) && isWebAddress(shownPage) && sameOrigin(origin, shownPage);
    }
    return false;
}

void UrlPolicy::reportRefused(const QUrl& url)
{
    const QString address =
        url.isValid() ? QString::fromLatin1(url.toEncoded()) : url.errorString();
    ErrorLine::write(QString(u"refused to open "_qs + address));
}

bool UrlPolicy::openOutside(platform::Shell& shell, QWidget* owner, const QUrl& url) const
{
    const QUrl address = outsideAddress(url);
    if (address.isEmpty()) {
        reportRefused(url);
        return false;
    }
    shell.openDocument(owner, address.toString(QUrl::FullyEncoded));
    return true;
}
