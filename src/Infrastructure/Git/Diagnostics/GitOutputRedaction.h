#pragma once

#include <QString>

namespace Orvo::Infrastructure::GitOutputRedaction {

// Makes git output fit for display: progress collapsed, secrets hidden, characters
// unfit for display removed, a very long text shortened. Never fails.
QString redact(const QString& text);

} // namespace Orvo::Infrastructure::GitOutputRedaction
