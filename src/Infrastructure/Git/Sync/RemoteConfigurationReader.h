#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// Reads from a repository's git configuration everything that decides where a transfer of one remote goes and
// how: its addresses after git's URL rewrites, its fetch mappings, the SSH program and variant, the transport
// options an alias must inherit, and whether the remote can be synchronised at all. Never contacts the remote.
//
// Git derives a remote's addresses after its rewrites and its mirror setting from the settings the query reads, so
// the reader remembers, for each repository and remote name, the last listing of those settings with what git
// answered for them; a read whose listing reads back byte for byte takes those answers instead of asking git again,
// and one that finds every file the listing came from holding the same bytes (settingsStamp) asks git nothing.
// A remote that also has a file of git's older remote formats ("remotes/<name>", "branches/<name>"), which the
// listing does not show, is always asked. Copies share what they remember.
class RemoteConfigurationReader {
public:
    // At most this many fetch mappings (and at least one).
    static constexpr qsizetype maximumMappings = 32;

    // The runner should carry the fsmonitor-off local preset.
    RemoteConfigurationReader(PresetGitRunner runner, GitRefNameValidator validator);

    // The remote as synchronisation sees it; a remote that cannot be synchronised carries its limitation. Throws
    // ArgumentException "Choose an existing remote." when the snapshot has no remote of that name or the name is
    // not a valid remote name; git failures, output that is not UTF-8 and an unclosed quote in the SSH command
    // propagate.
    RemoteConfiguration read(
        const Domain::RepositorySnapshot& snapshot, const QString& name, const Domain::CancellationToken& token) const;

    // Whether a read of the same remote on the same snapshot would give the configuration's remote again, asked with
    // one git run. Every member of the remote follows from the settings the query reads (git derives the addresses
    // after its rewrites from them too), the SSH environment and the "shallow" file, so the remote is the same
    // exactly when those read the same: a configuration whose remote carries no limitation is compared by its
    // configuration id over the settings read now and the one address each way it has, and by the shallow file;
    // any other is read again in full. The settings are not asked of git again when this reader (or a copy) last read
    // them for the remote while every file git reads them from held the bytes it holds now, none of them including
    // another (settingsStamp). Throws as read() does.
    bool isUnchanged(const Domain::RepositorySnapshot& snapshot, const RemoteConfiguration& configuration,
        const Domain::CancellationToken& token) const;

    // The remote's fetch (or push) addresses after git's rewrites, one per line; always at least one line.
    QStringList readAddresses(
        const QString& root, const QString& name, bool push, const Domain::CancellationToken& token) const;

    // Exactly one url, at most one pushurl, one fetch and one push address.
    static bool hasSingleDestination(const QStringList& urls, const QStringList& pushUrls,
        const QStringList& fetchLines, const QStringList& pushLines);

    struct Mappings {
        QList<Domain::RemoteRefspecMapping> mappings;
        // A fetch value was dropped: it is not a branch mapping into the remote's own namespace, or git refuses it.
        bool unsupported = false;
        bool operator==(const Mappings&) const = default;
    };
    Mappings readMappings(const QString& root, const QString& name, const GitConfiguration& configuration,
        const Domain::CancellationToken& token) const;
    bool isValidMapping(
        const QString& root, const Domain::RemoteRefspecMapping& mapping, const Domain::CancellationToken& token) const;

    struct Ssh {
        QString command;
        QString variant;
        bool operator==(const Ssh&) const = default;
    };
    // From the application's own environment (GIT_SSH_COMMAND, GIT_SSH, GIT_SSH_VARIANT), then the entries
    // core.sshcommand and ssh.variant; "ssh" when nothing is set. A variant of "auto" is guessed from the command.
    static Ssh readSsh(const GitConfiguration& configuration);
    // The variant git guesses from a command's program name: "plink", "tortoiseplink" or "ssh". Throws
    // FormatException when the command starts with a quote that is not closed.
    static QString variantOf(const QString& command);

    // SHA-256 (64 upper-case hexadecimal digits) of every entry read, the address lines and the SSH settings: any
    // change to a remote, to SSH or to a URL rewrite changes it.
    static QString configurationId(const GitConfiguration& configuration, const QStringList& fetchLines,
        const QStringList& pushLines, const QString& command, const QString& variant);

    // The regular expression of the settings read.
    static const QString& query();

    // Limitation sentences of this reader's own (the mapping and overlap sentences are SyncOutcomeText's).
    static const QString& multipleUrls();
    static const QString& mirror();
    static const QString& unsupportedMapping();
    static const QString& shallow();
    static const QString& unsupportedSsh();
    // An address that git would read as an option, or that runs a command (ext::, fd::).
    static const QString& unsafeAddress();
    // git would read the address as an option ("-" first), or its transport runs a command (ext::, fd::).
    static bool isUnsafeAddress(const QString& address);
    // ArgumentException message of a remote the snapshot lacks or whose name is not valid.
    static const QString& missingRemote();

private:
    // What git answered for one listing of the settings: the addresses each way and whether it is a mirror.
    struct Answers {
        QByteArray listing;
        int listingExit = 0;
        QStringList fetchLines;
        QStringList pushLines;
        bool mirrored = false;
        // The stamp of the files the settings were read from (settingsStamp), when it was the same before and after
        // git read them; empty otherwise.
        QByteArray stamp;
    };
    struct Remembered {
        std::mutex lock;
        QHash<QString, Answers> answers;
    };

    // The arguments of the address read, and the lines of its answer.
    static QStringList addressArguments(const QString& name, bool push);
    static QStringList addressLines(const GitResult& result);
    // The configuration files git reads outside the repository, asked of git once per program ("git var
    // GIT_CONFIG_GLOBAL" and "GIT_CONFIG_SYSTEM"); nothing when git cannot name them.
    std::optional<QStringList> filesOutsideTheRepository(
        const QString& root, const Domain::CancellationToken& token) const;
    // The SHA-256 of every file git reads the settings from (the system and global files, the repository's config and
    // config.worktree, each by path and bytes, or as absent) and of the SSH environment; nothing when git is to be
    // asked instead: GIT_CONFIG is set, the files outside are not known, a file cannot be read or is larger than
    // 1 MiB, or a file mentions "include" in any case (an include names another file, perhaps under a condition).
    std::optional<QByteArray> settingsStamp(
        const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const;
    // The settings listing with git's answers for it: remembered ones when the files they were read from hold the
    // same bytes (stamp: taken before, or none), else when the listing reads as it did.
    Answers readAnswers(const Domain::RepositorySnapshot& snapshot, const QString& name,
        const std::optional<QByteArray>& stamp, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    GitRefNameValidator validator_;
    std::shared_ptr<Remembered> remembered_ = std::make_shared<Remembered>();
};

} // namespace Orvo::Infrastructure
