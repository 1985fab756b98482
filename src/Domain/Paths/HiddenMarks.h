#pragma once

#include <QString>

namespace Orvo::Domain {

// Whether the character is invisible yet changes how the text around it reads: a bidirectional mark, embedding,
// override or isolate (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), a line or paragraph separator
// (U+2028, U+2029) or a zero-width character (U+200B to U+200D, U+2060, U+FEFF).
bool isHiddenMark(char16_t c) noexcept;

// Appends the escape "\uXXXX" (four upper-case hexadecimal digits) of the UTF-16 code unit.
void appendEscape(QString& out, char16_t c);

// The text with every hidden mark written as its escape "\uXXXX" and every other character as it is, so that
// a name such as "rtl-\u202Eexe.txt" cannot pass for "rtl-txt.exe".
QString revealHiddenMarks(const QString& text);

} // namespace Orvo::Domain
