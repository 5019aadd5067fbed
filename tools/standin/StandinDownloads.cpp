/*
 * Answers the download test queries: three exact queries get HTML pages wrapped by
 * StandinPages::appPage, and any query with ac=attachment gets a plain-text file whose
 * Content-Disposition header asks the browser to save it under a chosen name. A page query with
 * extra or reordered items is not matched as a page and falls through to the attachment check.
 */
#include "StandinDownloads.h"

#include "StandinPages.h"

#include <QUrl>
#include <QUrlQuery>

namespace StandinDownloads {

namespace {

QHttpServerResponse attachment(const QString& name, const QByteArray& content)
{
    QHttpServerResponse response("text/plain; charset=utf-8", content);
    // The filename* form with UTF-8'' and percent-encoding carries names beyond Latin-1, such as
    // the emoji and override names.
    response.setHeader("Content-Disposition",
                       "attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name));
    response.setHeader("Cache-Control", "no-store");
    return response;
}

QHttpServerResponse page(const QString& query, const QString& title, const QString& body)
{
    QHttpServerResponse response("text/html; charset=utf-8",
                                 StandinPages::appPage(query, title, body));
    response.setHeader("Cache-Control", "no-store");
    return response;
}

QString framesBody()
{
    QString body = u"<p>每个框架都开始一次下载：<a id=\"clicked\" "
                   u"href=\"/?ac=attachment&amp;fun=frame&amp;n=clicked\">点击下载</a></p>"_qs;
    for (int n = 1; n <= FrameCount; ++n) {
        body += u"<iframe width=\"20\" height=\"20\" "
                u"src=\"/?ac=attachment&amp;fun=frame&amp;n=%1\"></iframe>"_qs.arg(n);
    }
    return body;
}

// Frames that each start a download, one every 5 ms; nine in ten are taken away again, most
// soon (the time to go is the cube of a random fraction of 3 s): on any machine some downloads
// arrive before, while or after their frame goes. The title says when the last has gone.
QString churnBody()
{
    // Every tenth frame (made % 10 == 0, the first included) is kept, so of 400 frames 40 stay and
    // left starts at 360; the title changes when the 360th removal has run.
    return uR"(<script>
(function () {
    var made = 0;
    var left = %1 - Math.ceil(%1 / 10);
    var next = function () {
        var frame = document.createElement('iframe');
        frame.src = '/?ac=attachment&fun=frame&n=churn' + made;
        document.body.appendChild(frame);
        if (made % 10 !== 0) {
            setTimeout(function () {
                frame.remove();
                if (--left === 0)
                    document.title = 'churned';
            }, Math.pow(Math.random(), 3) * 3000);
        }
        if (++made < %1)
            setTimeout(next, 5);
    };
    next();
})();
</script>)"_qs.arg(ChurnFrameCount);
}

} // namespace

QString emojiName()
{
    // Each of these characters lies outside the Basic Multilingual Plane, taking two UTF-16 units
    // and four UTF-8 bytes, so the name's encoded length far exceeds its count of visible
    // characters.
    return u"a"_qs + u"😀"_qs.repeated(50) + u".txt"_qs;
}

QString overrideName()
{
    // U+202E reverses the display of the characters after it, so the shown name does not end the
    // way the real name, ending in ".desktop", does.
    return u"report\u202Efdp.desktop"_qs;
}

std::optional<QHttpServerResponse> answer(const QString& query)
{
    if (query == u"ac=downloads") {
        return page(query, u"下载名称"_qs,
                    u"<p><a id=\"emoji\" href=\"/?ac=attachment&amp;fun=emoji\">很长的表情名称</a> "
                    u"<a id=\"override\" href=\"/?ac=attachment&amp;fun=override\">"
                    u"隐藏扩展名的名称</a> "
                    u"<a id=\"frames\" href=\"/?ac=download_frames\">五十个框架</a></p>"_qs);
    }
    if (query == u"ac=download_churn")
        return page(query, u"框架来去"_qs, churnBody());
    if (query == u"ac=download_frames")
        return page(query, u"框架下载"_qs, framesBody());
    const QUrlQuery items(query);
    if (items.queryItemValue(u"ac"_qs) != u"attachment")
        return std::nullopt;
    const QString fun = items.queryItemValue(u"fun"_qs);
    if (fun == u"emoji")
        return attachment(emojiName(), "emoji\n");
    if (fun == u"override")
        return attachment(overrideName(), "[Desktop Entry]\n");
    if (fun == u"frame") {
        const QString n = items.queryItemValue(u"n"_qs);
        // n is used unchecked in both name and content: the frames page sends 1 to 50 and
        // "clicked", the churn page churn0 to churn399.
        return attachment(u"frame-%1.txt"_qs.arg(n), "frame " + n.toUtf8() + '\n');
    }
    return std::nullopt;
}

} // namespace StandinDownloads
