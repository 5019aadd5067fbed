/*
 * Imitates the web application over one QHttpServer route, "/", and picks each answer from the
 * decoded query string. The route first gives sendPartialDownload a chance to write raw bytes to
 * the socket. Otherwise handle builds a response, which goes out at once or m_delayMs later
 * through a timer. handle answers beacons, hostile pages, login, logout and the few pages that
 * need no session before it demands one. A session is the whole Cookie header value held in
 * m_sessions, added by newSession and removed by logout, by the expired frame and by
 * expireSessions.
 */
#include "StandinService.h"

#include "HostilePages.h"
#include "StandinDownloads.h"
#include "StandinPages.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Sessions are stored as "yfsid=<id>", the exact text the browser sends back in its Cookie header.
const QByteArray SessionCookie = "yfsid";
const QString StartQuery = QStringLiteral("ac=main");

// Both pointers refer to string literals, so the table needs no ownership.
struct PageInfo
{
    const char16_t* query;
    const char16_t* title;
};

// Every page of the web application the client's menu reaches, and a start page.
const PageInfo pages[] = {
    {u"ac=main", u"首页"},
    {u"ac=import", u"短信发送"},
    {u"ac=send", u"通讯录发送"},
    {u"ac=history", u"发送记录"},
    {u"ac=time", u"定时短信"},
    {u"ac=receive", u"短信互动"},
    {u"ac=state", u"短信状态"},
    {u"ac=card", u"通讯录管理"},
    {u"ac=card_io&fun=export", u"客户资料备份"},
    {u"info", u"账户信息"},
    {u"ac=pay", u"在线充值"},
    {u"ac=voucher", u"充值记录查询"},
    {u"ac=consume", u"消费记录查询"},
    {u"fun=edit", u"修改密码"},
    {u"ac=setting", u"系统设置"},
};

// "no-store" makes the browser ask again on every visit instead of showing a cached copy.
QHttpServerResponse
htmlResponse(QByteArray body,
             QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok)
{
    QHttpServerResponse response("text/html; charset=utf-8", body, status);
    response.setHeader("Cache-Control", "no-store");
    return response;
}

// A 302 to "/?" plus the query, so redirect("fun=login") sends the browser to "/?fun=login".
QHttpServerResponse redirect(const QString& query)
{
    QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
    response.setHeader("Location", "/?" + query.toUtf8());
    response.setHeader("Cache-Control", "no-store");
    return response;
}

// Four 32-bit random values in hex, joined together; leading zeros are dropped, so 0x00001a2b adds
// "1a2b" and the id is 4 to 32 characters long.
QByteArray newSessionId()
{
    QByteArray id;
    for (int i = 0; i < 4; ++i)
        id += QByteArray::number(QRandomGenerator::system()->generate(), 16);
    return id;
}

// The fixed queries are checked first, then unrulyPage, whose empty result means it has no page
// for the query; anything else gets the generic paragraph.
QString extraBody(const QString& query)
{
    if (query == u"ac=card_io&fun=export")
        return u"<p><a id=\"export\" href=\"/?ac=card_io&amp;fun=download\">导出客户资料</a></p>"_qs;
    if (query == u"ac=browser")
        return StandinPages::browserFeatures();
    if (query == u"ac=card")
        return StandinPages::addressBook();
    if (query == u"ac=popup")
        return u"<p>这是一个弹出窗口。</p><button id=\"close\" onclick=\"window.close()\">关闭</button>"_qs;
    if (const QString unruly = StandinPages::unrulyPage(query); !unruly.isEmpty())
        return unruly;
    // The frame loads "ac=expired_frame", which drops the session and sends only the frame to the
    // login page.
    if (query == u"ac=frames") {
        return u"<p>下面的框架里的会话已过期。</p>"
               u"<iframe id=\"inner\" src=\"/?ac=expired_frame\" width=\"400\" height=\"120\">"
               u"</iframe>"_qs;
    }
    return u"<p>此页面由演示服务提供。</p>"_qs;
}

} // namespace

