#pragma once

// Helpers of the tests that write through the router on real repositories.

#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/DiffLines.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace Orvo::Tests {

inline Domain::GitWriteResult execute(const Domain::GitWriteRequest& request,
    const Domain::CancellationToken& token = {},
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::GitWriteRouter(std::move(runner)).execute(request, token);
}

inline QByteArray liveIndex(const TestRepository& repository)
{
    return bytesOf(gitFile(repository, QStringLiteral("index")));
}

// The private indexes left in the git directory.
inline QStringList privateIndexes(const TestRepository& repository)
{
    return QDir(repository.gitDir()).entryList({ QStringLiteral("orvo-write-*") }, QDir::Files | QDir::Hidden);
}

// Installs an executable hook of the repository.
inline QString hook(const TestRepository& repository, const QString& name, const QByteArray& script)
{
    const QString path = QDir(repository.gitDir()).filePath(QStringLiteral("hooks/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    makeExecutable(path, script);
    return path;
}

// A repository with one commit and a staged change of a.txt.
inline TestRepository stagedChange()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    return repository;
}

// The names of the staged files, one a line.
inline QString staged(const TestRepository& repository)
{
    return repository.git({ QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only") }).text();
}

// The display lines of the working file's diff.
inline Domain::DiffPresentation workingDiff(const TestRepository& repository, const QString& path)
{
    const QByteArray patch = repository
                                 .git({ QStringLiteral("diff"), QStringLiteral("--no-color"),
                                     QStringLiteral("--no-ext-diff"), QStringLiteral("--"), path })
                                 .standardOutput;
    return Domain::DiffPresentationBuilder::build(Infrastructure::FileDiffParser::patch({}, patch, false, false), path);
}

} // namespace Orvo::Tests
