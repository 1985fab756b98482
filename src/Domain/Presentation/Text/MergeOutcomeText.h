#pragma once

#include <QString>

namespace Orvo::Domain {

// The seven sentences that report what a merge or the merge step of a pull came to. Two shared instances, one
// worded for each.
struct MergeOutcomeText {
    QString fastForward;
    QString mergeCommit;
    QString pending;
    QString review;
    QString stopped;
    QString unsynchronized;
    QString changed;

    static const MergeOutcomeText& merge();
    static const MergeOutcomeText& pull();
    // The incoming commits hold Git LFS files while Git LFS is not set up; word is "pull" or "merge".
    static QString incomingLfs(const QString& word);

    bool operator==(const MergeOutcomeText& other) const = default;
};

} // namespace Orvo::Domain
