#pragma once

// Repositories with branches to switch to, create, rename and delete, the branch requests, and what a branch write
// leaves, for the branch writer tests.

#include "Infrastructure/Git/Merge/MergeRepositories.h"

#include "Domain/Writes/WriteRequests.h"

#include <QTemporaryDir>

namespace Orvo::Tests {

// main: "base" (a.txt, b.txt); "topic" (from base): "topic work" changes b.txt and adds t.txt; main then adds m.txt.
// topic is not merged into main.
inline TestRepository branchRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "branch", "topic" });
    repository.git({ "switch", "--quiet", "topic" });
    repository.write(QStringLiteral("b.txt"), "topic b\n");
    repository.write(QStringLiteral("t.txt"), "topic\n");
    repository.commitAll(QStringLiteral("topic work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("m.txt"), "main\n", QStringLiteral("main work"));
    return repository;
}

inline Domain::BranchRequest branchRequest(
    const TestRepository& repository, Domain::BranchAction action, const Domain::BranchOperation& branch)
{
    return Domain::BranchRequest {
        .common = { .expected = plannedOn(repository) }, .branch = branch, .action = action
    };
}

inline Domain::BranchRenameRequest renameRequest(
    const TestRepository& repository, const QString& name, const QString& newName)
{
    return Domain::BranchRenameRequest {
        .common = { .expected = plannedOn(repository) }, .name = name, .newName = newName
    };
}

// The ref HEAD names, or "" when it is detached.
inline QString headRef(const TestRepository& repository)
{
    return repository.tryGit({ "symbolic-ref", "--quiet", "HEAD" }).text();
}

inline QString tipOf(const TestRepository& repository, const QString& branch)
{
    return repository.tryGit({ "rev-parse", "--verify", "--quiet", QStringLiteral("refs/heads/") + branch }).text();
}

// The configuration keys of a branch's section, one a line.
inline QString sectionKeys(const TestRepository& repository, const QString& branch)
{
    return repository
        .tryGit({ "config", "--local", "--name-only", "--get-regexp", QStringLiteral("^branch\\.") + branch + "\\." })
        .text();
}

} // namespace Orvo::Tests
