#pragma once

#include <QStringView>

namespace Orvo::Domain::StashMessages {

inline constexpr qsizetype maximumLength = 1024;

// At most 1,024 characters, no control character, and not starting with "-" once leading white space is removed.
// The empty message is valid.
bool isValid(QStringView message) noexcept;

} // namespace Orvo::Domain::StashMessages
