#pragma once

// Helpers of the tests that write through the router on real repositories.

#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace Orvo::Tests {

// A full read of the repository, as the application makes it.
inline Domain::RepositorySnapshot fullRead(const TestRepository& repository)
{
    Infrastructure::CliRepositoryReader reader(processRunner());
    return reader.read(repository.root(), {});
}

// The snapshot a request is planned on: a full read.
inline std::shared_ptr<const Domain::RepositorySnapshot> plannedOn(const TestRepository& repository)
{
    return std::make_shared<const Domain::RepositorySnapshot>(fullRead(repository));
}

// The path of a file in the repository's git directory.
inline QString gitFile(const TestRepository& repository, const QString& name)
{
    return QDir(repository.gitDir()).filePath(name);
}

inline Domain::GitWriteResult execute(const Domain::GitWriteRequest& request,
    const Domain::CancellationToken& token = {},
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::GitWriteRouter(std::move(runner)).execute(request, token);
}

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray liveIndex(const TestRepository& repository)
{
    return bytesOf(QDir(repository.gitDir()).filePath(QStringLiteral("index")));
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

// The rows of the change lines whose text is one of texts.
inline QList<int> rowsOf(const Domain::DiffPresentation& presentation, const QStringList& texts)
{
    QList<int> rows;
    for (qsizetype index = 0; index < presentation.lines.size(); ++index) {
        if (presentation.lines.at(index).isChange() && texts.contains(presentation.lines.at(index).text))
            rows.append(static_cast<int>(index));
    }
    return rows;
}

} // namespace Orvo::Tests
