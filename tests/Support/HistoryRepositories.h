#pragma once

// Repositories with many commits for the history list's tests, made quickly with git fast-import.

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QString>

namespace Orvo::Tests {

// Adds `count` commits touching no file on top of the branch's tip in one fast-import run; the subjects are
// "Commit 1" ... "Commit <count>", the newest last.
inline void addEmptyCommits(const TestRepository& repository, const QString& branch, int count)
{
    const QString parent = repository.head();
    QByteArray stream;
    for (int index = 1; index <= count; ++index) {
        stream += "commit refs/heads/" + branch.toUtf8() + "\ncommitter Ann <ann@example.com> "
            + QByteArray::number(1700000000 + index) + " +0000\ndata <<END\nCommit " + QByteArray::number(index)
            + "\nEND\n";
        if (index == 1)
            stream += "from " + parent.toUtf8() + "\n";
        stream += "\n";
    }
    repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
}

// A repository on "main" with one commit of a.txt ("First").
inline TestRepository mainRepository()
{
    TestRepository folder;
    folder.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    folder.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    return folder;
}

} // namespace Orvo::Tests
