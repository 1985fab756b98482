#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Status/IndexFileCheck.h"
#include "Infrastructure/Platform/Processes/RunningPrograms.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

class KnownGitFacts;

// Finds the reasons why a repository that reads fine must not be written: a write of ours that
// stopped and left a recovery index, or a git feature the writers do not handle (linked worktrees,
// sparse checkout, partial clones, LFS files without LFS). It also tells whether the index holds
// LFS files. The LFS detection first looks whether any attribute file (in the index, in the git
// directory, the global and the system one) mentions "lfs" at all, and asks git about every index
// path only then; its answer is kept until the index, the partial-clone setting or the attribute
// files outside the index change. Scans may run at once: each cache is replaced as a whole, so a
// race costs at most one extra detection.
class RepositoryLimitationScanner {
public:
    // What the LFS detection found for one index. The first four members are the cache key.
    struct IndexFacts {
        QString gitDirectory;
        QString fingerprint;
        bool partialClone = false;
        // The attribute files outside the index, as read for this detection.
        QString attributes;
        // At least one index path has the attribute "filter" set to "lfs".
        bool lfs = false;

        bool operator==(const IndexFacts&) const = default;
    };

    class Ahead;

    // The runner over the plain preset; facts: what other readers learnt (by default the process's).
    explicit RepositoryLimitationScanner(PresetGitRunner runner, std::shared_ptr<KnownGitFacts> facts = nullptr);

    RepositoryLimitationScanner(const RepositoryLimitationScanner&) = delete;
    RepositoryLimitationScanner& operator=(const RepositoryLimitationScanner&) = delete;

    // One sentence per limitation found, in a fixed order, and whether the index holds LFS files.
    // Failures of the LFS detection's git runs throw GitCommandException; unreadable records throw
    // FormatException; cancellation throws OperationCanceledException.
    std::pair<QStringList, bool> scan(const QString& root, const QString& gitDirectory, const QString& commonDirectory,
        const QString& indexFingerprint, const GitConfiguration& configuration, bool lfsInstalled,
        const Domain::CancellationToken& token);

    // The git half of scan(): the LFS facts of the index, from the cache when nothing they depend
    // on changed. Throws as scan() does.
    // With runs started ahead for the same repository and index, their answers stand in for the
    // runs they made; runs the detection turns out not to need are ended. With the bytes of the
    // very index the fingerprint was taken of, its ".gitattributes" entries are read from them
    // (IndexAttributeFiles) rather than listed by git, and an entry whose working file holds its
    // blob's bytes (same blob id) is read there rather than by git.
    IndexFacts detectLfs(const QString& root, const QString& gitDirectory, const QString& commonDirectory,
        const QString& indexFingerprint, const GitConfiguration& configuration, const Domain::CancellationToken& token,
        Ahead* ahead = nullptr, const QByteArray* indexBytes = nullptr);

    // Starts the git runs of detectLfs() that do not depend on the configuration, before it is
    // known: the attribute files git names, while none are remembered, and the listing of the
    // index's ".gitattributes" entries, unless the facts remembered are this index's. The runs end
    // with the token, with detectLfs() when it does not need them, or with the object.
    // An index whose fingerprint is not known yet counts as one whose facts are not remembered;
    // when its bytes will come with its fingerprint (indexBytesComing), its entries are not listed
    // ahead.
    Ahead startAhead(const QString& root, const QString& gitDirectory, const std::optional<QString>& indexFingerprint,
        const Domain::CancellationToken& token, bool indexBytesComing = false) const;
    // The rest of scan(), with the LFS facts detected: the sentences in their fixed order. Runs no git.
    static QStringList sentences(const QString& gitDirectory, const QString& commonDirectory,
        const GitConfiguration& configuration, const IndexFacts& facts, bool lfsInstalled);

    // The sentences for the recovery indexes in the git directory, when they are to be reported: there
    // is a file "orvo-write-*.index" and either no "index.lock" or one that nobody holds locked. Only a
    // whole index file (IndexFileCheck) is offered as one to review or to put in place; one cut short
    // gets a sentence of its own that names it and says it must not be used. A file that cannot be read
    // counts as one to review.
    static QStringList recoveryLimitations(
        const QString& gitDirectory, IndexFileCheck::ObjectFormat format = IndexFileCheck::ObjectFormat::Sha1);
    // The recovery indexes of the git directory that can be set aside (file names, in name order): every file
    // "orvo-write-*.index" while there is no "index.lock" at all, or one a program that no longer runs left
    // (staleLock, as indexLock() tells); beside a lock in use, the index may be the one git made, or a write may be
    // running. Whole or cut short alike.
    static QStringList recoveryIndexes(const QString& gitDirectory, bool staleLock = false);

