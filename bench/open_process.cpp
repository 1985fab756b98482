// One whole process that opens a repository the way the application does, for timing from outside
// next to raw git.
//
// - `open_process ROOT [READS]` makes one reader and reads the repository READS times (1 unless
//   given), printing nothing but failures.
// - `open_process --raw ROOT [READS]` runs `git status --porcelain=v2 -z --untracked-files=all` and
//   `git for-each-ref` as many times instead, in a session of their own as Orvo starts git, so that
//   both pay the same process start.
// - `open_process --make TRACKED` makes (once, under the cache folder) the generated repository with
//   TRACKED tracked files and 5,000 untracked ones, and prints its root.
// - `open_process --make-small ROOT` makes at ROOT (anew) a small real-looking repository: 4,800
//   tracked files in a few hundred folders, 600 branches, 400 tags, an "origin" remote with its
//   branches, a few changed and untracked files, one checked-out submodule and one recorded but not
//   cloned (its library is made beside ROOT, as ROOT.library). It prints ROOT.
// - `open_process --make-like-git ROOT` makes at ROOT (anew) a repository shaped like git.git, a stand-in for it where
//   no network reaches it: about 4,500 files of a few kilobytes in its folder layout (with three .gitattributes
//   files), 60,000 commits of history (every tenth a merge), about 900 annotated tags, the branches main, maint,
//   next, seen and todo, and an "origin" remote with five tracking refs that main follows; one pack, packed refs, a
//   refreshed index. It prints ROOT.
//
// With ORVO_OPEN_TIMES set, each read's wall time goes to standard error, and at the end the CPU time of the process
// (every thread) and of the git programs it ran. With ORVO_GIT_FACTS=FILE,
// the facts earlier reads learnt are kept in FILE, as the application keeps them between sessions;
// without it, each process starts knowing nothing, like a first session.
//
// The cases, timed in pairs against raw git (alternate the two commands, e.g. 20 times each, and
// compare the medians of `/usr/bin/time -f %e` or of a shell loop's timestamps):
// - first session: `open_process ROOT` (no ORVO_GIT_FACTS) against `open_process --raw ROOT`;
// - warm: `ORVO_GIT_FACTS=/tmp/facts.json open_process ROOT`, after one untimed run has filled the file;
// - changed environment: the warm case with a variable git does not read changed on every run, e.g.
//   `ORVO_GIT_FACTS=/tmp/facts.json UNRELATED=$RANDOM open_process ROOT`: it must cost what warm costs;
// - repositories: `--make 10000`, `--make 100000`, `--make 300000`, `--make-small /tmp/small` and
//   `--make-like-git /tmp/like-git`.
// Count the git programs an open starts with `GIT_TRACE2_EVENT=/tmp/trace.json` (one "start" event
// with `"name":"cmd_name"` per program; or `grep -c '"event":"version"'`).
#include "BenchProcess.h"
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

#include <sys/resource.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

