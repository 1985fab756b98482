#pragma once

// A long history shaped like a large project's that takes its work through topic branches: most commits on main are
// merges of a topic of one to eight commits (now and then up to twenty), most topics forked from a recent main
// commit, a quarter from one a few dozen merges back and a few from one hundreds of merges back, so that at every
// height the list's graph carries several long lanes beside the short ones; a plain commit on main now and then, and
// a tag every thousand commits on main. Made with git fast-import in a temporary folder of its own from a fixed seed
// (the same history every run), checked out on main. The commits touch no file; a few dozen made-up authors, each
// commit a second after the one before. The test environment is installed first (a private HOME, no system
// configuration).

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Orvo::Bench {

struct TopicHistory {
    QTemporaryDir dir;
    QString head;

    // Exactly `commits` commits.
    explicit TopicHistory(int commits)
        : dir(QDir::tempPath() + QStringLiteral("/orvo-bench-topics-XXXXXX"))
    {
        Tests::installTestEnvironment();
        Tests::TestRepository::runGit(dir.path(), { "init", "-q", "-b", "main" });
        // A fixed linear congruential sequence, the same on every machine.
        std::uint64_t seed = 20240611;
        const auto draw = [&seed](int below) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(below));
        };
        static const char* const areas[] = { "diff", "refs", "pack", "fetch", "merge", "config", "docs", "tests",
            "rebase", "log", "index", "submodule", "http", "commit-graph", "bisect", "worktree" };
        QByteArray stream;
        int mark = 0;
        const auto commit = [&](const QByteArray& ref, const QByteArray& message, int first, int second) {
            ++mark;
            const int author = draw(40);
            const QByteArray person = "Author " + QByteArray::number(author) + " <author" + QByteArray::number(author)
                + "@example.com> " + QByteArray::number(1500000000 + mark) + " +0000\n";
            stream += "commit " + ref + "\nmark :" + QByteArray::number(mark) + "\nauthor " + person + "committer "
                + person + "data " + QByteArray::number(message.size()) + "\n" + message + "\n";
            if (first)
                stream += "from :" + QByteArray::number(first) + "\n";
            if (second)
                stream += "merge :" + QByteArray::number(second) + "\n";
            stream += "\n";
            return mark;
        };
        const auto subject = [&](const char* what) {
            return QByteArray(areas[draw(16)]) + ": " + what + " " + QByteArray::number(mark + 1)
                + " so that the subject has a usual length\n";
        };
        std::vector<int> main { commit("refs/heads/main", "Initial revision\n", 0, 0) };
        int topics = 0;
        while (mark < commits) {
            const int left = commits - mark;
            if (left < 3 || draw(100) < 12) {
                main.push_back(commit("refs/heads/main", subject("fix"), main.back(), 0));
            } else {
                const int kind = draw(100);
                const int back = kind < 70 ? draw(8) : kind < 95 ? 8 + draw(52) : 60 + draw(240);
                const int base = main.at(main.size() - 1 - std::min<std::size_t>(back, main.size() - 1));
                const int length = std::min(left - 1, draw(10) == 0 ? 9 + draw(12) : 1 + draw(8));
                const QByteArray ref = "refs/heads/topic-" + QByteArray::number(++topics % 64);
                int tip = base;
                for (int i = 0; i < length; ++i)
                    tip = commit(ref, subject("teach"), tip, 0);
                main.push_back(commit("refs/heads/main",
                    "Merge branch 'topic-" + QByteArray::number(topics) + "'\n\n* topic-" + QByteArray::number(topics)
                        + ":\n  " + subject("teach"),
                    main.back(), tip));
            }
            if (main.size() % 1000 == 0)
                stream += "reset refs/tags/v" + QByteArray::number(main.size() / 1000)
                    + "\nfrom :" + QByteArray::number(main.back()) + "\n\n";
        }
        // The topic branches are all merged: only main and the tags stay.
        stream += "reset refs/heads/main\nfrom :" + QByteArray::number(main.back()) + "\n\n";
        if (Tests::TestRepository::runGit(dir.path(), { "fast-import", "--quiet" }, stream).exitCode != 0)
            throw std::runtime_error("fast-import failed");
        for (int topic = 0; topic < 64; ++topic)
            Tests::TestRepository::runGit(
                dir.path(), { "update-ref", "-d", "refs/heads/topic-" + QString::number(topic) });
        Tests::TestRepository::runGit(dir.path(), { "checkout", "-q", "main" });
        head = Tests::TestRepository::runGit(dir.path(), { "rev-parse", "HEAD" }).text();
    }
};

} // namespace Orvo::Bench
