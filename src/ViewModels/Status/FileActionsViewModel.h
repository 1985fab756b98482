#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Ignore/IgnoreChoice.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Files/CommitFileRow.h"
#include "ViewModels/Navigation/IShellHost.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The actions of one file row of the status lists and of a commit's changed files: open the working file with its
// default program (never a file that would run a program: a program's extension, a desktop entry, an AppImage or an
// execute bit), show it in the file manager, copy its full path, open a checked-out submodule as the current
// repository, add an ignore rule, and, for a file of a commit, restore it to its version there (asking first when
// that replaces uncommitted changes), undo the commit's change to it, or save that version to a chosen file. The
// path commands take a row's file (a FileStatus, a StatusRow, a CommitFileRow or a GitPath), the ignore command an
// IgnoreChoice, the version commands a CommitFileRow. Without a host, opening, revealing, copying and saving do
// nothing. UI thread only.
class FileActionsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The file actions are offered by the file status page.")
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* revealCommand READ revealCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* copyPathCommand READ copyPathCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openSubmoduleCommand READ openSubmoduleCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* ignoreCommand READ ignoreCommand CONSTANT FINAL)
    // The question before a restore over uncommitted changes; the subject is a CommitFileRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* restore READ restoreBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestRestoreCommand READ requestRestoreCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* revertFileCommand READ revertFileCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* saveVersionCommand READ saveVersionCommand CONSTANT FINAL)

public:
    using OpenRepository = std::function<QCoro::Task<>(QString)>;

    // The repository outlives the view model.
    explicit FileActionsViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~FileActionsViewModel() override;

    void setHostSource(HostSource host) { host_ = std::move(host); }
    // Opens a folder as the current repository; by default does nothing.
    void setOpenRepository(OpenRepository open) { openRepository_ = std::move(open); }

    // The full local path of a reachable path: a snapshot, and bytes that can be shown as text.
    std::optional<QString> fullPathOf(const Domain::GitPath& path) const;
    bool canOpen(const Domain::GitPath& path) const;
    void open(const Domain::GitPath& path);
    void reveal(const Domain::GitPath& path);
    void copyPath(const Domain::GitPath& path);
    bool canOpenSubmodule(const Domain::FileStatus& file) const;
    QCoro::Task<> openSubmoduleAsync(Domain::FileStatus file);
    bool canIgnore(const std::optional<Domain::IgnoreChoice>& choice) const;
    QCoro::Task<> ignoreAsync(Domain::IgnoreChoice choice);

    RelayCommand* openCommand();
    RelayCommand* revealCommand();
    RelayCommand* copyPathCommand();
    AsyncCommand* openSubmoduleCommand();
    AsyncCommand* ignoreCommand();

    Confirmation<CommitFileRow>* restore() const noexcept { return restore_; }
    ConfirmationBase* restoreBlock() const noexcept { return restore_; }
    bool canRequestRestore(const std::optional<CommitFileRow>& row) const;
    // Restores at once when the working file has no unstaged changes; otherwise opens the question.
    QCoro::Task<> requestRestoreAsync(CommitFileRow row);
    bool canRevertFile(const std::optional<CommitFileRow>& row) const;
    QCoro::Task<> revertFileAsync(CommitFileRow row);
    bool canSaveVersion(const std::optional<CommitFileRow>& row) const;
    // Asks the host where to save the version, then saves it there; a cancelled choice does nothing.
    QCoro::Task<> saveVersionAsync(CommitFileRow row);

    AsyncCommand* requestRestoreCommand();
    AsyncCommand* revertFileCommand();
    AsyncCommand* saveVersionCommand();

private:
    IShellHost* host() const { return host_ ? host_() : nullptr; }

    QPointer<Application::Repository> repository_;
    HostSource host_;
    OpenRepository openRepository_;
    RelayCommand* openCommand_ = nullptr;
    RelayCommand* revealCommand_ = nullptr;
    RelayCommand* copyPathCommand_ = nullptr;
    AsyncCommand* openSubmoduleCommand_ = nullptr;
    AsyncCommand* ignoreCommand_ = nullptr;
    Confirmation<CommitFileRow>* restore_ = nullptr;
    AsyncCommand* requestRestoreCommand_ = nullptr;
    AsyncCommand* revertFileCommand_ = nullptr;
    AsyncCommand* saveVersionCommand_ = nullptr;
};

// The file a view passed: a FileStatus, or the file of a StatusRow.
std::optional<Domain::FileStatus> fileOf(const QVariant& value);
// The path a view passed: a GitPath, or the path of a file, a status row or a commit's file row.
std::optional<Domain::GitPath> pathOf(const QVariant& value);

} // namespace Orvo::ViewModels
