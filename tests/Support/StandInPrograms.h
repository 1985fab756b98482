#pragma once

#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <unistd.h>

namespace Orvo::Tests {

// The number a program wrote to the file as one whole line (its process id), or 0 while the line is not complete:
// for a wait that keeps the event loop going, as runUntil does.
inline qint64 recordedNumber(const QString& file)
{
    QFile recorded(file);
    if (!recorded.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = recorded.readAll();
    return text.endsWith('\n') ? text.trimmed().toLongLong() : 0;
}

// The process group of a live process, or 0 once it has ended.
inline qint64 processGroupOf(qint64 pid)
{
    const pid_t group = pid > 0 ? ::getpgid(static_cast<pid_t>(pid)) : -1;
    return group > 0 ? group : 0;
}

// A private folder of shell scripts that stand in for git.
class StandInPrograms {
public:
    StandInPrograms()
        : dir_(QDir::tempPath() + QStringLiteral("/orvo-standin-XXXXXX"))
    {
    }

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes an executable "#!/bin/sh" script with the given body and returns a holder of its path.
    std::shared_ptr<Infrastructure::GitExecutable> script(const QString& name, const QByteArray& body) const
    {
        makeExecutable(path(name), "#!/bin/sh\n" + body);
        return std::make_shared<Infrastructure::GitExecutable>(path(name));
    }

    // Waits until a file holds a whole line (a process id the script wrote) and returns it.
    qint64 waitForNumber(const QString& name, std::chrono::milliseconds within = std::chrono::seconds(5)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray text = file.readAll();
                if (text.endsWith('\n'))
                    return text.trimmed().toLongLong();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

private:
    QTemporaryDir dir_;
};

// Processes of the group that still run (zombies waiting for their parent do not count).
inline QList<qint64> liveGroupMembers(qint64 group)
{
    QList<qint64> members;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid pgrp ...": the name may hold anything, so split after its end.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z" && fields[0] != "X")
            members.append(pid);
    }
    return members;
}

// Whether every process of the group has ended within the time given. A group id that is
// not positive (nothing was recorded) fails: no process has it, which proves nothing.
inline testing::AssertionResult groupEnds(qint64 group, std::chrono::milliseconds within = std::chrono::seconds(5))
{
    if (group <= 0)
        return testing::AssertionFailure() << "no process group id was recorded (" << group << ")";
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        const QList<qint64> members = liveGroupMembers(group);
        if (members.isEmpty())
            return testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << members.size() << " processes of group " << group << " still run";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace Orvo::Tests
