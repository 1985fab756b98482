#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// Takes back what a clone wrote when the clone did not succeed: the folder of a repository clone, or the first clone
// of a submodule that a cancelled update left behind. One stateless operation.
//
// Never follows a symbolic link: a link inside the folder is removed as itself and its target is left untouched,
// and a folder that is itself a link is not looked into. Folders are made writable, readable and searchable for
// their owner (u+rwx) before anything is removed, since git writes read-only object files and folders; the modes
// of files are left alone, as removing a file needs only its folder's permission.
class ClonedFolder {
public:
    ClonedFolder() = delete;

    // True when the folder was taken back (or never existed, or its name is too long to exist); false when a file or
    // folder could not be made writable or removed, leaving what was already removed removed. Without keepFolder the
    // folder itself goes too; with it, everything directly inside goes and the empty folder stays. A link in place of
    // the folder is removed as itself without keepFolder and is answered false with it.
    static bool takeBack(const QString& folder, bool keepFolder);
};

} // namespace Orvo::Infrastructure
