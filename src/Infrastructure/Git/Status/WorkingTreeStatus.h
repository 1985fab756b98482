#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Status/StatusRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// git's machine-readable status of a working tree, whole or limited to some paths. Every run
// switches the file system monitor off, lists untracked files one by one and always examines
// submodules. The output is parsed as it arrives, so no output limit applies. Stateless.
class WorkingTreeStatus {
public:
    WorkingTreeStatus() = delete;

    // After the read preset's own "-c", "core.fsmonitor=false": "-c", "status.showUntrackedFiles=all", "status",
    // "--porcelain=v2", "-z", "--ignore-submodules=none".
    static const QStringList& leadingArguments();

    // The status of the whole working tree with its branch header. Throws GitCommandException on a
    // non-zero exit code and FormatException for output that cannot be parsed. With output given, it also
    // receives git's output byte for byte, so that two reads can be compared as git printed them. With
    // aheadBehind, git also counts the commits HEAD and its upstream's remote-tracking ref have apart (the
    // walk "rev-list --left-right --count" makes), else it is told not to.
    static StatusRecords read(const PresetGitRunner& runner, const QString& root,
        const Domain::CancellationToken& token, QByteArray* output = nullptr, bool aheadBehind = false);

    // The rows of the paths the pathspecs match. The pathspecs carry their own magic (such as
    // ":(literal,icase)"), so they are passed without "--literal-pathspecs". Fails as read() does.
    static QList<Domain::FileStatus> paths(const PresetGitRunner& runner, const QString& root,
        const QStringList& pathspecs, const Domain::CancellationToken& token);

    // The rows with SubmoduleIsCheckedOut set on every submodule row whose folder holds a ".git"
    // file or folder; all other rows unchanged, in the same order.
    static QList<Domain::FileStatus> checkedOut(const QString& root, const QList<Domain::FileStatus>& rows);

private:
    static StatusRecords streamed(const PresetGitRunner& runner, const QString& root, const QStringList& arguments,
        bool pathspecMagic, const Domain::CancellationToken& token, QByteArray* output = nullptr);
};

} // namespace Orvo::Infrastructure
