#pragma once

#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// The small reads that fill single members of a repository snapshot: the reword check, the
// commits a detached HEAD would leave behind, the name of a rebase's base, the ref fingerprints,
// the configuration subset, the remotes and whether Git LFS runs. Every git run uses the plain
// runner given at construction, the repository root as working folder and literal pathspecs.
// The reads of one snapshot run one after another; different snapshots may be read at once.
class SnapshotDetailReader {
public:
    // The stash head, the fingerprints of the local branches, remote-tracking refs and tags, and
    // the commit of the upstream's remote-tracking ref.
    struct Refs {
        std::optional<QString> stashHead;
        QString localRefs;
        QString remoteRefs;
        QString tagRefs;
        std::optional<QString> upstreamHead;

        bool operator==(const Refs& other) const = default;
    };

    // The refs before the upstream is known: every remote-tracking ref's commit is kept, so that
    // the upstream's can be picked once status has named it.
    struct AllRefs {
        Refs refs;
        QHash<QString, QString> remoteHeads;

        // The refs readRefs() gives for that upstream.
        Refs forUpstream(const std::optional<QString>& upstream) const;
    };

    explicit SnapshotDetailReader(PresetGitRunner plainRunner);

    SnapshotDetailReader(const SnapshotDetailReader&) = delete;
    SnapshotDetailReader& operator=(const SnapshotDetailReader&) = delete;

    // Whether HEAD has the stopped commit's author name, e-mail, author date and message, that is
    // HEAD was made anew from it. Throws FormatException for a stopped commit that is not an
    // object id, GitCommandException when git fails.
    bool isMadeAnew(const QString& root, const QString& stoppedCommit, const Domain::CancellationToken& token) const;

    // The message the running rebase's plan gives the step git recorded last as done: a rewrite's planned message
    // for it, else the message of the commit git keeps for it. Absent when there is none to read.
    std::optional<QString> plannedMessage(
        const QString& root, const QString& gitDirectory, const Domain::CancellationToken& token) const;

    // The commits of a detached HEAD that no branch, remote-tracking ref or tag holds. 0 on a
    // branch, on an unborn HEAD, and whenever git cannot count.
    int countDetachedCommits(const QString& root, const std::optional<QString>& branch,
        const std::optional<QString>& head, const Domain::CancellationToken& token) const;

    // The local branch that points at the commit, else the remote-tracking branch (not a remote's
    // HEAD); nothing when neither does or git fails. Throws DecodingException for a ref name that
    // is not UTF-8.
    std::optional<QString> readOntoName(
        const QString& root, const QString& onto, const Domain::CancellationToken& token) const;

    // The refs the snapshot remembers; upstream is "remote/branch" as git's status names it.
    // Throws GitCommandException when git fails, DecodingException for output that is not UTF-8.
    Refs readRefs(
        const QString& root, const std::optional<QString>& upstream, const Domain::CancellationToken& token) const;

    // readRefs() without the upstream, in the same single git run.
    AllRefs readAllRefs(const QString& root, const Domain::CancellationToken& token) const;

    // The configuration keys the snapshot needs (configurationPattern()); empty when nothing
    // matches. Throws GitCommandException when git fails (for example on a broken configuration
    // file) and FormatException for a listing that cannot be parsed.
    GitConfiguration readConfiguration(const QString& root, const Domain::CancellationToken& token) const;

    // readConfiguration() and, in the same git run, the keys a commit's identities come from
    // (user., author. and committer. name and email), kept apart.
    struct ConfigurationAndIdentities {
        GitConfiguration configuration;
        QList<GitConfigEntry> identityKeys;
    };
    ConfigurationAndIdentities readConfigurationAndIdentities(
        const QString& root, const Domain::CancellationToken& token) const;

    // The remotes of the configuration in name order, their addresses redacted for display, as "remote -v"
    // lists them. Runs nothing without remotes, nor where the configuration shows git would list its own
    // addresses unchanged (no "url.<base>.insteadOf" or "pushInsteadOf", no empty address). Throws
    // GitCommandException when git fails.
    // `listing`, when given, is a "remote -v" run started ahead for the same configuration; it is
    // taken (its failure thrown) only when there are remotes.
    QList<Domain::RepositoryRemote> readRemotes(const QString& root, const GitConfiguration& configuration,
        const Domain::CancellationToken& token, std::future<GitResult>* listing = nullptr) const;
    // Starts the "remote -v" listing readRemotes() takes, on a thread of its own.
    std::future<GitResult> startRemoteListing(const QString& root, const Domain::CancellationToken& token) const;

    // Whether Git LFS runs; asked once per git program path and then remembered. The git-lfs
    // program is found the way git finds it (git's exec path, then the absolute folders of PATH)
    // and run directly with "version": never as "git lfs", where a repository alias named lfs
    // would answer when no git-lfs is installed.
    bool gitLfsRuns(const QString& root, const Domain::CancellationToken& token) const;

    // The git-lfs program in the exec path or in an absolute folder of PATH, in that order.
    static std::optional<QString> findGitLfs(const QString& execPath);

    // The extended regular expression of configuration keys that readConfiguration() asks for.
    static const QString& configurationPattern();

    // The fingerprint of a ref text: the empty text for an empty one, otherwise the upper-case
    // hexadecimal SHA-256 of its bytes.
    static QString fingerprint(QByteArrayView text);

    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    struct LfsProbe {
        QString program;
        bool runs = false;
    };

    // Runs a program other than git in the root, with git's environment; returns its exit code.
    int runsDirectly(const QString& root, const QString& program, const QStringList& arguments,
        const Domain::CancellationToken& token) const;
    QString getUrl(const QString& root, const QString& name, bool push, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    // Replaced whole, never changed in place.
    mutable std::atomic<std::shared_ptr<const LfsProbe>> lfs_;
};

} // namespace Orvo::Infrastructure
