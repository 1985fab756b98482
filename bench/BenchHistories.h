#pragma once

// The long history the history benchmarks list: a topic branch of three commits forks from main every ten commits and
// is merged back, made with git fast-import in a temporary folder of its own and checked out on main. The commits
// touch no file; author and committer are one made-up person, a second apart from commit to commit. The
// test environment is installed first (a private HOME, no system configuration).

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

namespace Orvo::Bench {

struct MergedHistory {
    QTemporaryDir dir;
    QString head;

    // About `commits` commits (the last block of ten may pass it by a few).
    explicit MergedHistory(int commits)
        : dir(QDir::tempPath() + QStringLiteral("/orvo-bench-history-XXXXXX"))
    {
        Tests::installTestEnvironment();
        Tests::TestRepository::runGit(dir.path(), { "init", "-q", "-b", "main" });
        QByteArray stream;
        int mark = 0;
        auto commit = [&](const QByteArray& message, int first, int second) {
            ++mark;
            const QByteArray person = "Bench <bench@example.com> " + QByteArray::number(1700000000 + mark) + " +0000\n";
            stream += "commit refs/heads/main\nmark :" + QByteArray::number(mark) + "\nauthor " + person + "committer "
                + person + "data " + QByteArray::number(message.size()) + "\n" + message + "\n";
            if (first)
                stream += "from :" + QByteArray::number(first) + "\n";
            if (second)
                stream += "merge :" + QByteArray::number(second) + "\n";
            stream += "\n";
            return mark;
        };
        int main = commit("root\n", 0, 0);
        while (mark < commits - 5) {
            const int fork = main;
            for (int i = 0; i < 6; ++i)
                main = commit(
                    "Change " + QByteArray::number(mark) + " on main with a subject of usual length\n", main, 0);
            int topic = fork;
            for (int i = 0; i < 3; ++i)
                topic = commit("Topic change " + QByteArray::number(mark) + "\n", topic, 0);
            main = commit("Merge topic " + QByteArray::number(mark) + "\n", main, topic);
        }
        stream += "reset refs/heads/main\nfrom :" + QByteArray::number(main) + "\n\n";
        if (Tests::TestRepository::runGit(dir.path(), { "fast-import", "--quiet" }, stream).exitCode != 0)
            throw std::runtime_error("fast-import failed");
        Tests::TestRepository::runGit(dir.path(), { "checkout", "-q", "main" });
        head = Tests::TestRepository::runGit(dir.path(), { "rev-parse", "HEAD" }).text();
    }
};

// One history of that many commits per process, made on first use.
template <int commits> const MergedHistory& mergedHistory()
{
    static const MergedHistory shared(commits);
    return shared;
}

} // namespace Orvo::Bench
