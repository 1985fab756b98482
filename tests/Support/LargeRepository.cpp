/*
 * Builds repositories with a chosen number of files through one git fast-import run, which avoids
 * writing and adding the tracked files one by one. Two of the functions keep their result in a
 * cache folder named after the file counts and reuse it once a marker file exists;
 * makeLargeRepositoryAt builds at a given path every time. They share initWithFiles, which makes
 * the commit, and differ in how they fill the index and the working tree afterwards.
 */
#include "Support/LargeRepository.h"

#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace Orvo::Tests {

namespace {

// Puts 100 files in a folder and 100 such folders under one parent: index 12345 gives
// "src01/mod23/file012345.txt".
QString relativePath(int index)
{
    return QStringLiteral("src%1/mod%2/file%3.txt")
        .arg(index / 10000, 2, 10, QLatin1Char('0'))
        .arg((index / 100) % 100, 2, 10, QLatin1Char('0'))
        .arg(index, 6, 10, QLatin1Char('0'));
}

QString benchFolder(const QString& name)
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QStringLiteral("%1/orvo/bench/%2").arg(cache, name);
}

// A new repository at root whose branch "main" holds one commit of `files` files.
void initWithFiles(const QString& root, int files)
{
    // Whatever is at the root is deleted first, including a half-built repository from an
    // interrupted run.
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    TestRepository::runGit(
        root, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });

    QByteArray stream;
    stream.reserve(files * 80);
    // All files share this single blob, so the import stores their content once. The data counts
    // are exact byte lengths: 6 for "hello" with its line break, 5 for "large".
    stream += "blob\nmark :1\ndata 6\nhello\n\n";
    stream += "commit refs/heads/main\nmark :2\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 5\nlarge\n";
    for (int i = 0; i < files; ++i)
        stream += "M 100644 :1 " + relativePath(i).toUtf8() + '\n';
    stream += '\n';
    const GitOutput imported
        = TestRepository::runGit(root, { QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
    if (imported.exitCode != 0)
        throw std::runtime_error("fast-import failed: " + imported.standardError.toStdString());
}

} // namespace

QString largeRepository(int trackedFiles, int untrackedFiles)
{
    const QString root = benchFolder(QStringLiteral("repo-%1-%2").arg(trackedFiles).arg(untrackedFiles));
    // The marker lies inside .git, where git status does not report it.
    const QString marker = root + QStringLiteral("/.git/orvo-bench-ready");
    if (QFile::exists(marker))
        return root;

    makeLargeRepositoryAt(root, trackedFiles, untrackedFiles);
    // Written last, so a build that threw or was interrupted leaves no marker and is started again
    // on the next call.
    QFile ready(marker);
    ready.open(QIODevice::WriteOnly);
    return root;
}

void makeLargeRepositoryAt(const QString& root, int trackedFiles, int untrackedFiles)
{
    initWithFiles(root, trackedFiles);
    // The import wrote only objects and the branch; this fills the index and the working tree from
    // HEAD, which init pointed at main.
    const GitOutput checkout
        = TestRepository::runGit(root, { QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard") });
    if (checkout.exitCode != 0)
        throw std::runtime_error("checkout failed: " + checkout.standardError.toStdString());

    for (int i = 0; i < untrackedFiles; ++i) {
        // A folder takes 500 files: number 1234 becomes "untracked02/new1234.txt".
        const QString path
            = root + QStringLiteral("/untracked%1/new%2.txt").arg(i / 500, 2, 10, QLatin1Char('0')).arg(i);
        QDir().mkpath(path.section(u'/', 0, -2));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("new\n");
    }
    // Refresh the index once so every later status starts from the same stat cache.
    TestRepository::runGit(root, { QStringLiteral("update-index"), QStringLiteral("-q"), QStringLiteral("--refresh") });
}

QString repositoryWithMissingFiles(int files)
{
    const QString root = benchFolder(QStringLiteral("missing-%1").arg(files));
    const QString marker = root + QStringLiteral("/.git/orvo-bench-ready");
    if (QFile::exists(marker))
        return root;

    initWithFiles(root, files);
    // The index takes the commit's files; the working tree stays empty.
    const GitOutput read = TestRepository::runGit(root, { QStringLiteral("read-tree"), QStringLiteral("HEAD") });
    if (read.exitCode != 0)
        throw std::runtime_error("read-tree failed: " + read.standardError.toStdString());
    QFile ready(marker);
    ready.open(QIODevice::WriteOnly);
    return root;
}

} // namespace Orvo::Tests
