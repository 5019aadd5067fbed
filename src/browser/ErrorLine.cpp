/*
 * Makes outside text fit to write as one line on standard error. escaped() walks the text by code
 * point, joining each valid surrogate pair, and replaces each code point isEscaped picks with a
 * visible escape. write() adds the prefix and sends the result as one UTF-8 line.
 */
#include "browser/ErrorLine.h"

#include "browser/InvisibleCharacter.h"

#include <QChar>
#include <cstdio>

namespace {

bool isEscaped(char32_t codePoint)
{
    return codePoint < 0x20 || codePoint == 0x7f || (codePoint >= 0x80 && codePoint < 0xa0) ||
           codePoint == u'\\' || isInvisibleCharacter(codePoint);
}

QString escape(char32_t codePoint)
{
    switch (codePoint) {
    case u'\\':
        return u"\\\\"_qs;
    case u'\n':
        return u"\\n"_qs;
    case u'\r':
        return u"\\r"_qs;
    case u'\t':
        return u"\\t"_qs;
    default:
        break;
    }
    if (codePoint < 0x100)
        return u"\\x%1"_qs.arg(uint(codePoint), 2, 16, QChar(u'0'));
    return u"\\u{%1}"_qs.arg(uint(codePoint), 4, 16, QChar(u'0'));
}

} // namespace

QString ErrorLine::escaped(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (isEscaped(codePoint))
            line += escape(codePoint);
        else
            line += text.mid(i, length);
        i += length - 1;
    }
    return line;
}

void ErrorLine::write(QStringView text)
{
    const QByteArray line = (u"yunfan-client: "_qs + escaped(text) + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
