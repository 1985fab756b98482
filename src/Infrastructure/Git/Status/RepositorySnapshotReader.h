#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Conflicts/MergeResolutionReader.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"
#include "Infrastructure/Git/Status/SnapshotDetailReader.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// Reads a whole repository into one snapshot: finds the repository, checks the git version, runs
// the git commands that need nothing else at once, then the few that depend on their answers
// together with the git-directory reads, and ends with the same comparison that guards writes. The
// first attempt starts together with the location, where the repository's files place it, and is
// kept only when git places it there too. A read that saw the repository move is thrown away and
// made once more; a second move fails with ChangedDuringRead. Every other
// failure ends as a RepositoryException, except the caller's cancellation. Reads of several
// repositories may run at once; they share only the whole-value caches.
class RepositorySnapshotReader {
public:
    // Where a repository lives; all absolute paths.
    struct Location {
        QString topLevel;
        QString gitDirectory;
        QString commonDirectory;
        std::optional<QString> superproject;

        bool operator==(const Location& other) const = default;
    };

    // facts: what earlier reads learnt and this one may reuse; by default the process's, see KnownGitFacts.
    explicit RepositorySnapshotReader(
        std::shared_ptr<const GitProcessRunner> runner, std::shared_ptr<KnownGitFacts> facts = nullptr);

    RepositorySnapshotReader(const RepositorySnapshotReader&) = delete;
    RepositorySnapshotReader& operator=(const RepositorySnapshotReader&) = delete;

    // The snapshot of the repository that holds the folder. Throws RepositoryException:
    // PathUnavailable (blank or missing folder, no git run), NotRepository, UnsafeDirectory,
    // BareRepository, GitMissing, GitTooOld, InvalidGitVersion, ReadFailed, OutputTooLarge or
    // ChangedDuringRead; the caller's cancellation throws OperationCanceledException.
    Domain::RepositorySnapshot read(const QString& folder, const Domain::CancellationToken& token);
    // The same read, with statusOutput receiving the status git printed for the snapshot, byte for byte
    // (WorkingTreeStatus::read), so that a writer can compare it with a status it read before.
    Domain::RepositorySnapshot read(
        const QString& folder, const Domain::CancellationToken& token, QByteArray* statusOutput);

    // The repository that holds the root. Throws RepositoryException BareRepository,
    // UnsafeDirectory or NotRepository when git refuses; ReadFailed with git's words as details
    // when git found a repository it cannot open (an unknown repository extension, a broken or
    // cyclic configuration); FormatException("Invalid repository location.") for an answer of an
    // unexpected shape.
    Location locate(const QString& root, const Domain::CancellationToken& token) const;

    // Where the repository that holds the folder lies, as its files tell without running git: the
    // nearest folder upwards with a ".git" folder, or a ".git" file naming one, and the common
    // directory its "commondir" file names; all real paths. Nothing when the files do not say.
    // Only a guess: locate() has the final word.
    static std::optional<Location> expectedLocation(const QString& folder);

    // One read of the located repository; nothing when HEAD, the branch, the operation, the merge
    // or rebase state or the index moved while it was reading. Failures propagate unchanged.
    std::optional<Domain::RepositorySnapshot> readAttempt(const QString& root, const QString& gitDirectory,
        const QString& commonDirectory, const QString& gitVersion, const Domain::CancellationToken& token);

    // The version text of the git program in use ("2.47.3"), asked once per program path. Throws
    // RepositoryException GitTooOld or InvalidGitVersion, GitCommandException when git fails.
    QString gitVersion(const QString& folder, const Domain::CancellationToken& token);

    // Rethrows the exception being handled as the repository error a read reports: a git program
    // that cannot be found → GitMissing; output over the limit → OutputTooLarge; I/O, access,
    // argument (invalid UTF-8 included), format, system and git failures → ReadFailed, carrying
    // git's standard error when git failed. Repository
    // errors, cancellation and anything else pass unchanged. Call only inside a catch block.
    [[noreturn]] static void rethrowAsRepositoryError(const QString& gitProgram);

    // Whether the git program cannot be found: a path that names no file, or a bare name that is
    // on no folder of PATH.
    static bool gitIsMissing(const QString& gitProgram);

