#pragma once

#include <QUrl>

class QWidget;

namespace platform {
class Shell;
}

// Which addresses may leave the client, and which a client window may show. A page is never
// trusted: only web addresses of other sites and mail addresses are handed to the desktop, and
// everything else is refused, opened nowhere and written to standard error.
class UrlPolicy
{
public:
    // For the service whose web application the client's windows show, given by its base address.
    explicit UrlPolicy(const QUrl& service) : m_service(service) {}

    // An address of the service's own web application: http, the service's host and port.
    bool isServiceAddress(const QUrl& url) const;

    // What the desktop may open for the client: http and https to any host but the service's, and
    // mailto. Never a local file, a share, a script, inline data or a program's own scheme.
    bool mayOpenOutside(const QUrl& url) const { return !outsideAddress(url).isEmpty(); }

    // The address the desktop is given for url; empty when url may not leave. A mailto keeps
    // its recipients and its to, cc, bcc, subject and body fields, re-encoded: any other field
    // (attach=, attachment=, a header of the mail) is dropped, since mail programs have attached
    // the files such fields name.
    QUrl outsideAddress(const QUrl& url) const;

    // What a client window may show as its page: http and https, the engine's blank page, and a
    // blob made by the page shown (a page's export for download).
    static bool mayShowInWindow(const QUrl& url, const QUrl& shownPage);

    // Writes one line to standard error saying the address was refused, escaped (see ErrorLine).
    static void reportRefused(const QUrl& url);

    // Hands the address to the user's program for it when the rule allows, otherwise reports it.
    // Returns whether it was handed over.
    bool openOutside(platform::Shell& shell, QWidget* owner, const QUrl& url) const;

private:
    QUrl m_service;
};
