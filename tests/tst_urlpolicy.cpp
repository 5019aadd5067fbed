/*
 * Checks the client's address rule, UrlPolicy, built on the service's base address. The tests
 * cover which addresses count as the service, which the shell may open outside the client, and
 * which a window may show. They also cover how a mailto is cut down before opening and that
 * ErrorLine::escaped yields a single line. Fixed tables cover chosen cases. property() checks five
 * properties over a fixed corpus and over addresses that randomAddress builds from a
 * property::Run. On the first failure it reports the run and fails with its seed.
 */
#include "FakeShell.h"
#include "PropertyRun.h"
#include "browser/ErrorLine.h"
#include "browser/UrlPolicy.h"
#include "session/ServiceAddress.h"

#include <QHostAddress>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// The rule for the service this build talks to.
UrlPolicy policy()
{
    // Built afresh on each call from ServiceBaseUrl, so every check uses the service address this
    // build is set to.
    return UrlPolicy(QUrl(ServiceBaseUrl()));
}

} // namespace

// The one rule for what leaves the client and what a client window may show.
class tst_UrlPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void onlyAllowedAddressesReachTheShell();
    void mailtoReduced_data();
    void mailtoReduced();
    void noteIsOneLine();

    // Properties over generated addresses (see PropertyRun), and the same over a fixed corpus.
    void property_data();
    void property();
};

// Each row gives an address and three expected answers: whether it is the service, whether it may
// be opened outside, and whether a window showing the service's browser page may show it.
void tst_UrlPolicy::rule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<bool>("inWindow");

    const QString service = ServiceBaseUrl();
    const QString host = QUrl(service).host();
    QTest::newRow("the service's page") << pageAddress(u"?ac=import") << true << false << true;
    // Scheme and host compare without regard to case, so the capital form still counts as the
    // service.
    QTest::newRow("the service's host in capitals")
        << u"HTTP://"_qs + host.toUpper() + u":8011/?ac=main"_qs << true << false << true;
    // The same host with another port or scheme is not the service, though a window may still show
    // it.
    QTest::newRow("the service's host, another port")
        << u"http://"_qs + host + u":9000/"_qs << false << false << true;
    QTest::newRow("the service's host over https")
        << u"https://"_qs + host + u":8011/"_qs << false << false << true;
    QTest::newRow("other host, http") << u"http://www.lanyue.cn/"_qs << false << true << true;
    QTest::newRow("other host, https")
        << u"https://pay.example.test/order?id=1"_qs << false << true << true;
    QTest::newRow("HTTPS: in capitals") << u"HTTPS://pay.example.test/"_qs << false << true << true;
    QTest::newRow("look-alike host")
        << u"http://"_qs + host + u".example.test:8011/"_qs << false << true << true;
    // The service's host and port here sit before '@', so the real host is the other name and the
    // address counts as outside.
    QTest::newRow("look-alike user part")
        << u"http://"_qs + host + u":8011@evil.example.test/"_qs << false << true << true;
    QTest::newRow("mailto") << u"mailto:service@lanyue.cn"_qs << false << true << false;
    // A mailto without a recipient is neither opened outside nor shown.
    QTest::newRow("empty mailto") << u"mailto:"_qs << false << false << false;
    QTest::newRow("file: executable") << u"file:///usr/bin/xterm"_qs << false << false << false;
    QTest::newRow("file: share") << u"file://server/share/setup.exe"_qs << false << false << false;
    QTest::newRow("smb:") << u"smb://fileserver/share"_qs << false << false << false;
    QTest::newRow("ftp:") << u"ftp://ftp.lanyue.cn/"_qs << false << false << false;
    QTest::newRow("javascript:") << u"javascript:alert(1)"_qs << false << false << false;
    QTest::newRow("data:") << u"data:text/html,<script>alert(1)</script>"_qs << false << false
                           << false;
    QTest::newRow("blob of another origin")
        << u"blob:http://evil.example.test/0b5e4a3c"_qs << false << false << false;
    QTest::newRow("custom scheme") << u"ms-settings:display"_qs << false << false << false;
    QTest::newRow("custom scheme, no path") << u"foo:bar"_qs << false << false << false;
    QTest::newRow("web address without host")
        << u"http:///etc/passwd"_qs << false << false << false;
    QTest::newRow("unparsable") << u"http://exa mple.test:99999/"_qs << false << false << false;
    QTest::newRow("empty") << QString() << false << false << false;
    QTest::newRow("about:blank") << u"about:blank"_qs << false << false << true;
    QTest::newRow("about:settings") << u"about:settings"_qs << false << false << false;
    QTest::newRow("chrome:") << u"chrome://settings/"_qs << false << false << false;
}