    const PresetGitRunner& runner() const noexcept { return plain_; }
    const SnapshotDetailReader& details() const noexcept { return details_; }
    // The text of the shared git program holder at this moment.
    QString gitProgram() const;

private:
    // The runs of one attempt and what they hand over, defined with the reads.
    struct Attempt;
    template <typename T> class Outcome;
    struct Configured;

    // Starts the runs of one attempt. The index file is opened first (or found to be the one the
    // last fingerprint was taken from) and hashed while the runs go. Throws as readAttempt().
    // keepStatusOutput: the attempt keeps git's status output as well.
    std::unique_ptr<Attempt> startAttempt(const QString& root, const QString& gitDirectory,
        const QString& commonDirectory, const Domain::CancellationToken& token, bool keepStatusOutput = false);
    // The fingerprint of the index when the file is still the one the last fingerprint (this reader's, or another
    // reader's of the process) was taken from.
    std::optional<IndexFingerprint::Taken> unchangedIndex(const QString& gitDirectory) const;
    // The attempt's configuration run: the configuration, then the reads that need it, together.
    Configured readConfigured(Attempt& attempt, const std::shared_future<IndexFingerprint::Taken>& index);
    // Takes the attempt's index fingerprint and keeps it as the newest, for this reader and the process.
    void rememberIndex(Attempt& attempt);
    // A rebase stopped on a reword step without conflicts whose commit git made anew stops for its message.
    void markStoppedForEdit(Domain::RepositoryRebase& rebase, const QString& root, const QString& gitDirectory,
        const Domain::CancellationToken& runs) const;
    // The rebase's onto name, and the plan's message for a step whose message git had not written yet.
    void completeRebase(Domain::RepositoryRebase& rebase, const QString& root, const QString& gitDirectory,
        const Domain::CancellationToken& runs) const;
    // The author (asked ahead or with the configuration) and the committer; the author is remembered for the
    // program when the configuration sets it.
    std::pair<std::optional<Domain::GitIdentity>, std::optional<Domain::GitIdentity>> identitiesOf(
        Attempt& attempt, Configured& configured);
    // The rest of the attempt, with its runs' answers taken in a fixed order.
    std::optional<Domain::RepositorySnapshot> finishAttempt(Attempt& attempt, const QString& gitVersion);

    struct VersionProbe {
        QString program;
        QString version;
    };
    struct IndexProbe {
        QString gitDirectory;
        IndexFingerprint::Taken index;
    };
    // Where git placed the repository of a folder, for one program identity, with the stamps of what decides it
    // (see locationStamps()).
    struct LocationProbe {
        QString folder;
        QByteArray program;
        Location location;
        QByteArray stamps;
    };

    // The location git gave last for the folder, when the repository's files place it there still, the program
    // and its environment are the same and nothing that decides it changed since: the folders' identities and
    // owners, the ".git" entry, and the git directory's "commondir", "config" and "config.worktree" files (the
    // only configuration git reads to place a repository). Git is asked again once any read of it fails.
    std::optional<Location> knownLocation(
        const QString& folder, const std::optional<Location>& expected, const std::optional<QByteArray>& program) const;
    // stamps: locationStamps() of the expected location, taken before git was asked.
    void rememberLocation(const QString& folder, const std::optional<Location>& expected,
        const std::optional<QByteArray>& program, const Location& location, const QByteArray& stamps);
    static QByteArray locationStamps(const QString& folder, const Location& location);

    PresetGitRunner plain_;
    std::shared_ptr<KnownGitFacts> facts_;
    GitIdentityReader identities_;
    RepositoryLimitationScanner limitations_;
    MergeResolutionReader resolutions_;
    ExpectedStateCheck stateCheck_;
    // Replaced whole, never changed in place.
    std::atomic<std::shared_ptr<const VersionProbe>> version_;
    // The last index fingerprint taken, hashed again only when its file is no longer the same.
    std::atomic<std::shared_ptr<const IndexProbe>> index_;
    std::atomic<std::shared_ptr<const LocationProbe>> location_;
    // The detail reads with the LFS cache.
    SnapshotDetailReader details_;
};

} // namespace Orvo::Infrastructure
