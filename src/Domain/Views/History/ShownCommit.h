#pragma once

#include "Domain/History/CommitDetails.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What the commit details pane shows: a commit's details under its full id, or a heading alone.
struct ShownCommit {
    std::optional<CommitDetails> details;
    QString heading;

    // Nothing selected.
    static const ShownCommit& none();
    // The selected commit is being read.
    static const ShownCommit& loading();
    // The details under the commit's full id.
    static ShownCommit of(const CommitDetails& details);

    QString toString() const;

    bool operator==(const ShownCommit& other) const = default;
};

} // namespace Orvo::Domain