void tst_UrlPolicy::rule()
{
    QFETCH(QString, address);
    QFETCH(bool, service);
    QFETCH(bool, outside);
    QFETCH(bool, inWindow);
    const QUrl url(address);
    // isServiceAddress and mayOpenOutside are asked of a policy; mayShowInWindow is static and
    // takes the page now shown as its second argument.
    QCOMPARE(policy().isServiceAddress(url), service);
    QCOMPARE(policy().mayOpenOutside(url), outside);
    QCOMPARE(UrlPolicy::mayShowInWindow(url, QUrl(pageAddress(u"?ac=browser"))), inWindow);
}

void tst_UrlPolicy::onlyAllowedAddressesReachTheShell()
{
    FakeShell shell;
    // A page's own blob is for its downloads, never for the desktop.
    const QUrl ownBlob(u"blob:"_qs + ServiceBaseUrl() + u"5c1e"_qs);
    QVERIFY(UrlPolicy::mayShowInWindow(ownBlob, QUrl(pageAddress(u"?ac=browser"))));
    QVERIFY(!UrlPolicy::mayShowInWindow(ownBlob, QUrl(u"http://other.example.test/"_qs)));
    QVERIFY(!policy().openOutside(shell, nullptr, ownBlob));
    QVERIFY(!policy().openOutside(shell, nullptr, QUrl(u"smb://fileserver/share"_qs)));
    // The shell gets the address with scheme and host in lower case and the space percent-encoded.
    QVERIFY(policy().openOutside(shell, nullptr, QUrl(u"HTTPS://Pay.Example.test/a b"_qs)));
    QCOMPARE(shell.opened, QStringList{u"https://pay.example.test/a%20b"_qs});
}

void tst_UrlPolicy::mailtoReduced_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("plain") << u"mailto:service@lanyue.cn"_qs << u"mailto:service@lanyue.cn"_qs;
    // Recipients and the five known fields are kept; '@' in field values comes out as %40, and
    // already-encoded values stay as they were.
    QTest::newRow("every field kept")
        << u"mailto:a@example.test,b@example.test?to=c@example.test&cc=d@example.test&"
           u"bcc=e@example.test&subject=%E4%BD%A0%E5%A5%BD&body=line%0D%0Aline"_qs
        << u"mailto:a@example.test,b@example.test?to=c%40example.test&cc=d%40example.test&"
           u"bcc=e%40example.test&subject=%E4%BD%A0%E5%A5%BD&body=line%0D%0Aline"_qs;
    QTest::newRow("attachments dropped")
        << u"mailto:boss@example.invalid?subject=hi&attach=/etc/passwd&attachment=%2Fetc%2Fshadow"_qs
        << u"mailto:boss@example.invalid?subject=hi"_qs;
    QTest::newRow("field names in any case or encoding")
        << u"mailto:boss@example.invalid?SUBJECT=hi&%61ttach=/etc/passwd&Attach=x&attach%20=y"_qs
        << u"mailto:boss@example.invalid?subject=hi"_qs;
    // An encoded '&' and '=' inside a value stay encoded, so no attach field appears.
    QTest::newRow("a field hidden in a value")
        << u"mailto:boss@example.invalid?subject=a%26attach%3D%2Fetc%2Fpasswd"_qs
        << u"mailto:boss@example.invalid?subject=a%26attach%3D%2Fetc%2Fpasswd"_qs;
    QTest::newRow("headers dropped")
        << u"mailto:boss@example.invalid?In-Reply-To=x&X-Mailer=y&body=z"_qs
        << u"mailto:boss@example.invalid?body=z"_qs;
    // An empty expected address means openOutside returns false and the shell gets nothing.
    QTest::newRow("an authority is no recipient")
        << u"mailto://evil.example.test/?attach=/etc/passwd"_qs << QString();
    QTest::newRow("recipients only in fields")
        << u"mailto:?to=boss@example.invalid"_qs << QString();
}