StandinService::StandinService(QObject* parent)
    : QObject(parent), m_server(std::make_unique<QHttpServer>())
{
    m_clock.start();
    m_server->route(
        u"/"_qs, [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            // Partial downloads write straight to the socket and bypass the responder, so they are
            // never delayed.
            if (sendPartialDownload(request, responder.socket()))
                return;
            QHttpServerResponse response = handle(request);
            // A zero or negative delay answers at once.
            if (m_delayMs <= 0) {
                response.write(std::move(responder));
                return;
            }
            // A slow service: the answer goes out later, while the server keeps serving others.
            // The browser may have hung up by then, and its socket be gone.
            QPointer<QTcpSocket> socket = responder.socket();
            // The move-only response and responder are parked in shared storage that the timer's
            // lambda keeps alive until it fires.
            auto pending = std::make_shared<std::pair<QHttpServerResponse, QHttpServerResponder>>(
                std::move(response), std::move(responder));
            // With this service as context, the timer is dropped if the service is destroyed; a
            // browser that has hung up gets nothing, and the pair is released with the lambda.
            QTimer::singleShot(m_delayMs, this, [pending, socket] {
                if (socket && socket->state() == QAbstractSocket::ConnectedState)
                    pending->first.write(std::move(pending->second));
            });
        });
}

StandinService::~StandinService() = default;

bool StandinService::listen(const QHostAddress& address, quint16 port)
{
    // QHttpServer::listen returns the bound port, or 0 when it fails.
    return m_server->listen(address, port) != 0;
}

QHttpServerResponse StandinService::handle(const QHttpServerRequest& request)
{
    // The query is decoded before any comparison, so "beacon=ac%3Dmain" yields the page "ac=main".
    const QString query = request.url().query(QUrl::FullyDecoded);
    // Beacons are answered before logging, so they never show in requests(); 7 is the length of
    // "beacon=".
    if (query.startsWith(u"beacon=")) {
        const Beacon beacon{query.mid(7), m_clock.elapsed()};
        m_beacons.append(beacon);
        Q_EMIT beaconReceived(beacon.page, beacon.atMs);
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    }
    if (const auto hostile = HostilePages::page(QUrlQuery(request.url())))
        return htmlResponse(*hostile);
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    // For example "GET /?ac=import", or "GET /" for an empty query; every method other than POST
    // is logged as GET.
    m_requests.append((post ? u"POST /"_qs : u"GET /"_qs) +
                      (query.isEmpty() ? QString() : u'?' + query));

    // Extra parameters after "fun=login&" still reach the login page.
    if (query == u"fun=login" || query.startsWith(u"fun=login&"))
        return login(request);
    if (query == u"fun=logout")
        return logout(request);
    if (query.isEmpty())
        return redirect(u"fun=login"_qs);
    if (query == u"ac=elsewhere") {
        // On to another site of the service's choosing, one that does not answer.
        QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
        // This points at a different loopback address from the default one the service listens on.
        response.setHeader("Location", "http://127.0.0.2:8011/?ac=main");
        return response;
    }
    // Open to whoever has its own user name and password, with or without a session.
    if (query == u"ac=archive")
        return archive(request);
    // Asks nothing of the session: the same page on another address is another site's.
    if (query == u"ac=notify" || query == u"ac=notify&fun=ask")
        return htmlResponse(withScripts(
            StandinPages::appPage(query, u"桌面通知"_qs,
                                  StandinPages::notifications(query.endsWith(u"fun=ask"))),
            query));
    // Every query below this line needs a live session; without one the browser is redirected to
    // login, never refused.
    if (!hasSession(request))
        return redirect(u"fun=login"_qs);
    if (query == u"ac=nocontent") {
        // Nothing to show, and no type that would make it a download.
        QHttpServerResponse response(QHttpServerResponse::StatusCode::NoContent);
        response.clearHeader("Content-Type");
        return response;
    }
    if (query == u"ac=expired_frame") {
        // Dropping the session here also logs out the page around the frame for its later
        // requests.
        m_sessions.remove(request.value("Cookie"));
        return redirect(u"fun=login"_qs);
    }
    // A download from StandinDownloads takes precedence over the built-in backup below.
    if (auto download = StandinDownloads::answer(query))
        return std::move(*download);
    if (query == u"ac=card_io&fun=download") {
        // The UTF-8 byte-order mark comes first; Content-Disposition carries an ASCII filename
        // plus a percent-encoded UTF-8 filename*.
        QHttpServerResponse response(
            "text/csv; charset=utf-8",
            QByteArray("\xEF\xBB\xBF") +
                u"姓名,手机号码,分组\n张三,13800000001,客户\n"_qs.toUtf8());
        response.setHeader("Content-Disposition",
                           "attachment; filename=\"customers.csv\"; filename*=UTF-8''" +
                               QUrl::toPercentEncoding(u"客户资料.csv"_qs));
        return response;
    }
    // Any unknown query ends in page's 404.
    return page(query);
}