    // How long "index.lock" must stay unchanged before it counts as left by a program that no longer runs.
    static constexpr std::chrono::seconds lockQuietPeriod { 3 };
    // What uses "index.lock" in the git directory.
    struct IndexLock {
        bool exists = false;
        // Left by a program that no longer runs: nobody holds a lock on it or has it open, no git other than this
        // process's works in the folders, and it has not changed for the quiet period.
        bool stale = false;
        // Another live program that has it open, or a git that works in the repository.
        std::optional<RunningPrograms::Program> holder;
    };
    // folders: the working tree and the git directory, where a git that may hold the lock works.
    static IndexLock indexLock(
        const QString& gitDirectory, const QStringList& folders, std::chrono::seconds quiet = lockQuietPeriod);
    // Whether the two folders are one: their full, cleaned paths compare equal (ordinally).
    static bool samePath(const QString& first, const QString& second);
    // Whether the repository is a partial clone: "extensions.partialclone" has any value, or a key
    // ending in ".promisor" is true.
    static bool isPartialClone(const GitConfiguration& configuration);

    // The attribute files outside the index: "info/attributes" of the common directory, a NUL, the
    // global attributes file git reports, a NUL and the system one (unless git reads none).
    // Missing files read as empty.
    QString attributesOutsideTheIndex(const QString& root, const QString& commonDirectory,
        const GitConfiguration& configuration, const Domain::CancellationToken& token, Ahead* ahead = nullptr);
    // The LFS facts of the index, from the cache when nothing they depend on changed; indexBytes as detectLfs()
    // takes them, in the repository's object format.
    IndexFacts readIndex(const QString& root, const QString& gitDirectory, const QString& fingerprint, bool isPartial,
        const QString& attributes, const Domain::CancellationToken& token, Ahead* ahead = nullptr,
        const QByteArray* indexBytes = nullptr,
        IndexFileCheck::ObjectFormat format = IndexFileCheck::ObjectFormat::Sha1);

    static const QString& recoveryIndexNeedsReview();
    static const QString& recoveryIndexBesideLock();
    // For recovery indexes cut short; names: their file names, in order.
    static QString incompleteRecoveryIndex(const QStringList& names);
    static QString incompleteRecoveryIndexBesideLock(const QStringList& names);
    static const QString& linkedWorktree();
    static const QString& sparseCheckout();
    static const QString& partialClone();
    static const QString& lfsNotSetUp();

    // Runs started by startAhead(); each answer is taken at most once.
    class Ahead {
    public:
        Ahead() = default;
        Ahead(Ahead&&) noexcept = default;
        Ahead& operator=(Ahead&&) noexcept = default;
        // Ends the runs still going and waits for them.
        ~Ahead();

    private:
        friend class RepositoryLimitationScanner;
        void end();

        std::shared_ptr<Domain::CancellationSource> source_;
        std::future<GitResult> global_;
        std::future<GitResult> system_;
        // The ".gitattributes" blobs of the index, one object id a line.
        std::future<QByteArray> attributeObjects_;
    };

    // The attribute files git names outside the repository, for one core.attributesFile value.
    struct AttributesCache {
        std::optional<QString> attributesFile;
        QString globalPath;
        // Empty when git reads no system file.
        QString systemPath;
    };

private:
    // Keeps the answer for other scanners that start the same program in the same environment.
    void remember(const std::shared_ptr<const AttributesCache>& cache) const;

    // Whether the attribute files of the index mention "lfs": each read from the working tree when the file there
    // is its blob (same blob id), the others asked of git; nothing when the bytes are not an index that
    // IndexAttributeFiles reads.
    std::optional<bool> entriesMentionLfs(const QString& root, const QByteArray& indexBytes,
        IndexFileCheck::ObjectFormat format, const Domain::CancellationToken& token) const;
    // Whether at least one index path has the attribute "filter" set to "lfs", asking git about
    // every index path.
    bool anyLfsPath(const QString& root, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    std::shared_ptr<KnownGitFacts> facts_;
    // Filled from the process-wide answers too, when a run is started ahead.
    mutable std::atomic<std::shared_ptr<const AttributesCache>> attributes_;
};

} // namespace Orvo::Infrastructure
