#pragma once

// Merges stopped on conflicts, for the tests of the merge tool and its sentences.

#include "Support/TestRepository.h"

#include <QStringList>

namespace Orvo::Tests {

// A merge of "side" into "main" stopped on a conflict in each of paths; "b.txt" is a tracked file neither side
// touches.
inline TestRepository mergeStoppedOnConflicts(const QStringList& paths)
{
    TestRepository repository;
    for (const QString& path : paths)
        repository.write(path, "base\n");
    repository.write(QStringLiteral("b.txt"), "other\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    for (const QString& path : paths)
        repository.write(path, "side\n");
    repository.commitAll(QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    for (const QString& path : paths)
        repository.write(path, "main\n");
    repository.commitAll(QStringLiteral("main"));
    repository.tryGit({ "merge", "side" });
    return repository;
}

// The paths git holds conflicted now, one a line.
inline QString conflictedPaths(const TestRepository& repository)
{
    return repository.git({ "diff", "--name-only", "--diff-filter=U" }).text();
}

} // namespace Orvo::Tests
