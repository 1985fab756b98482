#pragma once

// Kill switches for the tests of writes that run git's sequencer: a smudge filter, a prepare-commit-msg and a
// post-rewrite hook that count their calls, and kill git's whole process group (SIGKILL) at a chosen one. The filter
// waits a little for each file, so git is held inside a step's writes and the kill lands at the same moment on any
// machine. Only for git that Orvo starts in a process group of its own.

#include "Support/Files.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {

// The folder of the kill switches, inside the git directory so no status lists it.
inline QString switchFolder(const TestRepository& repository)
{
    return QDir(repository.gitDir()).filePath(QStringLiteral("kill-switch"));
}

inline void writeSwitch(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A smudge filter, a prepare-commit-msg and a post-rewrite hook that count their calls and list them in order in
// "sequence"; the call named in "kill-file" (filter), "kill-commit" or "kill-rewrite" (hooks) kills git's process
// group, once, and writes "killed".
inline void installKillSwitches(const TestRepository& repository)
{
    const QString folder = switchFolder(repository);
    QDir().mkpath(folder);
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray counted = "echo $1 >> \"$d/sequence\"\nn=0; [ -e \"$d/$1.count\" ] && read n < \"$d/$1.count\"; "
                               "n=$((n + 1)); echo $n > "
                               "\"$d/$1.count\"\nat=; [ -e \"$d/kill-$1\" ] && read at < \"$d/kill-$1\"\n"
                               "if [ ! -e \"$d/killed\" ] && [ \"$n\" = \"$at\" ]; then\n"
                               "  read _ _ _ _ g _ < /proc/$$/stat; echo $g >> \"$d/groups\"; : > \"$d/killed\"\n"
                               "  kill -9 -$g; sleep 30\nfi\n";
    const QString filter = QDir(folder).filePath(QStringLiteral("smudge"));
    makeExecutable(filter, "#!/bin/sh\nd='" + dir + "'\nset -- file\n" + counted + "sleep 0.002\nexec cat\n");
    hook(repository, QStringLiteral("prepare-commit-msg"), "#!/bin/sh\nd='" + dir + "'\nset -- commit\n" + counted);
    hook(repository, QStringLiteral("post-rewrite"), "#!/bin/sh\nd='" + dir + "'\nset -- rewrite\n" + counted);
    repository.git({ "config", "filter.slow.smudge", QStringLiteral("'") + filter + QStringLiteral("'") });
    QDir().mkpath(QDir(repository.gitDir()).filePath(QStringLiteral("info")));
    writeSwitch(QDir(repository.gitDir()).filePath(QStringLiteral("info/attributes")), "* filter=slow\n");
}

struct Arm {
    QString kind; // "file" or "commit"
    int at = 0;
};

// Counts from zero again and kills at the given call, or not at all.
inline void arm(const TestRepository& repository, const std::optional<Arm>& kill)
{
    const QDir folder(switchFolder(repository));
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name != QStringLiteral("smudge") && name != QStringLiteral("groups"))
            QFile::remove(folder.filePath(name));
    }
    if (kill)
        writeSwitch(folder.filePath(QStringLiteral("kill-") + kill->kind), QByteArray::number(kill->at) + '\n');
}

inline int calls(const TestRepository& repository, const QString& kind)
{
    QFile file(QDir(switchFolder(repository)).filePath(kind + QStringLiteral(".count")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

inline bool killed(const TestRepository& repository)
{
    return QFileInfo::exists(QDir(switchFolder(repository)).filePath(QStringLiteral("killed")));
}

// Each commit after base, oldest first: its full message and the patch id of its change.
inline QStringList historyAfter(const TestRepository& repository, const QString& base)
{
    QStringList entries;
    for (const QString& commit : repository.git({ "rev-list", "--reverse", base + QStringLiteral("..HEAD"), "--" })
                                     .text()
                                     .split(u'\n', Qt::SkipEmptyParts)) {
        const QByteArray patch = repository.git({ "diff-tree", "-p", "--no-renames", commit }).standardOutput;
        const QString id = repository.git({ "patch-id", "--stable" }, patch).text().section(u' ', 0, 0);
        const QByteArray object = repository.git({ "cat-file", "commit", commit }).standardOutput;
        entries << QString::fromUtf8(object.mid(object.indexOf("\n\n") + 2)) + QStringLiteral(" @ ") + id;
    }
    return entries;
}

// The kill switches' calls of the last write, in order ("file", "commit", "rewrite").
inline QStringList sequenceOf(const TestRepository& repository)
{
    QFile file(QDir(switchFolder(repository)).filePath(QStringLiteral("sequence")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                          : QStringList();
}

// The file call that comes `offset` files after the commit call number `commits` (from 1; 0 for the start).
inline Arm fileAfterCommit(const QStringList& sequence, int commits, int offset)
{
    int files = 0;
    int seen = 0;
    for (const QString& call : sequence) {
        if (call == u"commit" && ++seen > commits)
            break;
        if (call == u"file" && seen == commits && offset-- == 0)
            return Arm { QStringLiteral("file"), files + 1 };
        if (call == u"file")
            ++files;
    }
    return Arm { QStringLiteral("file"), 0 };
}

// Three small files a commit: adds, changes and a removal, so a step writes, rewrites and removes files.
inline void commitStep(TestRepository& repository, int step)
{
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i + (step % 2) * 2);
        repository.write(name, QStringLiteral("step %1 file %2\nline two\nline three\n").arg(step).arg(i).toUtf8());
    }
    if (step == 3)
        repository.remove(QStringLiteral("f1.txt"));
    repository.git({ "add", "--all" });
    repository.git({ "commit", "--quiet", "-m", QStringLiteral("step %1\n\nbody of step %1").arg(step) });
}

// base, a branch "other" with its own work, and main with three steps after base.
inline QString rebaseBranch(TestRepository& repository)
{
    const QString base = repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "branch", "other" });
    for (int step = 1; step <= 3; ++step)
        commitStep(repository, step);
    repository.git({ "switch", "--quiet", "other" });
    repository.commitFile(QStringLiteral("other.txt"), "o\n", QStringLiteral("other work"));
    repository.git({ "switch", "--quiet", "main" });
    return base;
}

} // namespace Orvo::Tests