void tst_UrlPolicy::mailtoReduced()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    FakeShell shell;
    QCOMPARE(policy().openOutside(shell, nullptr, QUrl(address)), !opened.isEmpty());
    QCOMPARE(shell.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void tst_UrlPolicy::noteIsOneLine()
{
    // Control characters, the backslash and Unicode format and line separators become escapes,
    // while ordinary non-ASCII letters and an emoji pass through unchanged.
    QCOMPARE(ErrorLine::escaped(u"x\ny\r\t\x1b[2J\\\u202e\u2028\x85ok 你好😀"_qs),
             u"x\\ny\\r\\t\\x1b[2J\\\\\\u{202e}\\u{2028}\\x85ok 你好😀"_qs);
}

namespace {

QString pick(property::Run& run, const QStringList& choices)
{
    // run.below(n) is used as an index from 0 to n-1, so choices must not be empty.
    return choices.at(qsizetype(run.below(std::size_t(choices.size()))));
}

QString randomText(property::Run& run, std::size_t maxLength)
{
    // Letters, characters with meaning in URLs, whitespace and controls, plus a right-to-left
    // override, a zero-width space, and full-width and ideographic full stops.
    static const QString alphabet = u"abcXYZ019-._~:/?#[]@!$&'()*+,;=% \t\n\r\x01\x7f\"<>\\^`{|}"
                                    u"\u00e9\u4f60\u202e\u200b\uff0e\u3002"_qs;
    QString text;
    // The length runs from 0 to maxLength; about one character in eight becomes a two-digit
    // percent escape of a random byte, e.g. 10 gives "%0a".
    const std::size_t length = run.below(maxLength + 1);
    for (std::size_t i = 0; i < length; ++i) {
        if (run.below(8) == 0)
            text += u'%' + QString::number(run.below(256), 16).rightJustified(2, u'0');
        else
            text += alphabet.at(qsizetype(run.below(std::size_t(alphabet.size()))));
    }
    return text;
}

QString randomCase(property::Run& run, QString text)
{
    for (QChar& c : text) {
        // Each character is upper-cased with chance one half.
        if (run.below(2))
            c = c.toUpper();
    }
    return text;
}

// An address as a page might write it: a scheme, an authority, a path, a query and a fragment,
// each taken from what is usual, what is tricky and what is garbage.
QString randomAddress(property::Run& run)
{
    const QString host = QUrl(ServiceBaseUrl()).host();
    // One address in ten is random text with no structure.
    if (run.below(10) == 0)
        return randomText(run, 40);
    // One scheme in six is random text; the rest are picked from common and special schemes, in
    // random case.
    const QString scheme =
        run.below(6) == 0
            ? randomText(run, 6)
            : randomCase(run,
                         pick(run, {u"http"_qs, u"https"_qs, u"mailto"_qs, u"file"_qs, u"data"_qs,
                                    u"javascript"_qs, u"blob"_qs, u"smb"_qs, u"ftp"_qs, u"about"_qs,
                                    u"vbscript"_qs, u"ms-msdt"_qs, u"intent"_qs, u"tel"_qs,
                                    u"chrome"_qs, u"view-source"_qs, u"yunfan-custom"_qs}));
    // Empty entries are listed twice so that most addresses start with the scheme; the others put
    // a space, tab or control byte before it.
    const QString lead = pick(run, {QString(), QString(), u" "_qs, u"\t"_qs, u"\x01"_qs});
    // The doubled '://' comes up more often than the odd separators.
    const QString separator =
        pick(run, {u"://"_qs, u"://"_qs, u":"_qs, u":/"_qs, u":///"_qs, u":\\\\"_qs, u"%3A//"_qs});
    const QString userinfo = pick(run, {QString(), QString(), u"user@"_qs, u"user:pw@"_qs,
                                        host + u":8011@"_qs, randomText(run, 6) + u'@'});
    const QString hostname =
        pick(run, {host,
                   host.toUpper(),
                   host + u'.',
                   host + u".."_qs,
                   u"127.1"_qs,
                   u"0x7f.0.0.1"_qs,
                   u"2130706433"_qs,
                   u"0177.0.0.1"_qs,
                   u"[::ffff:127.0.0.1]"_qs,
                   u"\uff11\uff12\uff17\uff0e\uff10\uff0e\uff10\uff0e\uff11"_qs,
                   u"%31%32%37.0.0.1"_qs,
                   u"localhost"_qs,
                   u"[::1]"_qs,
                   u"[2001:db8::1]"_qs,
                   u"pay.example.test"_qs,
                   u"\u4f8b\u5b50.\u6d4b\u8bd5"_qs,
                   u"xn--fsqu00a.xn--0zwm56d"_qs,
                   host + u".example.test"_qs,
                   QString(),
                   randomText(run, 12)});
    const QString port = pick(run, {QString(), QString(), u":8011"_qs, u":80"_qs, u":443"_qs,
                                    u":0"_qs, u":99999"_qs, u":"_qs + randomText(run, 3)});
    QString address = lead + scheme + separator;
    // A blob gets an inner origin after its scheme: the service's, another host, null, file or
    // random text.
    if (scheme.compare(u"blob", Qt::CaseInsensitive) == 0)
        address += pick(run, {ServiceBaseUrl(), u"http://evil.example.test/"_qs, u"null/"_qs,
                              u"file:///"_qs, randomText(run, 10)});
    // After a separator that ends in ':' the authority is added only half the time, which gives
    // forms such as mailto:/path.
    if (!separator.endsWith(u':') || run.below(2))
        address += userinfo + hostname + port;
    address += u'/' + randomText(run, 12);
    // Two addresses in three get a query of 0 to 4 fields. Field names may take random case and
    // disguised attach forms, the '=' may be missing or encoded, and the joiner may be ';' or
    // doubled.
    if (run.below(3)) {
        QStringList fields;
        const std::size_t count = run.below(5);
        for (std::size_t i = 0; i < count; ++i) {
            fields << randomCase(
                          run, pick(run, {u"to"_qs, u"cc"_qs, u"bcc"_qs, u"subject"_qs, u"body"_qs,
                                          u"attach"_qs, u"attachment"_qs, u"%61ttach"_qs,
                                          u"attach "_qs, u"x-header"_qs, randomText(run, 5)})) +
                          pick(run, {u"="_qs, u"="_qs, QString(), u"%3D"_qs}) + randomText(run, 10);
        }
        address += u'?' + fields.join(pick(run, {u"&"_qs, u"&"_qs, u";"_qs, u"&&"_qs}));
    }
    if (run.below(4) == 0)
        address += u'#' + randomText(run, 8);
    return address;
}

// The host as the network sees it, for the check that the service's own never leaves.
QString networkHost(const QUrl& url)
{
    QString name = url.host(QUrl::FullyEncoded);
    while (name.endsWith(u'.'))
        name.chop(1);
    const QHostAddress address(name);
    return address.isNull() ? name.toLower() : address.toString();
}

const QStringList mailFields = {u"to"_qs, u"cc"_qs, u"bcc"_qs, u"subject"_qs, u"body"_qs};

// What the shell is given for the address (see openOutside); empty when nothing.
QString opened(const QString& address)
{
    // Fully encoded, so the checks see the exact characters the shell would get.
    return policy().outsideAddress(QUrl(address)).toString(QUrl::FullyEncoded);
}

// A mailto with nothing but recipients and the five fields, written in characters no reader
// takes two ways; true for anything else.
bool onlyMailFields(const QString& given)
{
    // Addresses that are not mailto pass here; the other properties cover them.
    if (QUrl(given).scheme() != u"mailto")
        return true;
    // A second '?' or any '#' would put text where a reader might find further fields.
    if (given.count(u'?') > 1 || given.contains(u'#'))
        return false;
    for (const QChar c : given) {
        // Only ASCII letters and digits and this short list of punctuation pass, so spaces, ';'
        // and raw non-ASCII all fail.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !u"-._~%@,+:?=&"_qs.contains(c))
            return false;
    }
    const qsizetype question = given.indexOf(u'?');
    if (question < 0)
        return true;
    // Each field needs '=' and a name that, once percent-decoded, exactly matches one of
    // mailFields. So "%61ttach" decodes to "attach" and fails, and "SUBJECT" fails too.
    const QStringList fields = given.mid(question + 1).split(u'&');
    return std::all_of(fields.begin(), fields.end(), [](const QString& field) {
        const QString name = QUrl::fromPercentEncoding(field.section(u'=', 0, 0).toUtf8());
        return field.contains(u'=') && mailFields.contains(name);
    });
}

// True when the window refuses the address. When it allows it, the address must be http, https,
// about:blank, or a blob whose inner origin has a host and the shown page's scheme, host and port.
bool shownSafely(const QString& address, const QString& shownPage)
{
    const QUrl url(address);
    if (!UrlPolicy::mayShowInWindow(url, QUrl(shownPage)))
        return true;
    const QString scheme = url.scheme();
    if (scheme == u"blob") {
        const QUrl origin(url.path());
        const QUrl shown(shownPage);
        return origin.scheme() == shown.scheme() && origin.host() == shown.host() &&
               origin.port() == shown.port() && !origin.host().isEmpty();
    }
    return scheme == u"http" || scheme == u"https" || url == QUrl(u"about:blank"_qs);
}

bool isOneLine(const QString& text)
{
    // The text is escaped first and then scanned. Any C0 or C1 control, format character, line or
    // paragraph separator, or surrogate without its partner fails; a proper pair such as an emoji
    // passes.
    const QString line = ErrorLine::escaped(text);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const auto category = c.category();
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            category == QChar::Other_Format || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph ||
            (c.isSurrogate() &&
             !(c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) &&
             !(c.isLowSurrogate() && i > 0 && line.at(i - 1).isHighSurrogate())))
            return false;
    }
    return true;
}

