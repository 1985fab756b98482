#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Counts the files of a revision's tree whose "filter" attribute is "lfs", with the attributes read from the
// ".gitattributes" files of that same tree, not of the working tree: what proves that checking out or merging the
// tree needs Git LFS. Git only learns the filter "lfs" from an attribute line that spells it (LfsAttributeSources),
// so when neither the tree's attribute files nor the ones git reads beside them (the repository's info/attributes,
// the global and the system file) mention it, no path can have it and git is not asked about every path. Holds only
// its runner; safe to call from several threads at once.
class LfsTreeInspector {
public:
    explicit LfsTreeInspector(PresetGitRunner runner);

    // Streams "ls-tree -r -z --full-tree" and, only when the tree holds any path and an attribute source mentions
    // "lfs", hands the paths to one "check-attr --source=<revision> -z --stdin filter" run, whose answers are
    // counted as they arrive. The attribute files outside the tree are found while the tree is listed. A listing
    // record without a tab throws FormatException "Invalid path record."; git's failures throw
    // GitCommandException; cancellation ends git.
    int countLfs(const QString& root, const QString& revision, const Domain::CancellationToken& token) const;
    // The same where the repository's common git directory is known (a snapshot's), so git is not asked for it.
    int countLfs(const QString& root, const QString& revision, const std::optional<QString>& commonDirectory,
        const Domain::CancellationToken& token) const;
    // countLfs() is above 0. For a revision given as a full object id the tree is not listed whole unless an
    // attribute source mentions "lfs": its attribute files at any depth are found by one comparison with the empty
    // tree that keeps only them ("diff-tree -r -z <empty tree> <revision> -- ':(glob)**/.gitattributes'").
    bool hasLfs(const QString& root, const QString& revision, const Domain::CancellationToken& token) const;
    bool hasLfs(const QString& root, const QString& revision, const std::optional<QString>& commonDirectory,
        const Domain::CancellationToken& token) const;

private:
    // The listed paths whose attribute "filter" is "lfs", asked of one "check-attr" run.
    int countListed(const QString& root, const QString& revision, const QByteArray& paths,
        const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
