#pragma once

#include "Support/FaultLoop.h"

// Repositories with a branch "main" to rebase or rewrite, the requests the tests send, and what a rebase leaves.

#include "Domain/Writes/WriteRequests.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace Orvo::Tests {

// A folder name that a shell would split, end a quote in, or expand, were the path not quoted.
inline QString oddFolderName()
{
    return QStringLiteral("it's a $HOME \"dir\"");
}

// The full message of a commit as git keeps it.
inline QString messageOf(const TestRepository& repository, const QString& revision)
{
    const QByteArray object = repository.git({ "cat-file", "commit", revision }).standardOutput;
    return QString::fromUtf8(object.mid(object.indexOf("\n\n") + 2));
}

// The commits of main after base (or all of them), oldest first.
inline QStringList commitsOf(const TestRepository& repository, const QString& base = {})
{
    const QString range = base.isEmpty() ? QStringLiteral("HEAD") : base + QStringLiteral("..HEAD");
    return repository.git({ "rev-list", "--reverse", range, "--" }).text().split(u'\n', Qt::SkipEmptyParts);
}

// One step of a plan for an existing commit, picked unless said otherwise, keeping its message.
inline Domain::RewriteStep stepOf(const TestRepository& repository, const QString& id,
    Domain::RewriteAction action = Domain::RewriteAction::Pick, const std::optional<QString>& message = {})
{
    const QString original = messageOf(repository, id);
    return Domain::RewriteStep { .id = id,
        .subject = original.section(u'\n', 0, 0),
        .original = original,
        .action = action,
        .message = message.value_or(original) };
}

inline Domain::RewriteRequest rewriteOf(
    const TestRepository& repository, const std::optional<QString>& base, const QList<Domain::RewriteStep>& steps)
{
    return Domain::RewriteRequest { .common = { .expected = plannedOn(repository) }, .base = base, .steps = steps };
}

inline Domain::RebaseRequest rebaseOnto(const TestRepository& repository, const QString& name)
{
    return Domain::RebaseRequest { .common = { .expected = plannedOn(repository) },
        .ontoName = name,
        .ontoHead = repository.git({ "rev-parse", name }).text() };
}

inline Domain::RebaseContinueRequest continueWith(const TestRepository& repository, const QString& message)
{
    return Domain::RebaseContinueRequest { .common = { .expected = plannedOn(repository) }, .message = message };
}

inline Domain::RebaseAbortRequest abortOf(const TestRepository& repository)
{
    return Domain::RebaseAbortRequest { .common = { .expected = plannedOn(repository) } };
}

inline QString planFolderOf(const TestRepository& repository)
{
    return QDir(repository.gitDir()).filePath(QStringLiteral("orvo-rebase"));
}

inline bool rebaseRunning(const TestRepository& repository)
{
    return QFileInfo::exists(QDir(repository.gitDir()).filePath(QStringLiteral("rebase-merge")));
}

// Three commits on main, each adding its own file: "first", "second", "third".
inline TestRepository threeCommits(const QString& folder = {})
{
    TestRepository repository = folder.isEmpty() ? TestRepository() : TestRepository::inFolderNamed(folder);
    repository.commitFile(QStringLiteral("one.txt"), "1\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("two.txt"), "2\n", QStringLiteral("second"));
    repository.commitFile(QStringLiteral("three.txt"), "3\n", QStringLiteral("third"));
    return repository;
}

} // namespace Orvo::Tests
