// Property of the error panel, for generated host names and engine texts with markup, entities,
// quotes, right-to-left letters, direction controls and control characters: the panel shows them
// as plain text on its own lines, never as markup, never turning the direction of its own words,
// and keeps every other character as it came.
#include "PropertyRun.h"
#include "browser/ErrorPanel.h"

#include <QLabel>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace {

// Pieces of outside text: markup, entities, quotes, right-to-left letters, direction and other
// format characters, control characters and line breaks of several kinds.
const QStringList Pieces = {u"a"_qs,
                            u"example"_qs,
                            u"."_qs,
                            u"-"_qs,
                            u"<"_qs,
                            u">"_qs,
                            u"&"_qs,
                            u"\""_qs,
                            u"'"_qs,
                            u"<b>粗</b>"_qs,
                            u"<img src=x onerror=alert(1)>"_qs,
                            u"&lt;"_qs,
                            u"&#x202E;"_qs,
                            u"<a href=\"file:///etc\">x</a>"_qs,
                            u"%1"_qs,
                            u"%2"_qs,
                            u"\u05D0\u05D1"_qs,
                            u"\u0639\u0631\u0628\u064A"_qs,
                            u"\u202E"_qs,
                            u"\u202B"_qs,
                            u"\u2067"_qs,
                            u"\u2069"_qs,
                            u"\u200F"_qs,
                            u"\u061C"_qs,
                            u"\u200D"_qs,
                            u"\n"_qs,
                            u"\r"_qs,
                            u"\t"_qs,
                            u"\x1b[31m"_qs,
                            u"\x7f"_qs,
                            u"\u0085"_qs,
                            u"\u2028"_qs,
                            u"\u2029"_qs,
                            u"\U0001F600"_qs,
                            u"云帆"_qs,
                            u"xn--"_qs,
                            u" "_qs};

QString outsideText(property::Run& run)
{
    QString text;
    const std::size_t pieces = run.below(12);
    for (std::size_t i = 0; i < pieces; ++i) {
        if (run.below(8) == 0)
            text += QChar(char16_t(run.below(0x10000))); // any UTF-16 unit, lone surrogates too
        else
            text += Pieces.at(qsizetype(run.below(std::size_t(Pieces.size()))));
    }
    if (run.below(16) == 0)
        text = text.repeated(40); // long enough to be cut
    return text;
}

// The reference: direction controls dropped, control characters and line or paragraph
// separators made spaces, over 200 units cut to 199 (198 before a surrogate pair) and "…".
QString referenceLine(const QString& outside)
{
    QString line;
    for (const char32_t c : outside.toUcs4()) {
        if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069))
            continue;
        const bool breaking = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        line += breaking ? QString(u' ') : QString::fromUcs4(&c, 1);
    }
    if (line.size() <= 200)
        return line;
    return line.left(line.at(198).isHighSurrogate() ? 198 : 199) + u'…';
}

bool hasLineBreakOrDirectionControl(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C ||
            c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069))
            return true;
    }
    return false;
}

} // namespace

class tst_ErrorPanelProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outsideTextsShownAsPlainLines();
};

void tst_ErrorPanelProperty::outsideTextsShownAsPlainLines()
{
    QWidget window;
    window.resize(800, 600);
    auto* panel = new ErrorPanel(&window);
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 2);

    property::Run run("error panel shows outside texts as plain lines", 300);
    while (run.next()) {
        const QString host = outsideText(run);
        const QString engineText = outsideText(run);
        // The engine's address: a host it could not reach, or an address without a host.
        const QUrl url = run.below(2) ? QUrl(u"http://"_qs + host + u"/"_qs)
                                      : QUrl(u"data:text/html,"_qs + host);
        const bool httpStatus = run.below(4) == 0;
        const int code = httpStatus ? 500 : -105;
        panel->showLoadFailure(url, false, code, httpStatus, engineText);

        const QString shownHost = url.host().isEmpty() ? url.toDisplayString() : url.host();
        const QString title = panel->title();
        const QString detail = panel->detail();
        const QString expectedTitle = httpStatus ? referenceLine(shownHost) + u" 无法提供此页面"_qs
                                                 : u"无法连接到 "_qs + referenceLine(shownHost);
        const QStringList detailLines = detail.split(u'\n');
        const bool holds =
            std::all_of(labels.begin(), labels.end(),
                        [](QLabel* l) { return l->textFormat() == Qt::PlainText; }) &&
            title == expectedTitle && !hasLineBreakOrDirectionControl(title) &&
            detailLines.size() == 3 && !hasLineBreakOrDirectionControl(detailLines.last()) &&
            detailLines.last() ==
                u"（错误代码 %1：%2）"_qs.arg(code).arg(referenceLine(engineText));
        if (!holds) {
            run.report();
            QFAIL(qPrintable(u"host %1, engine text %2: title %3, detail %4"_qs.arg(
                QString::fromLatin1(host.toUtf8().toPercentEncoding()),
                QString::fromLatin1(engineText.toUtf8().toPercentEncoding()),
                QString::fromLatin1(title.toUtf8().toPercentEncoding()),
                QString::fromLatin1(detail.toUtf8().toPercentEncoding()))));
        }
    }
}

QTEST_MAIN(tst_ErrorPanelProperty)
#include "tst_errorpanel_property.moc"
