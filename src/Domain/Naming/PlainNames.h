#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::PlainNames {

// A single-line value such as an account's user name or a name a hosting provider sent: present, not blank,
// at most maximumLength characters and without control characters.
bool isValid(QStringView text, qsizetype maximumLength) noexcept;
bool isValid(const QString& text, qsizetype maximumLength) noexcept;
bool isValid(const std::optional<QString>& text, qsizetype maximumLength) noexcept;

} // namespace Orvo::Domain::PlainNames
