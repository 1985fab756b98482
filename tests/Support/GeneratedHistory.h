#pragma once

// A long history made with git fast-import (far quicker than one git run per commit) for the tests that page through
// it: main, with a topic branch forked and merged back every ten commits (some merged with the topic as first
// parent), a side branch that is never merged, lightweight and annotated tags and a tag of a tag, authors with
// non-ASCII names, subjects over several lines, and one file that is changed, renamed and changed again.

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QString>

namespace Orvo::Tests {

struct GeneratedHistory {
    TestRepository repository;
    // The tip of the side branch ("refs/heads/side").
    QString side;

    // About `commits` commits on main (the last block of ten may pass it by a few), and 25 on the side branch.
    explicit GeneratedHistory(int commits)
    {
        QByteArray stream;
        int mark = 0;
        auto commit = [&](const QByteArray& ref, const QByteArray& message, int first, int second,
                          const QByteArray& change = {}) {
            ++mark;
            static const QByteArray people[] = { "Ann <ann@example.com>", "Zoë Ærø <zoe@example.com>",
                "Дмитрий <dmitri@example.com>", "李雷 <lilei@example.com>" };
            const QByteArray time = QByteArray::number(1700000000 + mark * 7) + " +0100\n";
            stream += "commit " + ref + "\nmark :" + QByteArray::number(mark) + "\nauthor " + people[mark % 4] + " "
                + time + "committer Ann <ann@example.com> " + time + "data " + QByteArray::number(message.size()) + "\n"
                + message + "\n";
            if (first)
                stream += "from :" + QByteArray::number(first) + "\n";
            if (second)
                stream += "merge :" + QByteArray::number(second) + "\n";
            stream += change + "\n";
            return mark;
        };
        auto file = [](const QByteArray& path, const QByteArray& content) {
            return "M 644 inline " + path + "\ndata " + QByteArray::number(content.size()) + "\n" + content + "\n";
        };
        int main = commit("refs/heads/main", "root\n", 0, 0, file("notes.txt", "0\n"));
        int round = 0;
        while (mark < commits - 5) {
            ++round;
            const int fork = main;
            const QByteArray n = QByteArray::number(round);
            for (int i = 0; i < 6; ++i) {
                QByteArray change;
                if (round < 40 && round % 7 == 0 && i == 0)
                    change = file("notes.txt", n + "\n");
                if (round == 40 && i == 1)
                    change = "R notes.txt moved.txt\n";
                if (round > 40 && i == 2)
                    change = file("moved.txt", n + " moved\n");
                const QByteArray subject = i == 3 ? "Fix a bug in round " + n + "\nthat spans two lines\n\nBody text.\n"
                                                  : "Change " + n + "." + QByteArray::number(i) + " on main\n";
                main = commit("refs/heads/main", subject, main, 0, change);
            }
            int topic = fork;
            for (int i = 0; i < 3; ++i)
                topic = commit("refs/heads/main", "Topic " + n + " step " + QByteArray::number(i) + "\n", topic, 0);
            main = round % 4 == 0 ? commit("refs/heads/main", "Merge main into topic " + n + "\n", topic, main)
                                  : commit("refs/heads/main", "Merge topic " + n + "\n", main, topic);
            if (round % 9 == 0)
                stream += "reset refs/tags/v" + n + "\nfrom :" + QByteArray::number(main) + "\n\n";
            if (round % 13 == 0)
                stream += "tag a" + n + "\nfrom :" + QByteArray::number(main)
                    + "\ntagger Ann <ann@example.com> 1700000000 +0000\ndata 5\nnote\n\n";
        }
        int sideTip = main - 40;
        for (int i = 0; i < 25; ++i)
            sideTip = commit("refs/heads/side", "Side fix " + QByteArray::number(i) + "\n", sideTip, 0);
        stream += "reset refs/heads/main\nfrom :" + QByteArray::number(main) + "\n\n";
        stream += "reset refs/heads/side\nfrom :" + QByteArray::number(sideTip) + "\n\n";
        repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
        // A tag of the annotated tag a13.
        repository.git({ QStringLiteral("tag"), QStringLiteral("-a"), QStringLiteral("-m"), QStringLiteral("outer"),
            QStringLiteral("outer"), QStringLiteral("a13") });
        repository.git(
            { QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("main") });
        side = repository.git({ QStringLiteral("rev-parse"), QStringLiteral("side") }).text();
    }
};

} // namespace Orvo::Tests
