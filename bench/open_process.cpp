// One whole process that opens a repository the way the application does, for timing from outside
// next to raw git.
//
// - `open_process ROOT [READS]` makes one reader and reads the repository READS times (1 unless
//   given), printing nothing but failures.
// - `open_process --raw ROOT [READS]` runs `git status --porcelain=v2 -z --untracked-files=all` and
//   `git for-each-ref` as many times through the same runner instead, so that both pay the same
//   process start.
// - `open_process --make TRACKED` makes (once, under the cache folder) the generated repository with
//   TRACKED tracked files and 5,000 untracked ones, and prints its root.
// - `open_process --make-small ROOT` makes at ROOT (anew) a small real-looking repository: 4,800
//   tracked files in a few hundred folders, 600 branches, 400 tags, an "origin" remote with its
//   branches, a few changed and untracked files, one checked-out submodule and one recorded but not
//   cloned (its library is made beside ROOT, as ROOT.library). It prints ROOT.
//
// With ORVO_OPEN_TIMES set, each read's wall time goes to standard error. With ORVO_GIT_FACTS=FILE,
// the facts earlier reads learnt are kept in FILE, as the application keeps them between sessions;
// without it, each process starts knowing nothing, like a first session.
//
// The cases, timed in pairs against raw git (alternate the two commands, e.g. 20 times each, and
// compare the medians of `/usr/bin/time -f %e` or of a shell loop's timestamps):
// - first session: `open_process ROOT` (no ORVO_GIT_FACTS) against `open_process --raw ROOT`;
// - warm: `ORVO_GIT_FACTS=/tmp/facts.json open_process ROOT`, after one untimed run has filled the file;
// - changed environment: the warm case with a variable git does not read changed on every run, e.g.
//   `ORVO_GIT_FACTS=/tmp/facts.json UNRELATED=$RANDOM open_process ROOT`: it must cost what warm costs;
// - repositories: `--make 10000`, `--make 100000`, `--make 300000`, and `--make-small /tmp/small`.
// Count the git programs an open starts with `GIT_TRACE2_EVENT=/tmp/trace.json` (one "start" event
// with `"name":"cmd_name"` per program; or `grep -c '"event":"version"'`).
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

