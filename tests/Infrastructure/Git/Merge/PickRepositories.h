#pragma once

// Repositories to cherry-pick from and revert in, the requests, and what a fresh read shows of a pick, for the
// cherry-pick and revert tests.

#include "MergeRepositories.h"

#include "Domain/Writes/WriteRequests.h"

#include <QFile>

namespace Orvo::Tests {

// Short id as the sentences name a commit.
inline QString seven(const QString& id)
{
    return id.left(7);
}

inline Domain::CherryPickRequest cherryPickOf(const TestRepository& repository, const QString& commit)
{
    return Domain::CherryPickRequest { .common = { .expected = plannedOn(repository) }, .commit = commit };
}

inline Domain::RevertRequest revertOf(const TestRepository& repository, const QString& commit)
{
    return Domain::RevertRequest { .common = { .expected = plannedOn(repository) }, .commit = commit };
}

inline Domain::PickContinueRequest finishPick(const TestRepository& repository)
{
    return Domain::PickContinueRequest { .common = { .expected = plannedOn(repository) } };
}

inline Domain::PickAbortRequest abortPick(const TestRepository& repository)
{
    return Domain::PickAbortRequest { .common = { .expected = plannedOn(repository) } };
}

// Which of git's pick heads the git directory holds: "CHERRY_PICK_HEAD", "REVERT_HEAD" or "".
inline QString pickHeadFile(const TestRepository& repository)
{
    for (const QString& name : { QStringLiteral("CHERRY_PICK_HEAD"), QStringLiteral("REVERT_HEAD") }) {
        if (QFile::exists(gitFile(repository, name)))
            return name;
    }
    return {};
}

inline QString firstParent(const TestRepository& repository)
{
    return repository.tryGit({ "rev-parse", "--verify", "--quiet", "HEAD^" }).text();
}

} // namespace Orvo::Tests
