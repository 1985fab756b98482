#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"

#include <QList>

namespace Orvo::Infrastructure {

// Re-reads the parts of a repository that a write depends on (its write state): HEAD and the
// branch, the root refs, the operation in progress, the merge and rebase metadata and the index
// fingerprint. The result is the expected snapshot with those members replaced; everything else
// is carried over unchanged. Stateless after construction.
class WriteStateReader {
public:
    // headReader reads HEAD and the root refs; identityReader and runner (the plain preset) serve
    // the reads that depend on the kind of write.
    WriteStateReader(HeadReader headReader, GitIdentityReader identityReader, PresetGitRunner runner);

    // The write state with the given status rows: the expected snapshot with Head, Branch,
    // Operation, Files, Merge, Rebase and IndexFingerprint read again, one read after the other.
    // HEAD is read from the git directory's files when they show it where the expected snapshot
    // has it, and asked of git otherwise.
    // A snapshot without a git directory comes back unchanged. A rebase keeps the expected
    // snapshot's OntoName, and stays stopped for an edit while the expected snapshot says so.
    // Nothing is caught: I/O errors, git failures, format errors and cancellation propagate.
    // With the index fingerprint taken earlier in the same read, the index is hashed again only
    // when its file is no longer the one that fingerprint was taken from.
    Domain::RepositorySnapshot readState(const Domain::RepositorySnapshot& expected,
        const QList<Domain::FileStatus>& files, const Domain::CancellationToken& token,
        const std::optional<IndexFingerprint::Taken>& index = std::nullopt) const;

    // readState() together with the index fingerprint it holds, as taken with its file's stamp, so that the later
    // checks of the same write hash the index again only when its file changed. A snapshot without a git
    // directory gets an empty fingerprint.
    struct StateAndIndex {
        Domain::RepositorySnapshot state;
        IndexFingerprint::Taken index;
    };
    StateAndIndex readStateAndIndex(const Domain::RepositorySnapshot& expected, const QList<Domain::FileStatus>& files,
        const Domain::CancellationToken& token,
        const std::optional<IndexFingerprint::Taken>& index = std::nullopt) const;

    const HeadReader& headReader() const noexcept { return headReader_; }
    const GitIdentityReader& identityReader() const noexcept { return identityReader_; }
    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    HeadReader headReader_;
    GitIdentityReader identityReader_;
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
