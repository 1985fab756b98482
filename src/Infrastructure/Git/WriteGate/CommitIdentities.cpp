/*
 * Finds the author and committer, taking remembered answers first and asking git only for what is
 * still missing. Answers are kept per git program and identity keys, and new ones go back into the
 * shared facts.
 */
#include "Infrastructure/Git/WriteGate/CommitIdentities.h"

#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"

#include <future>

namespace Orvo::Infrastructure {

using Domain::GitIdentity;

CommitIdentities::Identities CommitIdentities::read(
    const GitIdentityReader& reader, KnownGitFacts& facts, const QString& root, const Domain::CancellationToken& token)
{
    const std::optional<QByteArray> program = GitProgramIdentity::of(reader.runner());
    // The keys are worth reading only where an answer for them may be known.
    std::optional<QList<GitConfigEntry>> keys;
    if (program && facts.knowsAuthors(*program))
        keys = reader.readIdentityKeys(root, token);
    Identities known;
    bool sameCommitter = false;
    if (keys) {
        // keys is set only when program is, so dereferencing program holds here and below.
        known.author = facts.author(*program, *keys);
        sameCommitter = reader.committerIsAuthor(root, *keys);
        known.committer = sameCommitter ? known.author : facts.committer(*program, *keys);
    }
    if (known.author && known.committer)
        return known;

    using IdentityRun = std::future<std::optional<GitIdentity>>;
    // variable is copied because the parameter ends before the thread does. The rest is held by
    // reference: a std::async future waits in its destructor, even if the other get() throws.
    const auto ask = [&](const QString& variable) {
        return std::async(
            std::launch::async, [&reader, &root, &token, variable] { return reader.read(root, variable, token); });
    };
    IdentityRun authorRun;
    IdentityRun committerRun;
    if (!known.author)
        authorRun = ask(QStringLiteral("GIT_AUTHOR_IDENT"));
    // The author's run answers for a committer git builds the same way.
    if (!known.committer && !sameCommitter)
        committerRun = ask(QStringLiteral("GIT_COMMITTER_IDENT"));
    const bool authorAsked = authorRun.valid();
    const bool committerAsked = committerRun.valid();
    Identities read = known;
    if (authorAsked)
        read.author = authorRun.get();
    // With both unknown and sameCommitter true, one run starts and its answer fills both fields.
    if (committerAsked)
        read.committer = committerRun.get();
    else if (sameCommitter)
        read.committer = read.author;
    // Only a fresh answer that the reader calls explicit is remembered; a committer copied from
    // the author is not stored.
    if (keys) {
        if (authorAsked && read.author && reader.authorIsExplicit(root, *keys))
            facts.rememberAuthor(*program, *keys, *read.author);
        if (committerAsked && read.committer && reader.committerIsExplicit(root, *keys))
            facts.rememberCommitter(*program, *keys, *read.committer);
    }
    return read;
}

} // namespace Orvo::Infrastructure
