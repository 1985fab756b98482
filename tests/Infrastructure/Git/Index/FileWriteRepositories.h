#pragma once

// Requests and stand-in gits for the tests of the discard, restore, undo and ignore writers.

#include "Domain/Writes/WriteRequests.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QStringList>

namespace Orvo::Tests {

inline Domain::DiscardRequest discardOf(const TestRepository& repository, const QStringList& paths)
{
    QList<Domain::GitPath> chosen;
    for (const QString& path : paths)
        chosen.append(Domain::GitPath::fromText(path));
    return Domain::DiscardRequest { .common = { .expected = plannedOn(repository) }, .paths = chosen };
}

// A git that appends its arguments, one run a line, to the log, runs `before` in the shell, and then runs the real
// git; `after` runs once git has ended, and the script exits with git's exit code unless `after` exits itself.
inline std::shared_ptr<Infrastructure::GitExecutable> loggingGit(
    const StandInPrograms& programs, const QString& log, const QByteArray& before = {}, const QByteArray& after = {})
{
    return programs.script(QStringLiteral("git"),
        "printf '%s\\n' \"$*\" >> '" + QFile::encodeName(log) + "'\n" + before + "\n'" + QFile::encodeName(realGit())
            + "' \"$@\"\ncode=$?\n" + after + "\nexit $code\n");
}

// The runs of the log whose arguments hold the word.
inline QStringList runsOf(const QString& log, const QString& word)
{
    QStringList runs;
    for (const QString& line : QString::fromUtf8(bytesOf(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.split(QLatin1Char(' ')).contains(word))
            runs.append(line);
    }
    return runs;
}

} // namespace Orvo::Tests
