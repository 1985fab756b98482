// One whole process that opens a repository the way the application does, for timing from outside
// next to raw git: `open_process ROOT [READS]` makes one reader and reads the repository READS
// times (1 unless given), printing nothing but failures; `open_process --raw ROOT [READS]` runs
// `git status --porcelain=v2 -z --untracked-files=all` and `git for-each-ref` as many times through
// the same runner instead, so that both pay the same process start. Time the two with e.g.
// `/usr/bin/time -v`. With ORVO_OPEN_TIMES set, each read's wall time goes to standard error. With
// ORVO_GIT_FACTS=FILE, the facts earlier reads learnt are kept in FILE, as the application keeps them
// between sessions; without it, each process starts knowing nothing, like a first session.
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

using namespace Orvo::Infrastructure;

int main(int argc, char** argv)
{
    const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
    if (argc < 2 + (raw ? 1 : 0)) {
        std::fprintf(stderr, "usage: open_process [--raw] ROOT [READS]\n");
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