namespace {

void git(const QString& root, const QStringList& arguments, const QByteArray& input = {})
{
    const Orvo::Tests::GitOutput output = TestRepository::runGit(root, arguments, input);
    if (output.exitCode != 0)
        throw std::runtime_error(
            "git " + arguments.join(u' ').toStdString() + " failed: " + output.standardError.toStdString());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A repository like a small real project: see the header comment.
void makeSmall(const QString& root)
{
    const QString library = root + QStringLiteral(".library");
    QDir(root).removeRecursively();
    QDir(library).removeRecursively();
    QDir().mkpath(library);
    git(library, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    for (int i = 0; i < 40; ++i)
        writeFile(
            library + QStringLiteral("/src/part%1.c").arg(i), QByteArray("int part") + QByteArray::number(i) + ";\n");
    git(library, { QStringLiteral("add"), QStringLiteral(".") });
    git(library, { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("library") });

    QDir().mkpath(root);
    git(root, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    QByteArray stream;
    stream += "commit refs/heads/main\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 5\nfirst\n";
    for (int i = 0; i < 4800; ++i) {
        const QByteArray content = "file " + QByteArray::number(i) + "\n";
        stream += "M 100644 inline dir" + QByteArray::number(i / 300) + "/sub" + QByteArray::number((i / 20) % 15)
            + "/file" + QByteArray::number(i) + ".txt\ndata " + QByteArray::number(content.size()) + "\n" + content
            + "\n";
    }
    stream += "\n";
    for (int i = 0; i < 1000; ++i) {
        const QByteArray number = QByteArray::number(i);
        const QByteArray ref = i < 500 ? "refs/heads/topic/t" + number
            : i < 800                  ? "refs/tags/v1." + number
                                       : "refs/remotes/origin/feature" + number;
        stream += "reset " + ref + "\nfrom refs/heads/main\n\n";
    }
    git(root, { QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
    git(root, { QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard") });
    git(root, { QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), library });
    git(root,
        { QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
            QStringLiteral("add"), QStringLiteral("-q"), library, QStringLiteral("lib/library") });
    // A second submodule recorded but never cloned, as in a clone made without its submodules.
    const Orvo::Tests::GitOutput head
        = TestRepository::runGit(library, { QStringLiteral("rev-parse"), QStringLiteral("HEAD") });
    git(root,
        { QStringLiteral("update-index"), QStringLiteral("--add"), QStringLiteral("--cacheinfo"),
            QStringLiteral("160000,%1,lib/tools").arg(QString::fromLatin1(head.standardOutput.trimmed())) });
    git(root,
        { QStringLiteral("config"), QStringLiteral("--file"), QStringLiteral(".gitmodules"),
            QStringLiteral("submodule.lib/tools.path"), QStringLiteral("lib/tools") });
    git(root,
        { QStringLiteral("config"), QStringLiteral("--file"), QStringLiteral(".gitmodules"),
            QStringLiteral("submodule.lib/tools.url"), library });
    git(root, { QStringLiteral("add"), QStringLiteral(".gitmodules") });
    git(root, { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("library") });
    git(root, { QStringLiteral("update-ref"), QStringLiteral("refs/remotes/origin/main"), QStringLiteral("HEAD") });
    git(root,
        { QStringLiteral("branch"), QStringLiteral("--set-upstream-to"), QStringLiteral("origin/main"),
            QStringLiteral("main") });
    for (int i = 0; i < 5; ++i)
        writeFile(root + QStringLiteral("/dir%1/sub0/file%2.txt").arg(i).arg(i * 300), "changed\n");
    for (int i = 0; i < 20; ++i)
        writeFile(root + QStringLiteral("/notes/new%1.txt").arg(i), "new\n");
    git(root, { QStringLiteral("update-index"), QStringLiteral("-q"), QStringLiteral("--refresh") });
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
            std::printf("%s\n", qPrintable(Orvo::Tests::largeRepository(std::atoi(argv[2]), 5000)));
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[1], "--make-small") == 0) {
            const QString root = QDir::cleanPath(QDir().absoluteFilePath(QString::fromLocal8Bit(argv[2])));
            makeSmall(root);
            std::printf("%s\n", qPrintable(root));
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "making the repository failed: %s\n", error.what());
        return 1;
    }
    const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
    if (argc < 2 + (raw ? 1 : 0)) {
        std::fprintf(stderr, "usage: open_process [--raw] ROOT [READS] | --make TRACKED | --make-small ROOT\n");
        return 0;
    }
    const QString root = QString::fromLocal8Bit(argv[raw ? 2 : 1]);
    const int reads = argc > (raw ? 3 : 2) ? std::atoi(argv[raw ? 3 : 2]) : 1;
    const bool times = std::getenv("ORVO_OPEN_TIMES") != nullptr;
    if (const char* facts = std::getenv("ORVO_GIT_FACTS"))
        KnownGitFacts::shared()->persistTo(QString::fromLocal8Bit(facts));
    try {
        const auto runner
            = std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>(QStringLiteral("git")));
        RepositorySnapshotReader reader(runner);
        GitRunOptions options;
        options.truncateAt = std::nullopt;
        for (int i = 0; i < reads; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (raw) {
                runner->run(root,
                    { QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
                        QStringLiteral("--untracked-files=all") },
                    {}, options);
                runner->run(root, { QStringLiteral("for-each-ref") }, {}, options);
            } else {
                reader.read(root, {});
            }
            if (times) {
                const double ms
                    = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "read %d: %.1f ms\n", i + 1, ms);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "open failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
