#pragma once

// What the conflict writers' kill loops share: a merge of "side" stopped on a.txt, started again for every run.

#include "Support/FaultLoop.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

namespace Orvo::Tests {

// Back to main with the merge of side stopped on a.txt, and nothing left from an earlier run.
inline void restartMerge(const TestRepository& repository)
{
    for (const QString& name : locksAndPrivateIndexes(repository))
        QFile::remove(QDir(repository.gitDir()).filePath(name));
    repository.tryGit({ "merge", "--abort" });
    repository.git({ "reset", "--quiet", "--hard", "main" });
    repository.git({ "clean", "-fdxq" });
    repository.tryGit({ "merge", "side" });
}

// The conflicted file's content. A git killed while it rewrites the file may leave it removed, which every check
// sees as a content of its own rather than a failed read.
inline QByteArray conflictedFile(const TestRepository& repository)
{
    QFile file(repository.path(QStringLiteral("a.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(a.txt is missing)");
}

} // namespace Orvo::Tests