// Addresses that once mattered, replayed on every run.
const QStringList corpus = {
    u"mailto:boss@example.invalid?subject=hi&attach=/etc/passwd&attachment=%2Fetc%2Fshadow"_qs,
    u"mailto:a@b?%61ttach=/etc/passwd"_qs,
    u"mailto:a@b?subject=x?attach=/etc/passwd"_qs,
    u"mailto:a@b?subject=x;attach=/etc/passwd"_qs,
    u"mailto:a%3Fattach=/etc/passwd@b"_qs,
    u"mailto:a@b#?attach=/etc/passwd"_qs,
    u"http://127.0.0.1.:8011/"_qs,
    u"http://127.1:8011/"_qs,
    u"http://0x7f000001/"_qs,
    u"http://[::ffff:127.0.0.1]:8011/"_qs,
    u"http://\uff11\uff12\uff17\uff0e\uff10\uff0e\uff10\uff0e\uff11:8011/"_qs,
    u"https://user:pw@127.0.0.1/"_qs,
    u" http://127.0.0.1:8011/"_qs,
    u"blob:null/abc"_qs,
    u"blob:file:///abc"_qs,
    u"file:///etc/passwd"_qs,
    u"FILE:///etc/passwd"_qs,
    u"data:text/html,x"_qs,
    u"javascript:alert(1)"_qs,
    u"JaVaScRiPt:alert(1)"_qs,
    u"smb://fileserver.example.invalid/share/x.exe"_qs,
    u"ms-msdt:/id PCWDiagnostic"_qs,
    u"about:config"_qs,
    u"x\ny\x1b[2J"_qs,
};

} // namespace

