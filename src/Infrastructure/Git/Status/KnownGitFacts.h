#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Infrastructure/Git/Parsing/GitConfigEntry.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// What repository reads learn that stays true until a file changes, kept for every reader of the
// process and, once persistTo() names a file, for the next process too:
// - by git program identity (see GitProgramIdentity): the version, the attribute files git reads
//   outside a repository, and the author and committer identities git gave for a set of identity settings
//   that named both the name and the e-mail (see GitIdentityReader::authorIsExplicit, committerIsExplicit);
// - by git directory: the last index fingerprint with the stamp of its file, and the LFS facts of that
//   index.
// Each answer is used only under the same conditions as in the process that learnt it: the same program
// identity, an index file with the same stamp, the same attribute texts. A missing, unreadable or
// foreign file starts empty; writing it is best effort, never a read's failure. Thread-safe.
class KnownGitFacts {
public:
    using AttributeFiles = RepositoryLimitationScanner::AttributesCache;
    using IndexFacts = RepositoryLimitationScanner::IndexFacts;

    // The author identities kept for one program; more settings than this start the list anew.
    static constexpr int authorLimit = 16;
    // The programs (each set of the variables git reads is one) and the git directories whose facts are kept; the least
    // recently learnt go first.
    static constexpr int programLimit = 16;
    static constexpr int repositoryLimit = 64;

    KnownGitFacts() = default;
    KnownGitFacts(const KnownGitFacts&) = delete;
    KnownGitFacts& operator=(const KnownGitFacts&) = delete;

    // The facts every reader of this process shares unless given its own.
    static const std::shared_ptr<KnownGitFacts>& shared();

    // Takes in what the file holds and writes every later change there; an empty path keeps them in this process.
    void persistTo(const QString& path);

    std::optional<QString> version(const QByteArray& program) const;
    void rememberVersion(const QByteArray& program, const QString& version);

    std::shared_ptr<const AttributeFiles> attributeFiles(const QByteArray& program) const;
    void rememberAttributeFiles(const QByteArray& program, const std::shared_ptr<const AttributeFiles>& files);

    // settings: every identity key of the configuration, as read (see SnapshotDetailReader).
    bool knowsAuthors(const QByteArray& program) const;
    std::optional<Domain::GitIdentity> author(const QByteArray& program, const QList<GitConfigEntry>& settings) const;
    void rememberAuthor(
        const QByteArray& program, const QList<GitConfigEntry>& settings, const Domain::GitIdentity& author);
    // The same for the committer identity git gave (see GitIdentityReader::committerIsExplicit), kept beside the
    // authors under keys of their own.
    std::optional<Domain::GitIdentity> committer(
        const QByteArray& program, const QList<GitConfigEntry>& settings) const;
    void rememberCommitter(
        const QByteArray& program, const QList<GitConfigEntry>& settings, const Domain::GitIdentity& committer);

    // Only a fingerprint with a stamp is kept: without one the file's bytes were not settled.
    std::optional<IndexFingerprint::Taken> index(const QString& gitDirectory) const;
    void rememberIndex(const QString& gitDirectory, const IndexFingerprint::Taken& index);

    std::shared_ptr<const IndexFacts> indexFacts(const QString& gitDirectory) const;
    void rememberIndexFacts(const std::shared_ptr<const IndexFacts>& facts);

private:
    struct Program {
        std::optional<QString> version;
        std::shared_ptr<const AttributeFiles> attributeFiles;
        // By the bytes of the identity settings; a few at most, one per identity in use.
        QHash<QByteArray, Domain::GitIdentity> authors;
        quint64 learnt = 0;
    };
    struct Repository {
        std::optional<IndexFingerprint::Taken> index;
        std::shared_ptr<const IndexFacts> facts;
        quint64 learnt = 0;
    };

    // The key of a program identity: its SHA-256, since an identity holds a long list of variables.
    static QByteArray programKey(const QByteArray& identity);
    static QByteArray settingsKey(const QList<GitConfigEntry>& settings);
    // A committer's key: never one of an author, whose keys are Base64 alone.
    static QByteArray committerKey(const QList<GitConfigEntry>& settings)
    {
        return "committer:" + settingsKey(settings);
    }
    std::optional<Domain::GitIdentity> identity(const QByteArray& program, const QByteArray& key) const;
    void rememberIdentity(const QByteArray& program, const QByteArray& key, const Domain::GitIdentity& identity);
    // The entry of the key, made the most recently learnt; the oldest beyond the limit is dropped.
    template <typename Key, typename Entry> Entry& learnt(QHash<Key, Entry>& entries, const Key& key, int limit);
    Program& programEntry(const QByteArray& key) { return learnt(programs_, key, programLimit); }
    Repository& repository(const QString& gitDirectory) { return learnt(repositories_, gitDirectory, repositoryLimit); }
    void load(const QByteArray& bytes);
    QByteArray saved() const;
    // Called with the mutex held.
    void save() const;

    mutable std::mutex mutex_;
    QHash<QByteArray, Program> programs_;
    QHash<QString, Repository> repositories_;
    quint64 learnt_ = 0;
    QString path_;
};

} // namespace Orvo::Infrastructure
