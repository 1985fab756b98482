/*
 * Decides whether a token can be used, by its length and by the range of its characters. The text
 * and byte forms apply the same limits, so a change to one must be made in the other too.
 */
#include "Domain/Accounts/TokenValidation.h"

#include "Domain/Errors/RepositoryException.h"

namespace Orvo::Domain::TokenValidation {

bool isValid(QStringView token) noexcept
{
    if (token.isEmpty() || token.size() > maximumLength)
        return false;
    for (const QChar c : token) {
        // 33 is "!" and 126 is "~", so spaces, control characters, DEL and everything beyond ASCII
        // fail.
        if (c.unicode() < 33 || c.unicode() > 126)
            return false;
    }
    return true;
}

bool isValid(const QString& token) noexcept
{
    return isValid(QStringView(token));
}

bool isValid(QByteArrayView token) noexcept
{
    if (token.isEmpty() || token.size() > maximumLength)
        return false;
    for (const char c : token) {
        // char may be signed; the cast turns bytes from 0x80 up into 128 to 255, which the upper
        // limit refuses.
        const auto code = static_cast<unsigned char>(c);
        if (code < 33 || code > 126)
            return false;
    }
    return true;
}

bool isValid(const QByteArray& token) noexcept
{
    return isValid(QByteArrayView(token));
}

void validate(const std::optional<QString>& token)
{
    // An absent token and an unusable one raise the same error.
    if (!token || !isValid(QStringView(*token)))
        throw AccountException(QStringLiteral("Enter a valid access token without spaces or line breaks."), QString());
}

} // namespace Orvo::Domain::TokenValidation
