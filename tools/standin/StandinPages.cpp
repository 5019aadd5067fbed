#include "StandinPages.h"

#include <QList>

namespace {

struct Link
{
    const char16_t* query;
    const char16_t* title;
};

const QList<Link> navigation = {
    {u"ac=main", u"首页"},        {u"ac=import", u"短信发送"},   {u"ac=send", u"通讯录发送"},
    {u"ac=history", u"发送记录"}, {u"ac=card", u"通讯录管理"},   {u"info", u"账户信息"},
    {u"ac=frames", u"框架页面"},  {u"fun=login&from=main", u"登录页(带参数)"},
};

QByteArray html(const QString& title, const QString& body)
{
    return (u"<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
            u"<title>"_qs +
            title.toHtmlEscaped() +
            u"</title><style>"
            u"body{font-family:sans-serif;margin:0;font-size:13px}"
            u"nav{background:#1f6fc5;padding:6px}nav a{color:#fff;margin-right:10px}"
            u"main{padding:10px}.error{color:#c00}"
            u"</style></head><body>"_qs +
            body + u"</body></html>\n"_qs)
        .toUtf8();
}

} // namespace

namespace StandinPages {

QByteArray loginPage(const QString& error)
{
    const QString message =
        error.isEmpty() ? QString() : u"<p class=\"error\">"_qs + error.toHtmlEscaped() + u"</p>"_qs;
    return html(u"云帆讯达 - 登录"_qs,
                u"<main style=\"padding:8px\"><form method=\"post\" action=\"/?fun=login\">"
                u"<div style=\"font-weight:bold;margin-bottom:6px\">云帆讯达企业短信平台</div>"_qs +
                    message +
                    u"<label>用户名 <input name=\"user\" id=\"user\" autofocus size=\"14\"></label><br>"
                    u"<label>密　码 <input name=\"password\" id=\"password\" type=\"password\" "
                    u"size=\"14\"></label><br>"
                    u"<button id=\"login\" type=\"submit\" style=\"margin-top:6px\">登录</button>"
                    u"</form></main>"_qs);
}

QByteArray appPage(const QString& query, const QString& title, const QString& body)
{
    QString nav;
    for (const Link& link : navigation) {
        nav += u"<a href=\"/?"_qs + QString::fromUtf16(link.query).toHtmlEscaped() + u"\">"_qs +
               QString::fromUtf16(link.title) + u"</a>"_qs;
    }
    nav += u"<a id=\"logout\" href=\"/?fun=logout\">退出登录</a>"_qs;
    return html(title, u"<nav>"_qs + nav + u"</nav><main data-page=\""_qs + query.toHtmlEscaped() +
                           u"\"><h1>"_qs + title.toHtmlEscaped() + u"</h1>"_qs + body +
                           u"</main>"_qs);
}

QByteArray notFoundPage(const QString& query)
{
    return html(u"页面不存在"_qs,
                u"<main><h1>页面不存在</h1><p>"_qs + query.toHtmlEscaped() + u"</p></main>"_qs);
}

} // namespace StandinPages
