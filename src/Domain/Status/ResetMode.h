#pragma once

namespace Orvo::Domain {

// How far a reset goes: only the branch, the branch and the index, or the working tree too.
enum class ResetMode { Soft = 0, Mixed = 1, Hard = 2 };

} // namespace Orvo::Domain
