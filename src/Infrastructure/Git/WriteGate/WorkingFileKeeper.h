#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Keeps a working file's bytes under a second name while git rewrites the file: git replaces a file by removing it
// and writing it anew (and its mergetool moves it aside and copies it back), so a run stopped in between leaves no
// working file, and a run that wrote the file and then failed leaves the user's bytes nowhere else. The second name
// (a hard link, or a copy across file systems) is taken when the keeper is made; restoreIfGone puts it back where the
// file is gone, putBack in place of whatever git wrote, keepForUser leaves it for the user; the destructor removes
// it otherwise.
class WorkingFileKeeper {
public:
    // copyPath, when given, is where keepForUser leaves the copy (see copyPathIn); otherwise it goes beside the file.
    WorkingFileKeeper(QString fullPath, QString keptPath, QString copyPath = {});
    ~WorkingFileKeeper();
    WorkingFileKeeper(const WorkingFileKeeper&) = delete;
    WorkingFileKeeper& operator=(const WorkingFileKeeper&) = delete;

    // Puts the kept bytes back when nothing is at the file's path any more.
    void restoreIfGone();

    // Makes the file's path hold what it held when the keeper was made: the kept bytes in place of whatever is there
    // now, or, where there was no file, no file (a regular file written since is removed). False when that cannot be
    // done: the kept copy is then still there.
    bool putBack();

    // Leaves the kept copy to the user instead of removing it: moved to the copy path, or the first free of
    // "<copy path>-2" to "<copy path>-100" (never over an existing entry), else left under its second name. Without a
    // copy path the names are "<file>.orvo-mine" and "<file>.orvo-mine-2" on, beside the file. The path that holds
    // it, or none when nothing was kept.
    std::optional<QString> keepForUser();
    // Whether a copy of the user's bytes is held.
    bool holdsCopy() const noexcept { return kept_; }

    // The name of the number-th copy beside a file: "<file>.orvo-mine", then "<file>.orvo-mine-<number>". Earlier
    // versions kept copies there, in the working tree.
    static QString besideName(const QString& fullPath, int number);
    static constexpr int maxBesideNames = 100;

    // The folder of Orvo's own inside a repository's git directory that holds the copies of the user's versions,
    // where no commit can take them; and the copy path of a file in it: the file's path in the working tree.
    static QString keptFolder(const QString& gitDirectory);
    static QString copyPathIn(const QString& gitDirectory, const QString& treePath);
    // The copies still kept: every file of the kept folder, then the copies earlier versions left beside files (the
    // given untracked paths of the working tree named as besideName makes them), each as a full path.
    static QStringList copiesKept(
        const QString& root, const std::optional<QString>& gitDirectory, const QStringList& untrackedPaths);

private:
    QString fullPath_;
    QString keptPath_;
    QString copyPath_;
    bool existed_ = false;
    bool kept_ = false;
};

} // namespace Orvo::Infrastructure
