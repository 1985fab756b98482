#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfigEntry.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayList>
#include <QList>

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The author and committer identities exactly as git would use them for a new commit, asked from
// git's "var" command so that every configuration source and environment variable counts.
class GitIdentityReader {
public:
    explicit GitIdentityReader(PresetGitRunner runner);

    // The identity git reports for "GIT_AUTHOR_IDENT" or "GIT_COMMITTER_IDENT" in the root; nothing
    // when git cannot produce one (no e-mail configured and none guessable) or prints an unreadable
    // line. Git's exit code never fails the read; cancellation and the runner's own errors pass.
    std::optional<Domain::GitIdentity> read(
        const QString& root, const QString& variable, const Domain::CancellationToken& token) const;

    // Whether git gives the committer exactly what it gives the author (the same identity, or the
    // same refusal), so one "git var" run answers for both: git's "var" takes one variable at a
    // time, and its listing form builds identities without the checks the single form makes. Git
    // builds both from the same defaults and differs only where GIT_AUTHOR_NAME, _EMAIL and _DATE
    // or the configuration keys author.name and author.email are set unlike their committer
    // counterparts. identityKeys: every author.name, author.email, committer.name and
    // committer.email entry of the configuration.
    bool committerIsAuthor(const QString& root, const QList<GitConfigEntry>& identityKeys) const;
    // The same, for the complete environment git runs with ("NAME=VALUE" entries).
    static bool committerIsAuthor(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys);

    // Whether git takes the author's name and e-mail from the environment or the identity keys alone
    // (GIT_AUTHOR_NAME, author.name or user.name; GIT_AUTHOR_EMAIL, author.email, user.email or EMAIL),
    // so that its answer depends on nothing else, such as the host name or the account's full name.
    bool authorIsExplicit(const QString& root, const QList<GitConfigEntry>& identityKeys) const;
    static bool authorIsExplicit(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys);
    // The same for the committer (GIT_COMMITTER_NAME, committer.name or user.name; GIT_COMMITTER_EMAIL,
    // committer.email, user.email or EMAIL).
    bool committerIsExplicit(const QString& root, const QList<GitConfigEntry>& identityKeys) const;
    static bool committerIsExplicit(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys);

    // Every author.name, author.email, committer.name, committer.email, user.name and user.email entry of the
    // configuration in the root, in git's order (the identity keys the snapshot reads beside its configuration);
    // empty when there is none. Throws GitCommandException when git fails, FormatException for a listing that
    // cannot be parsed.
    QList<GitConfigEntry> readIdentityKeys(const QString& root, const Domain::CancellationToken& token) const;

    // The identity in a line of "git var" ("Name <e-mail> seconds zone"): the name before the last
    // '<' that precedes the last '>', without trailing white space, and the e-mail between them.
    // Nothing when there is no '>', the '<' is the first character, or the e-mail is empty.
    static std::optional<Domain::GitIdentity> fromVarLine(const QString& line);

    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
