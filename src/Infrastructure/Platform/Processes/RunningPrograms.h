#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Which live programs use a file or a folder, as far as the system tells another program of the same user. On Linux
// the process table in /proc answers: the open files of each process (its "fd" links) and its working folder;
// processes of other users and those that end while they are looked at are skipped.
class RunningPrograms {
public:
    // A live process: its id and its program's name.
    struct Program {
        qint64 id = 0;
        QString name;

        // "git (process 4242)".
        QString displayName() const;
        bool operator==(const Program&) const = default;
    };

    // What holds the file open or works in the folders, besides this process's own use of them.
    struct Use {
        // Another program, named: one that has the file open, or a git that works in one of the folders.
        std::optional<Program> other;
        // A git this process started (in a process group of its own) has the file open.
        bool ours = false;

        bool isFree() const noexcept { return !other && !ours; }
    };

    // The programs other than this process that have the file open (by its full path, without following a link in
    // its last component), and the git programs whose working folder is one of the folders or lies inside one.
    // The first of each kind found, in order of process id.
    static Use use(const QString& file, const QStringList& folders);
};

} // namespace Orvo::Infrastructure
