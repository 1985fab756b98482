#pragma once

#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QString>

#include <optional>

namespace Orvo::Application {

// The last write of a repository that reached an end, as the view models follow it: the commit box clears its
// message, the file lists clear their selection, amend mode ends.
struct WriteOutcome {
    // The request as it was written (for a synchronisation or publish request, the copy carrying the status bar's
    // progress sink).
    Domain::GitWriteRequest request;
    // The worded result; none when the outcome could not be shown.
    std::optional<Domain::GitWriteResult> result;

    bool succeeded() const noexcept;
    bool isSync() const noexcept;
    // The message of a new commit that succeeded and names its commit; none for an amend and everything else.
    std::optional<QString> committedMessage() const;
    // A commit that succeeded while amending.
    bool endsAmend() const noexcept;
    // A staging, unstaging, discarding or conflict-resolving write that succeeded.
    bool clearsSelection() const noexcept;

    bool operator==(const WriteOutcome& other) const = default;
};

} // namespace Orvo::Application
