// One whole process that opens a repository the way the application does, for timing from outside
// next to raw git: `open_process ROOT [READS]` makes one reader and reads the repository READS
// times (1 unless given), printing nothing but failures. Compare with a shell that runs
// `git status --porcelain=v2 -z --untracked-files=all` and `git for-each-ref` as many times, e.g.
// with `/usr/bin/time -v`. With ORVO_OPEN_TIMES set, each read's wall time goes to standard error.
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Read/RepositorySnapshotReader.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

using namespace Orvo::Infrastructure;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: open_process ROOT [READS]\n");
        return 0;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const int reads = argc > 2 ? std::atoi(argv[2]) : 1;
    const bool times = std::getenv("ORVO_OPEN_TIMES") != nullptr;
    try {
        RepositorySnapshotReader reader(
            std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>(QStringLiteral("git"))));
        for (int i = 0; i < reads; ++i) {
            const auto start = std::chrono::steady_clock::now();
            reader.read(root, {});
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
