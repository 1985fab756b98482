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
    // Git refused to start because local changes to the files (as git names them) would be overwritten, and wrote
    // nothing; word is "pull" or "merge".
    static QString localChangesInTheWay(const QString& word, const QStringList& files);

    // The sentences that read the same for a merge and a pull.
    // branch + " already contains " + fromName + ". Nothing was merged."
    static QString alreadyContains(const QString& branch, const QString& fromName);
    static const QString& noLongerAvailable();
    static const QString& ignoredInTheWay();
    static const QString& fastForwardAfterInterruption();
    static const QString& mergeCommitAfterInterruption();
    static const QString& rejected();
    // The next step of the not-signed sentence when git left the merge ready to finish.
    static const QString& readyToSign();
    // The progress line while the outcome is proved.
    static const QString& verifying();

    bool operator==(const MergeOutcomeText& other) const = default;
};

} // namespace Orvo::Domain
