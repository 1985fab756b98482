#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// Keeps a working file's bytes under a second name while git rewrites the file: git replaces a file by removing it
// and writing it anew (and its mergetool moves it aside and copies it back), so a run stopped in between leaves no
// working file. The second name (a hard link, or a copy across file systems) is taken when the keeper is made;
// restoreIfGone puts it back where the file is gone; the destructor removes it.
class WorkingFileKeeper {
public:
    WorkingFileKeeper(QString fullPath, QString keptPath);
    ~WorkingFileKeeper();
    WorkingFileKeeper(const WorkingFileKeeper&) = delete;
    WorkingFileKeeper& operator=(const WorkingFileKeeper&) = delete;

    // Puts the kept bytes back when nothing is at the file's path any more.
    void restoreIfGone();

private:
    QString fullPath_;
    QString keptPath_;
    bool kept_ = false;
};

} // namespace Orvo::Infrastructure