namespace {

double cpuMilliseconds(int who)
{
    rusage usage {};
    ::getrusage(who, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + double(usage.ru_utime.tv_usec)
               + double(usage.ru_stime.tv_usec))
        / 1000.0;
}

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

// The folders of a repository shaped like git.git, with the number of files in each and their extension.
struct LikeGitFolder {
    const char* path;
    int files;
    const char* extension;
};

constexpr LikeGitFolder likeGitFolders[] = {
    { "", 420, ".c" },
    { "builtin", 140, ".c" },
    { "compat", 90, ".c" },
    { "compat/win32", 40, ".c" },
    { "compat/regex", 10, ".c" },
    { "contrib/completion", 10, ".bash" },
    { "contrib/subtree", 20, ".sh" },
    { "contrib/credential/osxkeychain", 10, ".c" },
    { "contrib/fast-import", 15, ".py" },
    { "contrib/hooks", 20, ".sh" },
    { "Documentation", 610, ".txt" },
    { "Documentation/RelNotes", 330, ".txt" },
    { "Documentation/technical", 60, ".txt" },
    { "Documentation/howto", 30, ".txt" },
    { "Documentation/config", 140, ".txt" },
    { "ewah", 10, ".c" },
    { "git-gui/lib", 60, ".tcl" },
    { "git-gui/po", 20, ".po" },
    { "gitk-git/po", 20, ".po" },
    { "gitweb/static", 15, ".js" },
    { "perl/Git", 20, ".pm" },
    { "po", 30, ".po" },
    { "refs", 12, ".c" },
    { "reftable", 40, ".c" },
    { "t", 1500, ".sh" },
    { "t/helper", 90, ".c" },
    { "t/lib-gpg", 10, ".sh" },
    { "t/perf", 90, ".sh" },
    { "t/t4013", 230, "" },
    { "t/t4018", 120, "" },
    { "t/t3900", 40, ".txt" },
    { "t/t5515", 150, "" },
    { "t/unit-tests", 60, ".c" },
    { "templates/hooks", 15, ".sample" },
    { "xdiff", 20, ".c" },
};

QByteArray likeGitPath(const LikeGitFolder& folder, int index)
{
    const QByteArray name = QByteArray(folder.path).isEmpty() ? QByteArray() : QByteArray(folder.path) + '/';
    return name + "file-" + QByteArray::number(index) + folder.extension;
}

// A few kilobytes of text, different for every file.
QByteArray likeGitContent(int file)
{
    QByteArray content;
    const int lines = 40 + (file * 37) % 360;
    for (int line = 0; line < lines; ++line)
        content += "/* " + QByteArray::number(file) + ":" + QByteArray::number(line)
            + " the quick brown fox jumps over the lazy dog */\n";
    return content;
}

// A repository shaped like git.git (see the header comment) at root, made anew.
void makeLikeGit(const QString& root)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    git(root, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    QList<QByteArray> paths;
    for (const LikeGitFolder& folder : likeGitFolders) {
        for (int index = 0; index < folder.files; ++index)
            paths.append(likeGitPath(folder, index));
    }
    paths.append(".gitattributes");
    paths.append("t/.gitattributes");
    paths.append("Documentation/.gitattributes");
    const auto data
        = [](const QByteArray& bytes) { return "data " + QByteArray::number(bytes.size()) + "\n" + bytes + "\n"; };
    const auto committer = [](int commit) {
        return "committer Bench <bench@example.com> " + QByteArray::number(1100000000 + commit * 4000) + " +0000\n";
    };
    QByteArray stream;
    stream += "commit refs/heads/main\nmark :1\n" + committer(0) + data("initial import");
    for (qsizetype file = 0; file < paths.size(); ++file) {
        const QByteArray content = paths[file].endsWith(".gitattributes")
            ? QByteArray("*.c diff=cpp\n*.h diff=cpp\n*.sh eol=lf\n")
            : likeGitContent(int(file));
        stream += "M 100644 inline " + paths[file] + "\n" + data(content);
    }
    stream += "\n";
    // Deep history: every commit changes one or two files; every tenth is a merge of a side commit. The ids of the
    // side commits are marks from 1,000,000 on.
    constexpr int commits = 60000;
    for (int commit = 1; commit <= commits; ++commit) {
        const int file = (commit * 7919) % int(paths.size() - 3);
        if (commit % 10 == 0) {
            stream += "commit refs/heads/side\nmark :" + QByteArray::number(1000000 + commit) + "\n" + committer(commit)
                + data("side change " + QByteArray::number(commit)) + "from :" + QByteArray::number(commit)
                + "\nM 100644 inline " + paths[(file + 11) % (paths.size() - 3)] + "\n"
                + data("side " + QByteArray::number(commit) + "\n") + "\n";
        }
        stream += "commit refs/heads/main\nmark :" + QByteArray::number(commit + 1) + "\n" + committer(commit)
            + data("change " + QByteArray::number(commit)) + "from :" + QByteArray::number(commit) + "\n";
        if (commit % 10 == 0)
            stream += "merge :" + QByteArray::number(1000000 + commit) + "\n";
        stream += "M 100644 inline " + paths[file] + "\n"
            + data(likeGitContent(file) + "change " + QByteArray::number(commit) + "\n");
        if (commit % 3 == 0)
            stream += "M 100644 inline " + paths[(file + 101) % (paths.size() - 3)] + "\n"
                + data("rewritten in " + QByteArray::number(commit) + "\n");
        stream += "\n";
        // About 900 annotated release tags along the way.
        if (commit % 66 == 0) {
            const QByteArray name = "v" + QByteArray::number(commit / 6600) + "."
                + QByteArray::number((commit / 660) % 10) + "." + QByteArray::number((commit / 66) % 10);
            stream += "tag " + name + "\nfrom :" + QByteArray::number(commit + 1)
                + "\ntagger Bench <bench@example.com> " + QByteArray::number(1100000000 + commit * 4000) + " +0000\n"
                + data("Git " + name);
        }
    }
    // The branches of a clone of it: a few of its own, the remote's tracking refs.
    for (const char* branch : { "maint", "next", "seen", "todo" })
        stream += "reset refs/heads/" + QByteArray(branch) + "\nfrom :" + QByteArray::number(commits - 50) + "\n\n";
    for (const char* branch : { "main", "maint", "next", "seen", "todo" })
        stream += "reset refs/remotes/origin/" + QByteArray(branch) + "\nfrom :" + QByteArray::number(commits - 10)
            + "\n\n";
    stream += "reset refs/heads/side\nfrom 0000000000000000000000000000000000000000\n\n";
    git(root, { QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
    git(root,
        { QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
            root + QStringLiteral(".origin") });
    git(root,
        { QStringLiteral("branch"), QStringLiteral("--set-upstream-to"), QStringLiteral("origin/main"),
            QStringLiteral("main") });
    git(root, { QStringLiteral("repack"), QStringLiteral("-a"), QStringLiteral("-d"), QStringLiteral("-q") });
    git(root, { QStringLiteral("pack-refs"), QStringLiteral("--all") });
    git(root, { QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard") });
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
        if (argc == 3 && std::strcmp(argv[1], "--make-like-git") == 0) {
            const QString root = QDir::cleanPath(QDir().absoluteFilePath(QString::fromLocal8Bit(argv[2])));
            makeLikeGit(root);
            std::printf("%s\n", qPrintable(root));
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
        std::fprintf(stderr,
            "usage: open_process [--raw] ROOT [READS] | --make TRACKED | --make-small ROOT | --make-like-git ROOT\n");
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
        for (int i = 0; i < reads; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (raw) {
                if (Orvo::Bench::runRaw("cd '" + QFile::encodeName(root)
                        + "' && git status --porcelain=v2 -z --untracked-files=all >/dev/null && git for-each-ref"
                          " >/dev/null")
                    != 0)
                    throw std::runtime_error("raw git failed");
            } else {
                reader.read(root, {});
            }
            if (times) {
                const double ms
                    = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "read %d: %.1f ms\n", i + 1, ms);
            }
        }
        if (times)
            std::fprintf(stderr, "cpu: this process %.1f ms, its git programs %.1f ms\n", cpuMilliseconds(RUSAGE_SELF),
                cpuMilliseconds(RUSAGE_CHILDREN));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "open failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
