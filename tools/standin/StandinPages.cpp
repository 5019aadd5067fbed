#include "StandinPages.h"

#include <QList>

namespace {

// Both point at UTF-16 string literals, which last for the whole program, so the list owns no
// strings.
struct Link
{
    const char16_t* query;
    const char16_t* title;
};

// Each entry becomes a "/?<query>" link in the navigation bar, in this order; "info" is a bare
// item with no value.
const QList<Link> navigation = {
    {u"ac=main", u"首页"},
    {u"ac=import", u"短信发送"},
    {u"ac=send", u"通讯录发送"},
    {u"ac=history", u"发送记录"},
    {u"ac=card", u"通讯录管理"},
    {u"info", u"账户信息"},
    {u"ac=frames", u"框架页面"},
    {u"ac=browser", u"浏览器功能"},
    {u"fun=login&from=main", u"登录页(带参数)"},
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
    // An empty error adds no paragraph; any other error is escaped and shown in the red error
    // class.
    const QString message = error.isEmpty()
                                ? QString()
                                : u"<p class=\"error\">"_qs + error.toHtmlEscaped() + u"</p>"_qs;
    // The form posts user and password to "/?fun=login"; the forgot link only goes to an empty
    // fragment of the same page.
    return html(
        u"云帆讯达 - 登录"_qs,
        u"<main style=\"padding:8px\"><form method=\"post\" action=\"/?fun=login\">"
        u"<div style=\"font-weight:bold;margin-bottom:6px\">云帆讯达企业短信平台</div>"_qs +
            message +
            u"<label>用户名 <input name=\"user\" id=\"user\" autofocus size=\"14\"></label><br>"
            u"<label>密　码 <input name=\"password\" id=\"password\" type=\"password\" "
            u"size=\"14\"></label><br>"
            u"<button id=\"login\" type=\"submit\" style=\"margin-top:6px\">登录</button> "
            u"<a id=\"forgot\" href=\"#\">忘记密码</a>"
            u"</form></main>"_qs);
}

QByteArray appPage(const QString& query, const QString& title, const QString& body)
{
    QString nav;
    for (const Link& link : navigation) {
        // Only the query is escaped; the titles are fixed literals inserted as they stand.
        nav += u"<a href=\"/?"_qs + QString::fromUtf16(link.query).toHtmlEscaped() + u"\">"_qs +
               QString::fromUtf16(link.title) + u"</a>"_qs;
    }
    nav += u"<a id=\"logout\" href=\"/?fun=logout\">退出登录</a>"_qs;
    // The main element records the escaped query in data-page, so the loaded page can be read off
    // the DOM, and the heading repeats the title.
    return html(title, u"<nav>"_qs + nav + u"</nav><main data-page=\""_qs + query.toHtmlEscaped() +
                           u"\"><h1>"_qs + title.toHtmlEscaped() + u"</h1>"_qs + body +
                           u"</main>"_qs);
}

QByteArray notFoundPage(const QString& query)
{
    // The requested query is echoed escaped, so markup in it shows as text.
    return html(u"页面不存在"_qs,
                u"<main><h1>页面不存在</h1><p>"_qs + query.toHtmlEscaped() + u"</p></main>"_qs);
}

} // namespace StandinPages

QString StandinPages::addressBook()
{
    QString rows;
    // For i = 7 the row reads 联系人007 and 13800000007. Every 16th contact gets VIP (15 in all) and
    // those with i % 20 == 5 get vip (5, 25, …, 12 in all); the two never meet because the second
    // holds only for odd i. Every 10th contact is 重要客户 (24). After %1 and %2 are filled, the
    // two-string arg fills %3 and %4.
    for (int i = 1; i <= 240; ++i) {
        const QString note = i % 16 == 0 ? u"VIP"_qs : i % 20 == 5 ? u"vip"_qs : QString();
        rows += u"<tr><td>联系人%1</td><td>1380000%2</td><td>%3</td><td>%4</td></tr>"_qs
                    .arg(i, 3, 10, QChar(u'0'))
                    .arg(i, 4, 10, QChar(u'0'))
                    .arg(i % 10 == 0 ? u"重要客户"_qs : u"普通客户"_qs, note);
    }
    return u"<p>共 240 位联系人。</p><table id=\"contacts\" border=\"1\" cellpadding=\"3\">"
           u"<tr><th>姓名</th><th>手机号码</th><th>分组</th><th>备注</th></tr>"_qs +
           rows + u"</table>"_qs;
}

