#pragma once

namespace Orvo::Domain {

// Where a partial patch goes: forward to the index (stage), reversed to the index (unstage), reversed to
// the working tree (discard).
enum class PatchAction { Stage = 0, Unstage = 1, Discard = 2 };

} // namespace Orvo::Domain
