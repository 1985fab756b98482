#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::RefNames {

// Characters git refuses anywhere in a ref name.
inline constexpr QStringView forbiddenCharacters = u"~^:?*[\\";

// U+0000-U+001F and U+007F-U+009F.
constexpr bool isControl(char16_t c) noexcept
{
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

// True when the text holds a control character or any Unicode white space.
bool hasSpaceOrControl(QStringView text) noexcept;

// A name that can be handed to git as one argument: not empty, at most maximumLength characters, not starting
// with "-", and free of control characters and white space.
bool hasSafeCharacters(QStringView text, qsizetype maximumLength) noexcept;

// The sentence for the first rule the name breaks, or the empty text when git and every platform can store it.
// kind is the lower-case word for what is named ("branch", "tag", "remote"). The name must not be empty.
QString error(QStringView name, QStringView kind);

// The part of a name before its first "." is a name Windows keeps for a device (CON, NUL, COM1, ...).
bool isDevice(QStringView part) noexcept;

// "refs/remotes/origin/main" -> "origin/main"; other refs unchanged.
QString remoteTrackingName(const QString& ref);

// "refs/heads/main" -> "main"; absent for every other ref.
std::optional<QString> localBranch(QStringView ref);

} // namespace Orvo::Domain::RefNames
