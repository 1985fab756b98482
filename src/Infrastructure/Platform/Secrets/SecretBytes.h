#pragma once

#include <QByteArray>
#include <QString>

namespace Orvo::Infrastructure::SecretBytes {

// Overwrites the bytes with zeros in place, in a way the compiler cannot leave out. The array must not share
// its buffer with another (a shared array would be copied first and the original left as it was).
void zero(QByteArray& bytes) noexcept;
// The same for a text that held a secret.
void zero(QString& text) noexcept;

// A copy of the bytes in a buffer of its own, never shared with the original.
QByteArray copyOf(const QByteArray& bytes);

} // namespace Orvo::Infrastructure::SecretBytes