QString StandinPages::browserFeatures()
{
    // Ticking the checkbox sets a beforeunload handler and unticking clears it, while typing in
    // the draft sets one that nothing on the page clears. flood opens 100 alerts in a row, and
    // floodConfirm repeats its confirm until it is accepted.
    return uR"HTML(
<p><a id="popup" href="/?ac=import" target="_blank">在新窗口打开短信发送</a>
   <button id="open" onclick="window.open('/?ac=popup', 'yfpopup', 'width=420,height=300')">弹出窗口</button>
   <a id="external" href="http://www.lanyue.cn/" target="_blank">澜岳科技网站</a></p>
<p><button id="confirm" onclick="document.getElementById('answer').textContent =
      confirm('确定要删除这些号码吗？') ? '已删除' : '已取消'">删除号码</button>
   <button id="alert" onclick="alert('短信已提交')">提交</button>
   <button id="prompt" onclick="document.getElementById('answer').textContent =
      prompt('请输入分组名称', '客户') || '未输入'">新建分组</button>
   <span id="answer"></span></p>
<p><label><input type="checkbox" id="unsaved" onchange="window.onbeforeunload =
      this.checked ? function (e) { e.preventDefault(); e.returnValue = ''; } : null">
   有未保存的内容（离开页面时询问）</label></p>
<p>短信草稿：<textarea id="draft" rows="2" cols="30" oninput="window.onbeforeunload =
      function (e) { e.preventDefault(); e.returnValue = ''; }"></textarea></p>
<p><button id="flood" onclick="for (var i = 1; i <= 100; ++i) alert('第 ' + i + ' 个提示')">连续弹出提示</button>
   <button id="floodConfirm" onclick="while (!confirm('请点“确定”继续')) {}">反复确认</button></p>
<p>导入通讯录：<input type="file" id="upload" multiple accept=".csv,.txt"
      onchange="document.getElementById('files').textContent =
      Array.from(this.files).map(function (f) { return f.name; }).join(',')">
   <span id="files"></span></p>
<p><a id="export" href="/?ac=card_io&amp;fun=download">下载客户资料</a>
   <button id="blob" onclick="var a = document.createElement('a');
      a.href = window.URL.createObjectURL(new Blob(['号码,内容\n13800000001,您好\n'], {type: 'text/csv'}));
      a.download = '发送记录.csv'; document.body.appendChild(a); a.click();">导出发送记录</button>
   <button id="print" onclick="window.print()">打印</button></p>
<p>下载到一半：<a id="broken" href="/?ac=card_io&amp;fun=broken">服务断开连接</a>
   <a id="stalled" href="/?ac=card_io&amp;fun=stalled">服务不再发送（请取消）</a></p>
<p><a id="notifications" href="/?ac=notify">桌面通知</a></p>
<p>需要另行登录（HTTP 身份验证，用户名 archive，密码 dangan2853）：
   <a id="archive" href="/?ac=archive">档案区</a></p>
<p>其他网站在用户的浏览器中打开：<a id="other-site" href="http://www.lanyue.cn/">澜岳科技网站</a>
   <a id="mail" href="mailto:service@lanyue.cn">发邮件</a></p>
<p>客户端拒绝打开的地址（什么也不打开，只在标准错误输出中记录）：
   <a href="file:///usr/bin/xterm">file:</a>
   <a href="smb://fileserver/share">smb:</a>
   <a href="ftp://ftp.lanyue.cn/">ftp:</a>
   <a href="javascript:alert('javascript:')">javascript:</a>
   <a href="data:text/html,%E6%95%B0%E6%8D%AE">data:</a>
   <a href="ms-settings:display">ms-settings:</a>
   <a href="foo:bar">foo:</a>
   <a href="file:///usr/bin/xterm" target="_blank">file:（新窗口）</a>
   <a href="smb://fileserver/share" target="_blank">smb:（新窗口）</a>
   <button onclick="window.open('foo:bar')">window.open('foo:bar')</button></p>
)HTML"_qs;
}

QString StandinPages::notifications(bool ask)
{
    // The permission result arrives asynchronously in then(), and a notification is created only
    // when it is "granted"; the page keeps the last one in window.yfNotice so the close button can
    // reach it.
    return uR"HTML(
<p>有新的回复时，页面在桌面上显示通知。</p>
<p><button id="notify" onclick="yfNotify()">显示通知</button>
   <button id="close" onclick="if (window.yfNotice) window.yfNotice.close()">关闭通知</button>
   <button id="open" onclick="window.open('/?ac=notify', 'yfnotify', 'width=480,height=320')">在新窗口打开</button></p>
<p>通知权限：<span id="permission"></span> <span id="shown"></span> <span id="clicked"></span>
   <span id="closed"></span></p>
<p>框架：<span id="frames"></span></p>
<script>
function yfMark(id, text) { document.getElementById(id).textContent = text; }
function yfNotify() {
    Notification.requestPermission().then(function (permission) {
        yfMark('permission', permission);
        if (window !== window.top)
            window.top.postMessage('notify:' + permission, '*');
        if (permission !== 'granted')
            return;
        var notice = new Notification('新回复', { body: '张三：收到，谢谢' });
        notice.onshow = function () { yfMark('shown', '通知已显示'); };
        notice.onclick = function () { yfMark('clicked', '已点击通知'); };
        notice.onclose = function () { yfMark('closed', '通知已关闭'); };
        window.yfNotice = notice;
    });
}
addEventListener('message', function (e) { yfMark('frames', String(e.data)); });
)HTML"_qs + (ask ? u"yfNotify();\n"_qs : QString()) +
           u"</script>\n"_qs;
}

QString StandinPages::unrulyPage(const QString& query)
{
    // Each counts in the title what it has tried, so that one can tell it kept trying.
    if (query == u"ac=print_timer")
        return uR"HTML(<p id="note">这个页面每隔一会儿就要求打印。</p>
<script>var tries = 0; setInterval(function () { document.title = '打印 ' + (++tries);
    window.print(); }, 200);</script>)HTML"_qs;
    if (query == u"ac=print_five")
        return uR"HTML(<p><button id="printFive" onclick="for (var i = 0; i < 5; ++i) window.print();
    window.clicks = (window.clicks || 0) + 1; document.title = '已打印 ' + window.clicks;">打印五次</button></p>)HTML"_qs;
    if (query == u"ac=alert_nocontent")
        return uR"HTML(<p>这个页面每隔一会儿提示一次，再转到一个没有内容的地址（服务回答 204）。</p>
<script>var tries = 0; setInterval(function () { document.title = '提示 ' + (++tries);
    alert('第 ' + tries + ' 次提示'); location.href = '/?ac=nocontent'; }, 200);</script>)HTML"_qs;
    // An empty string for any other query tells the caller that no unruly page matched.
    return {};
}
