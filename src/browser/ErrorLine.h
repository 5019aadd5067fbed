#pragma once

#include <QString>
#include <QStringView>

// The client's lines on standard error. Text from outside (an address a page asked for, a page's
// console message) is escaped first, visibly, so that it can neither end the line nor start one
// of its own, nor reach the terminal as a control sequence: a backslash, a control character
// (C0, DEL, C1), a line or paragraph separator, an invisible formatting character (direction
// overrides, zero widths) and a lone surrogate are written as \n, \t, \r, \\, \xHH or \u{HHHH}.
class ErrorLine
{
public:
    static QString escaped(QStringView text);
    // Writes "yunfan-client: " and the text, escaped, as one line.
    static void write(QStringView text);
};
