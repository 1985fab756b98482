#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::TokenValidation {

inline constexpr qsizetype maximumLength = 1024;

// 1 to 1,024 printable ASCII characters from '!' to '~': no spaces, line breaks or anything else.
bool isValid(QStringView token) noexcept;
bool isValid(const QString& token) noexcept;
bool isValid(QByteArrayView token) noexcept;
bool isValid(const QByteArray& token) noexcept;

// Fails with AccountException "Enter a valid access token without spaces or line breaks." (empty details) when
// the token is absent or not valid.
void validate(const std::optional<QString>& token);

} // namespace Orvo::Domain::TokenValidation
