#pragma once

#include <QString>

// The steps that make a text a file name every file system takes and that shows what it is.
// Each works on whole characters: no step leaves half a surrogate pair behind.
namespace FileNameText {

// Without control characters, invisible formatting characters (direction overrides and
// isolates, zero-width characters, the byte order mark), line and paragraph separators,
// noncharacters and halves of surrogate pairs.
QString visibleCharacters(const QString& text);

// The characters Windows refuses in a name (<>:"|?*) each replaced by "_".
QString withoutRefusedCharacters(const QString& text);

// Without leading dots (no hidden files) and blanks, nor trailing dots and blanks, which file
// systems drop.
QString trimmed(const QString& text);

// A name Windows keeps for a device (CON, PRN, AUX, NUL, COM0-9, LPT0-9, whatever the
// extension) with "_" put in front; any other name as it is.
QString notADevice(const QString& name);

// At most maxBytes bytes in UTF-8, cut in the middle of the name: its extension kept, the rest
// cut between characters as the user sees them (between code points when one character alone
// is longer) and trimmed again. A trimmed name that fits is returned as it is.
QString shortened(const QString& name, int maxBytes);

} // namespace FileNameText
