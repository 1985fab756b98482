#pragma once

#include <QString>

namespace Orvo::Domain::WriteText {

// The largest commit, merge or rebase message, in UTF-8 bytes.
inline constexpr qsizetype maximumMessageBytes = 65536;
// The most path data (each path plus its one-byte separator) one index update hands to git.
inline constexpr qsizetype maximumSelectionBytes = 16777216;

// "Enter a " + subject + " of at most 64 KB without NUL characters."
QString messageInvalid(const QString& subject);

const QString& commitMessageInvalid();
// A message whose first line is a Co-authored-by trailer.
const QString& subjectAboveCoAuthors();
const QString& mergeMessageInvalid();
const QString& selectionTooLarge();

} // namespace Orvo::Domain::WriteText