bool StandinService::sendPartialDownload(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString query = request.url().query(QUrl::FullyDecoded);
    const bool broken = query == u"ac=card_io&fun=broken";
    // Without a session this returns false, and handle then redirects the request to login.
    if (!(broken || query == u"ac=card_io&fun=stalled") || !hasSession(request))
        return false;
    m_requests.append(u"GET /?"_qs + query);
    // A large backup of which only the start is sent: then the service breaks the connection,
    // or sends nothing more until the browser hangs up.
    const QByteArray head = "HTTP/1.1 200 OK\r\n"
                            "Content-Type: text/csv; charset=utf-8\r\n"
                            "Content-Length: " +
                            QByteArray::number(PartialDownloadSize) +
                            "\r\n"
                            "Cache-Control: no-store\r\n"
                            "Content-Disposition: attachment; filename=\"customers.csv\"; "
                            "filename*=UTF-8''" +
                            QUrl::toPercentEncoding(u"客户资料.csv"_qs) + "\r\n\r\n";
    socket->write(head);
    socket->write(QByteArray(PartialDownloadSent, '1'));
    if (broken)
        socket->disconnectFromHost();
    return true;
}

QHttpServerResponse StandinService::login(const QHttpServerRequest& request)
{
    if (request.method() == QHttpServerRequest::Method::Post) {
        // QUrlQuery does not read '+' as a space, so form encoding is undone first; an encoded
        // "%2B" still decodes to '+'.
        const QUrlQuery form(QString::fromUtf8(request.body()).replace(u'+', u' '));
        if (form.queryItemValue(u"user"_qs, QUrl::FullyDecoded) == DemoUser &&
            form.queryItemValue(u"password"_qs, QUrl::FullyDecoded) == DemoPassword)
            return startSession();
        // A rejected password shows the login page again at exactly the login address.
        return htmlResponse(
            withScripts(StandinPages::loginPage(u"用户名或密码错误"_qs), u"fun=login"_qs));
    }
    // POST is handled above, so a wrong password still shows the error even while flapping.
    if (m_flapping) {
        // The login page, loaded at its own address, and at once on to the start page.
        QHttpServerResponse response = htmlResponse(withScripts(
            StandinPages::loginPage(QString()).replace(
                QByteArrayView("</body>"),
                QByteArrayView("<script>addEventListener('load', function () { setTimeout("
                               "function () { location.replace('/?ac=main'); }, 100); });"
                               "</script></body>")),
            u"fun=login"_qs));
        // Every GET of the login page opens yet another session, and m_sessions grows with each
        // round of the loop.
        response.addHeader("Set-Cookie", SessionCookie + '=' + newSession() + "; Path=/; HttpOnly");
        return response;
    }
    // A remembered login skips the form: a plain GET gets a cookie and a redirect to the start
    // page.
    if (m_rememberedLogin)
        return startSession();
    return htmlResponse(withScripts(StandinPages::loginPage(QString()), u"fun=login"_qs));
}

QByteArray StandinService::newSession()
{
    const QByteArray id = newSessionId();
    m_sessions.insert(SessionCookie + '=' + id);
    return id;
}

QHttpServerResponse StandinService::startSession()
{
    // The cookie is set on the same 302 that sends the browser to "ac=main".
    const QByteArray id = newSession();
    QHttpServerResponse response = redirect(StartQuery);
    response.addHeader("Set-Cookie", SessionCookie + '=' + id + "; Path=/; HttpOnly");
    return response;
}

