#pragma once

#include "Domain/Writes/GitWriteRequest.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::GitWriteRequestValidator {

// The first gate of every locally executed write: whether the request is well formed and still matches the
// snapshot the user saw. Absent when it may run, else the sentence to show. Never throws, never reads anything
// beyond the request. A request without its snapshot is refused, since it cannot be checked against what the
// user saw; the remote synchronisation kinds get "Unknown write operation.".
std::optional<QString> validate(const GitWriteRequest& request);

} // namespace Orvo::Domain::GitWriteRequestValidator
