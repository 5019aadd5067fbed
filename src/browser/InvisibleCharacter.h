#pragma once

#include <QChar>

// A character that shows nothing of its own yet changes how text around it reads or ends a line:
// a control character, an invisible formatting character (direction overrides and isolates, zero
// widths, the byte order mark, tags), a lone surrogate, a line or paragraph separator. Text from
// outside that is shown or written as a name or a line goes through this one test.
inline bool isInvisibleCharacter(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}
