/*
 * Clears secret buffers with explicit_bzero and makes copies that share no buffer.
 */
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <string.h>

namespace Orvo::Infrastructure::SecretBytes {

void zero(QByteArray& bytes) noexcept
{
    if (bytes.isEmpty())
        return;
    explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

void zero(QString& text) noexcept
{
    if (text.isEmpty())
        return;
    // The size counts two-byte units: three of them clear six bytes.
    explicit_bzero(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
}

QByteArray copyOf(const QByteArray& bytes)
{
    // Plain assignment would only share the buffer.
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace Orvo::Infrastructure::SecretBytes
