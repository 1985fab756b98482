#pragma once

#include <QString>
#include <QStringView>

namespace Orvo::Domain::PublishNames {

inline constexpr qsizetype maximumLength = 100;

// "Use letters, digits, '.', '_' or '-' (up to 100 characters)."
QString allowedSentence();

// The sentence for the name of a repository to create on a hosting provider, or the empty text
// (also for a blank name).
QString error(QStringView name);
bool isValid(QStringView name);

// A valid repository name made from any text, such as a folder name; "repository" when nothing is left.
QString suggest(QStringView text);

} // namespace Orvo::Domain::PublishNames