QHttpServerResponse StandinService::logout(const QHttpServerRequest& request)
{
    // An unknown or missing Cookie header removes nothing; Max-Age=0 makes the browser delete the
    // cookie.
    m_sessions.remove(request.value("Cookie"));
    QHttpServerResponse response = redirect(u"fun=login"_qs);
    response.addHeader("Set-Cookie", SessionCookie + "=; Path=/; Max-Age=0");
    return response;
}

// Scripts go before every "</body>"; HTML without one comes back unchanged, and so does all HTML
// when no script applies.
QByteArray StandinService::withScripts(QByteArray html, const QString& query) const
{
    QByteArray scripts;
    // Tells the service when the page has loaded, so that load times can be taken from outside.
    if (m_beaconsEnabled) {
        scripts += "<script>addEventListener('load', function () { new Image().src = "
                   "'/?beacon=' + encodeURIComponent(location.search.substring(1)); });</script>";
    }
    // Only the start page sends the browser back, which closes the loop with the flapping login
    // page.
    if (m_flapping && query == u"ac=main")
        scripts += "<script>addEventListener('load', function () { setTimeout(function () { "
                   "location.replace('/?fun=login'); }, 100); });</script>";
    html.replace(QByteArrayView("</body>"), QByteArray(scripts + "</body>"));
    return html;
}

QHttpServerResponse StandinService::page(const QString& query)
{
    // The menu pages are searched first, then the pages the menu does not list; both use extraBody
    // for their content.
    for (const PageInfo& info : pages) {
        if (query == QStringView(info.query)) {
            return htmlResponse(withScripts(
                StandinPages::appPage(query, QString::fromUtf16(info.title), extraBody(query)),
                query));
        }
    }
    const std::pair<const char16_t*, const char16_t*> extraPages[] = {
        {u"ac=frames", u"框架页面"},     {u"ac=browser", u"浏览器功能"},
        {u"ac=popup", u"弹出窗口"},      {u"ac=print_timer", u"定时打印"},
        {u"ac=print_five", u"打印五次"}, {u"ac=alert_nocontent", u"提示后转向"}};
    for (const auto& [extra, title] : extraPages) {
        if (query == QStringView(extra))
            return htmlResponse(withScripts(
                StandinPages::appPage(query, QString::fromUtf16(title), extraBody(query)), query));
    }
    // A not-found page gets no scripts, so it never sends a beacon.
    return htmlResponse(StandinPages::notFoundPage(query),
                        QHttpServerResponse::StatusCode::NotFound);
}

QHttpServerResponse StandinService::archive(const QHttpServerRequest& request)
{
    // Base64 of "user:password" after "Basic ", compared as exact bytes, so a different scheme
    // case or spacing is refused.
    const QByteArray expected =
        "Basic " + (ArchiveUser + u':' + ArchivePassword).toUtf8().toBase64();
    if (request.value("Authorization") == expected)
        return htmlResponse(withScripts(
            StandinPages::appPage(u"ac=archive"_qs, u"档案区"_qs,
                                  u"<p id=\"archived\">已通过身份验证的档案区。</p>"_qs),
            u"ac=archive"_qs));
    // The realm goes out as UTF-8, as servers commonly send it.
    QByteArray realm = m_archiveRealm.toUtf8();
    // Backslashes are doubled before quotes are escaped, so the added backslashes are not doubled
    // again: a"b becomes a\"b.
    realm.replace('\\', "\\\\").replace('"', "\\\"");
    QHttpServerResponse response = htmlResponse(
        u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>需要授权</title></head>"
        u"<body><h1 id=\"refused\">401 需要授权</h1><p>请使用档案区的用户名和密码。</p>"
        u"</body></html>"_qs.toUtf8(),
        QHttpServerResponse::StatusCode::Unauthorized);
    // The charset parameter tells the browser the realm and credentials are in UTF-8.
    response.setHeader("WWW-Authenticate", "Basic realm=\"" + realm + "\", charset=\"UTF-8\"");
    return response;
}

// A request that also sends any other cookie, or the same one in another form, does not match and
// counts as having no session.
bool StandinService::hasSession(const QHttpServerRequest& request) const
{
    // The browser sends only our cookie to this host, so the header is the session key.
    return m_sessions.contains(request.value("Cookie"));
}
