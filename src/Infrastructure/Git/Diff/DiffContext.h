#pragma once

#include <QString>

namespace Orvo::Infrastructure::DiffContext {

// The lines of context every patch command of the diff readers asks for.
inline constexpr int contextLines = 50000;

// "--unified=50000"
const QString& unified();

} // namespace Orvo::Infrastructure::DiffContext
