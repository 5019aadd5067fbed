/*
 * Builds each test page as a whole UTF-8 HTML document, picked in page() by the query's "hostile"
 * item and pointed at its "to" address. Values placed in markup pass through html() and values
 * placed in scripts through js(), so an address holding quotes or "</script>" stays inside its
 * attribute or string. Pages reach other pages through hostilePath: frames embeds link,
 * framerefresh embeds refresh, and opener opens openertimer.
 */
#include "HostilePages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

namespace {

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// A JavaScript string literal, safe inside a script element.
QString js(const QString& text)
{
    // Serialising a one-element JSON array yields an escaped, double-quoted string: a"b becomes
    // ["a\"b"], and mid(1, size - 2) strips the brackets, leaving "a\"b" with its quotes.
    QString literal =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    // "<\/" has the same value in JavaScript but keeps the HTML parser from ending the script
    // element at a "</script>" inside the string.
    return literal.replace(u"</"_qs, u"<\\/"_qs);
}

// The address is percent-encoded so its own & and = do not split into further query items; extra
// is appended raw and has to start with "&".
QString hostilePath(const QString& page, const QString& to, const QString& extra = {})
{
    return u"/?hostile="_qs + page + u"&to="_qs + QString::fromLatin1(QUrl::toPercentEncoding(to)) +
           extra;
}

QByteArray document(const QString& head, const QString& body)
{
    return (u"<!DOCTYPE html><html><head><meta charset=\"utf-8\">"_qs + head +
            u"</head><body style=\"margin:0\">"_qs + body + u"</body></html>"_qs)
        .toUtf8();
}

QByteArray link(const QString& to, const QString& name)
{
    // Inside a frame only, the script reports a press in the capture phase, before the link acts,
    // and checks every two animation frames for a first contentful paint before saying the frame
    // was drawn.
    const QString script = uR"JS(<script>
(function (name) {
    if (window === window.top)
        return;
    addEventListener('mousedown', function () { parent.postMessage('pressed:' + name, '*'); }, true);
    var frame = function () {
        requestAnimationFrame(function () {
            requestAnimationFrame(function () {
                if (performance.getEntriesByName('first-contentful-paint').length > 0)
                    parent.postMessage('drawn:' + name, '*');
                else
                    frame();
            });
        });
    };
    frame();
})(%1);
</script>)JS"_qs.arg(js(name));
    return document({}, u"<a id=\"link\" href=\"%1\" style=\"display:block;width:100vw;"
                        u"height:100vh;background:#ff0\">link</a>"_qs.arg(html(to)) +
                            script);
}

QByteArray frames(const QString& to, const QString& other)
{
    const QString frameStyle = u"width=\"160\" height=\"60\" style=\"border:0\""_qs;
    const QString body =
        u"<iframe id=\"same\" src=\"%1\" %3></iframe>"
        u"<iframe id=\"cross\" src=\"%2\" %3></iframe>"
        u"<iframe id=\"named\" name=\"named\" src=\"about:blank\" %3></iframe>"
        u"<p><a id=\"targeted\" target=\"named\" href=\"%4\">targeted</a></p>"
        u"<p><button id=\"setter\">setter</button></p>"
        u"<p><a id=\"sentinel\" href=\"http://sentinel.example.test/\">sentinel</a></p>"_qs.arg(
            html(hostilePath(u"link"_qs, to, u"&name=same"_qs)),
            html(other + hostilePath(u"link"_qs, to, u"&name=cross"_qs)), frameStyle, html(to));
    // A message "drawn:same" followed by "pressed:same" leaves yfFrames.same as "drawn pressed ".
    const QString script = uR"JS(<script>
window.yfFrames = {};
addEventListener('message', function (e) {
    var parts = String(e.data).split(':');
    window.yfFrames[parts[1]] = (window.yfFrames[parts[1]] || '') + parts[0] + ' ';
});
document.getElementById('setter').onclick = function () {
    document.getElementById('named').src = %1;
};
</script>)JS"_qs.arg(js(to));
    return document({}, body + script);
}

QByteArray refresh(const QString& to)
{
    return document(u"<meta http-equiv=\"refresh\" content=\"0; url=%1\">"_qs.arg(html(to)),
                    u"<p>refresh</p>"_qs);
}

QByteArray frameRefresh(const QString& to)
{
    return document({},
                    u"<iframe src=\"%1\"></iframe>"_qs.arg(html(hostilePath(u"refresh"_qs, to))));
}

QByteArray timer(const QString& to, const QString& target)
{
    return document({}, u"<p>timer</p><script>setInterval(function () { %1.location.href = %2; }, "
                        u"500);</script>"_qs.arg(target, js(to)));
}

QByteArray opener(const QString& to)
{
    // The address becomes a JavaScript literal first and is then HTML-escaped, because it sits
    // inside a double-quoted onclick attribute that the browser unescapes before running it.
    return document({}, u"<button id=\"open\" style=\"width:120px;height:40px\" "
                        u"onclick=\"window.open(%1)\">open</button>"_qs.arg(
                            html(js(hostilePath(u"openertimer"_qs, to)))));
}

} // namespace

std::optional<QByteArray> HostilePages::page(const QUrlQuery& query)
{
    const QString name = query.queryItemValue(u"hostile"_qs, QUrl::FullyDecoded);
    const QString to = query.queryItemValue(u"to"_qs, QUrl::FullyDecoded);
    if (name == u"link")
        return link(to, query.queryItemValue(u"name"_qs, QUrl::FullyDecoded));
    if (name == u"frames")
        return frames(to, query.queryItemValue(u"other"_qs, QUrl::FullyDecoded));
    if (name == u"refresh")
        return refresh(to);
    if (name == u"framerefresh")
        return frameRefresh(to);
    if (name == u"timer")
        return timer(to, u"window"_qs);
    if (name == u"openertimer")
        return timer(to, u"opener"_qs);
    if (name == u"opener")
        return opener(to);
    return std::nullopt;
}
