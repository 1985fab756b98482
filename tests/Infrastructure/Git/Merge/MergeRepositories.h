#pragma once

// Repositories with a branch "feature" to merge into "main", and what a merge leaves behind, for the merge tests.

#include "Domain/Writes/WriteRequests.h"
#include "Support/FaultLoop.h"
#include "Support/RoutedWrites.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace Orvo::Tests {

// How "main" and "feature" stand to each other.
enum class Divergence {
    // main is an ancestor of feature.
    FeatureAhead,
    // Both have commits of their own, touching different files.
    Diverged,
    // Both changed the same line of a.txt.
    Conflicting,
    // feature is an ancestor of main.
    MainAhead,
};

// A repository on "main" with a branch "feature", both from one base commit.
inline TestRepository mergeRepository(Divergence divergence)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    if (divergence != Divergence::MainAhead) {
        repository.commitFile(QStringLiteral("f.txt"), "feature\n", QStringLiteral("feature work"));
        if (divergence == Divergence::Conflicting)
            repository.commitFile(QStringLiteral("a.txt"), "feature side\n", QStringLiteral("feature edit"));
    }
    repository.git({ "switch", "--quiet", "main" });
    if (divergence == Divergence::Diverged || divergence == Divergence::MainAhead)
        repository.commitFile(QStringLiteral("m.txt"), "main\n", QStringLiteral("main work"));
    if (divergence == Divergence::Conflicting)
        repository.commitFile(QStringLiteral("a.txt"), "main side\n", QStringLiteral("main edit"));
    return repository;
}

inline QString featureHead(const TestRepository& repository)
{
    return repository.git({ "rev-parse", "feature" }).text();
}

// The request to merge "feature" into the repository's current branch, planned on a fresh read.
inline Domain::MergeRequest mergeFeature(const TestRepository& repository, bool noFastForward = false)
{
    return Domain::MergeRequest { .common = { .expected = plannedOn(repository) },
        .fromName = QStringLiteral("feature"),
        .fromHead = featureHead(repository),
        .noFastForward = noFastForward,
        .message = QStringLiteral("Merge branch 'feature'") };
}

// The tree an index file of the repository holds.
inline QString treeOfIndexFile(const TestRepository& repository, const QString& indexPath)
{
    ScopedEnvironment environment;
    environment.set("GIT_INDEX_FILE", QFile::encodeName(indexPath));
    return repository.git({ "write-tree" }).text();
}

} // namespace Orvo::Tests
