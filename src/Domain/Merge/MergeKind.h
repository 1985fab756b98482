#pragma once

#include "Domain/Presentation/Text/MergeOutcomeText.h"

#include <QString>

namespace Orvo::Domain {

// Whether a merge runs on its own or as the merge step of a pull: the word used in sentences, the prefix of
// the reflog action git records, and the result sentences. Exactly two shared instances.
struct MergeKind {
    QString operation;
    QString reflog;
    MergeOutcomeText text;

    static const MergeKind& pull();
    static const MergeKind& merge();

    QString toString() const;
    bool operator==(const MergeKind& other) const = default;
};

} // namespace Orvo::Domain
