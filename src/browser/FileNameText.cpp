#include "browser/FileNameText.h"

#include "browser/InvisibleCharacter.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace FileNameText {

namespace {

// The longest extension kept whole when a name is cut.
constexpr int ExtensionBytes = 32;

bool isInvisible(char32_t c)
{
    // The Hangul fillers are letters that show nothing.
    return isInvisibleCharacter(c) || QChar::isNonCharacter(c) || c == 0x115F || c == 0x1160 ||
           c == 0x3164 || c == 0xFFA0;
}

bool isTrimmed(QChar c)
{
    return c == u'.' || c.isSpace();
}

qsizetype utf8Size(QStringView text)
{
    return text.toUtf8().size();
}

// The longest start of the text within maxBytes that ends between two characters as the user
// sees them; when the first of those alone is longer, the longest that ends between code points.
QString startWithin(const QString& text, qsizetype maxBytes)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0 && next <= text.size();
         next = graphemes.toNextBoundary()) {
        // The finder can report a boundary between the halves of a character (seen with long
        // runs of emoji with modifiers): a cut there would leave half a character.
        if (next < text.size() && text.at(next).isLowSurrogate() &&
            text.at(next - 1).isHighSurrogate())
            continue;
        if (utf8Size(QStringView(text).left(next)) > maxBytes)
            break;
        end = next;
    }
    if (end == 0) {
        for (qsizetype next = 0; next < text.size();) {
            next += text.at(next).isHighSurrogate() && next + 1 < text.size() ? 2 : 1;
            if (utf8Size(QStringView(text).left(next)) > maxBytes)
                break;
            end = next;
        }
    }
    return text.left(end);
}

} // namespace

QString visibleCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (!isInvisible(code))
                kept.append(QStringView(text).mid(i, 2));
            ++i;
        } else if (!isInvisible(c.unicode())) {
            kept.append(c);
        }
    }
    return kept;
}

QString withoutRefusedCharacters(const QString& text)
{
    QString name = text;
    for (QChar& c : name) {
        if (QStringView(u"<>:\"|?*").contains(c))
            c = u'_';
    }
    return name;
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start)))
        ++start;
    while (end > start && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString notADevice(const QString& name)
{
    // Windows takes the part before the first dot, without the blanks that end it.
    QString stem = name.section(u'.', 0, 0);
    while (!stem.isEmpty() && stem.back().isSpace())
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList devices = {u"CON"_qs, u"PRN"_qs,    u"AUX"_qs,
                                        u"NUL"_qs, u"CONIN$"_qs, u"CONOUT$"_qs};
    const bool numbered = stem.size() == 4 &&
                          (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) &&
                          QStringView(u"0123456789¹²³").contains(stem.at(3));
    if (devices.contains(stem) || numbered)
        return u'_' + name;
    return name;
}

QString shortened(const QString& name, int maxBytes)
{
    if (utf8Size(name) <= maxBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && utf8Size(QStringView(name).mid(dot)) <= ExtensionBytes
                                  ? name.mid(dot)
                                  : QString();
    const QString stem = name.left(name.size() - extension.size());
    return trimmed(startWithin(stem, maxBytes - utf8Size(extension))) + extension;
}

} // namespace FileNameText
