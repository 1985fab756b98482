#pragma once

// While it lives, the test process adopts the processes a killed git leaves orphaned (a filter or hook of git's
// group that died with it) and reaps them as soon as they end, so that a killed group is gone at once rather than
// when the machine's first process gets round to it. Only processes of the groups named in the file given are
// reaped: every other child of the test process stays for whoever waits for it.

#include <QFile>
#include <QSet>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Orvo::Tests {

class OrphanReaper {
public:
    // groupsFile holds the ids of the killed groups, one a line.
    explicit OrphanReaper(QString groupsFile)
        : groupsFile_(std::move(groupsFile))
    {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        thread_ = std::thread([this] {
            while (!done_) {
                reap();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    OrphanReaper(const OrphanReaper&) = delete;
    OrphanReaper& operator=(const OrphanReaper&) = delete;
    ~OrphanReaper()
    {
        done_ = true;
        thread_.join();
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        reap();
    }

private:
    void reap() const
    {
        QSet<long> groups;
        QFile file(groupsFile_);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (const long group = line.trimmed().toLong(); group > 0)
                    groups.insert(group);
            }
        }
        if (groups.isEmpty())
            return;
        DIR* processes = ::opendir("/proc");
        if (!processes)
            return;
        const long self = ::getpid();
        while (const dirent* entry = ::readdir(processes)) {
            const long pid = std::atol(entry->d_name);
            if (pid <= 0)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            // "pid (name) state ppid pgrp ...": the name may hold spaces, so the fields count from its end.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 3)
                continue;
            const long parent = fields.at(1).toLong();
            const long group = fields.at(2).toLong();
            if (parent == self && group != pid && groups.contains(group))
                ::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG);
        }
        ::closedir(processes);
    }

    QString groupsFile_;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

} // namespace Orvo::Tests