// Every property gets a corpus row and a generated row; the name column picks the check by its
// exact text.
void tst_UrlPolicy::property_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("generated");
    for (const char* name : {"only web and mail leave", "never the service", "mail fields only",
                             "shown only web, blank and own blob", "note is one line"}) {
        QTest::addRow("%s, fixed corpus", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, generated", name) << QString::fromLatin1(name) << true;
    }
}

void tst_UrlPolicy::property()
{
    QFETCH(QString, name);
    QFETCH(bool, generated);
    // Each address is tried over three shown pages: the service's browser page, another host and
    // about:blank.
    const QStringList shownPages = {pageAddress(u"?ac=browser"), u"http://evil.example.test/"_qs,
                                    u"about:blank"_qs};
    // Any name not matched by the branches above falls through to the one-line check, over the
    // address and over QUrl's error text for it.
    const std::function<bool(const QString&)> check = [&](const QString& address) {
        if (name == u"only web and mail leave") {
            const QString given = opened(address);
            const QString scheme = QUrl(given).scheme();
            return given.isEmpty() ||
                   ((scheme == u"http" || scheme == u"https" || scheme == u"mailto") &&
                    QUrl(given).isValid());
        }
        if (name == u"never the service") {
            const QUrl given(opened(address));
            // A web address handed out must have a host, and after networkHost that host must
            // differ from the service's.
            return given.isEmpty() || !(given.scheme() == u"http" || given.scheme() == u"https") ||
                   (!given.host().isEmpty() &&
                    networkHost(given) != networkHost(QUrl(ServiceBaseUrl())));
        }
        if (name == u"mail fields only")
            return onlyMailFields(opened(address));
        if (name == u"shown only web, blank and own blob") {
            return std::all_of(shownPages.begin(), shownPages.end(),
                               [&](const QString& shown) { return shownSafely(address, shown); });
        }
        return isOneLine(address) && isOneLine(QUrl(address).errorString());
    };
    const auto verbose = [&](const QString& address) {
        const bool held = check(address);
        if (!held)
            qWarning("fails for %s", qPrintable(ErrorLine::escaped(address)));
        return held;
    };
    if (!generated) {
        for (const QString& address : corpus)
            QVERIFY(verbose(address));
        return;
    }
    // 3000 generated addresses per property, under a run name that includes the property's name.
    property::Run run("addresses: " + name.toStdString(), 3000);
    while (run.next()) {
        // Stops at the first failing address: report() is called and the seed goes into the
        // failure message.
        if (!verbose(randomAddress(run))) {
            run.report();
            QFAIL(qPrintable(u"seed %1"_qs.arg(run.seed())));
        }
    }
}

QTEST_GUILESS_MAIN(tst_UrlPolicy)
#include "tst_urlpolicy.moc"
