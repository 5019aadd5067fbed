#include "browser/UrlPolicy.h"

#include "platform/Shell.h"

#include <cstdio>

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

} // namespace

bool UrlPolicy::isServiceAddress(const QUrl& url) const
{
    return isWebAddress(url) && sameOrigin(url, m_service);
}

bool UrlPolicy::mayOpenOutside(const QUrl& url) const
{
    if (!url.isValid())
        return false;
    if (url.scheme() == u"mailto")
        return !url.path().isEmpty();
    return isWebAddress(url) && url.host() != m_service.host();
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
    const QByteArray address = url.isValid() ? url.toEncoded() : url.errorString().toUtf8();
    std::fprintf(stderr, "yunfan-client: refused to open %s\n", address.constData());
    std::fflush(stderr);
}

bool UrlPolicy::openOutside(platform::Shell& shell, QWidget* owner, const QUrl& url) const
{
    if (!mayOpenOutside(url)) {
        reportRefused(url);
        return false;
    }
    shell.openDocument(owner, url.toString(QUrl::FullyEncoded));
    return true;
}
