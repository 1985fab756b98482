/*
 * Turns a row that a view passes as a QVariant into a file action and runs it through the
 * repository or the shell host. The command getters pair an action with a predicate; both decode
 * the parameter again through fileOf, pathOf, choiceOf or commitFileRowOf, and the action methods
 * check their own conditions once more, so calling them directly is guarded too. The repository is
 * held weakly and tested before use. Restoring has two stages: requestRestoreAsync asks the
 * repository first, and the restore_ confirmation does the overwriting write when a question is
 * needed.
 */
#include "ViewModels/Status/FileActionsViewModel.h"

#include "Application/Live/FileVersionsModel.h"
#include "Domain/Naming/FileNames.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "ViewModels/Status/StatusRow.h"

#include <QFileInfo>

namespace Orvo::ViewModels {

std::optional<Domain::FileStatus> fileOf(const QVariant& value)
{
    // The stored type is compared exactly because QVariant::value() gives a default-constructed
    // object when it cannot convert, which would pass for a real file with an empty path. An empty
    // variant matches neither type and ends as nullopt.
    if (value.metaType() == QMetaType::fromType<Domain::FileStatus>())
        return value.value<Domain::FileStatus>();
    if (value.metaType() == QMetaType::fromType<StatusRow>())
        return value.value<StatusRow>().file;
    return std::nullopt;
}

std::optional<Domain::GitPath> pathOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Domain::GitPath>())
        return value.value<Domain::GitPath>();
    // fileOf covers both the plain file and the status row, so a StatusRow reaches its path
    // through its file. A commit's row is tried last, and nullopt means that none of the forms
    // matched.
    if (const std::optional<Domain::FileStatus> file = fileOf(value))
        return file->path;
    if (const std::optional<CommitFileRow> row = commitFileRowOf(value))
        return row->file.path;
    return std::nullopt;
}

namespace {

// Gives the confirmation's write callback a task to return when the repository is gone. The
// co_return makes this a coroutine, so the caller awaits it like a real write and receives no
// result.
Application::FileVersionsModel::WriteTask noWrite()
{
    co_return std::nullopt;
}

std::optional<Domain::IgnoreChoice> choiceOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<Domain::IgnoreChoice>())
        return std::nullopt;
    return value.value<Domain::IgnoreChoice>();
}

// A working file with an execute bit starts a program when the desktop opens it.
bool hasExecuteBit(const QString& fullPath)
{
    const QFileInfo file(fullPath);
    // isFile() comes first because folders normally carry execute bits as search permission and
    // would otherwise count as programs. One bit is enough: mode 0644 gives false, while 0755 and
    // 0654 give true. A missing path is not a file, so it gives false as well.
    return file.isFile()
        && (file.permissions()
               & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        != 0;
}

} // namespace

// The default openRepository_ is a coroutine that finishes at once, so openSubmoduleAsync can
// await it without a test; calling an empty std::function would throw instead.
FileActionsViewModel::FileActionsViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , openRepository_([](QString) -> QCoro::Task<> { co_return; })
{
    restore_ = new Confirmation<CommitFileRow>(
        repository,
        Confirmation<CommitFileRow>::Write([this](CommitFileRow row) -> Application::FileVersionsModel::WriteTask {
            // The answer may come long after the question was put, so the repository is tested
            // again here and not only when the restore was requested.
            if (!repository_)
                return noWrite();
            return repository_->fileVersions().restoreAsync(row.commit, row.file.path, true);
        }),
        [](const CommitFileRow& row) {
            return Domain::FileVersionText::restoreQuestion(row.file.path.display(), row.commit);
        },
        QStringLiteral("The file could not be restored."), {}, this);
    // Calling the getters creates these four commands now, so the destructor has real pointers to
    // remove. They are the ones whose predicates read canWrite() or isWriting(), which change
    // without the row changing; the other commands do not depend on the write state.
    repository.requery().add({ ignoreCommand(), requestRestoreCommand(), revertFileCommand(), openSubmoduleCommand() });
}

FileActionsViewModel::~FileActionsViewModel()
{
    // The commands are children of this object and are deleted after this body, so they must leave
    // the requery list here or it would keep dangling pointers. When the repository has gone
    // first, the pointer is null and there is no list to leave.
    if (repository_) {
        repository_->requery().remove(ignoreCommand_);
        repository_->requery().remove(openSubmoduleCommand_);
        repository_->requery().remove(requestRestoreCommand_);
        repository_->requery().remove(revertFileCommand_);
    }
}

std::optional<QString> FileActionsViewModel::fullPathOf(const Domain::GitPath& path) const
{
    return repository_ ? repository_->workingFiles().pathOf(path) : std::nullopt;
}

bool FileActionsViewModel::canOpen(const Domain::GitPath& path) const
{
    const std::optional<QString> full = fullPathOf(path);
    // The name is judged before the disk is read, so the permissions are looked up only for a path
    // that is reachable and does not already count as a program. A file missing from disk still
    // passes, which lets open() try it and report it as missing.
    return full && !Domain::FileNames::runs(path) && !hasExecuteBit(*full);
}

void FileActionsViewModel::open(const Domain::GitPath& path)
{
    IShellHost* const shell = host();
    if (!shell || !canOpen(path))
        return;
    // canOpen has just shown that the path resolves, so the optional can be dereferenced. A false
    // result from the host is reported to the user through sayMissing.
    if (!shell->openFile(*fullPathOf(path)))
        repository_->workingFiles().sayMissing(path);
}

void FileActionsViewModel::reveal(const Domain::GitPath& path)
{
    IShellHost* const shell = host();
    const std::optional<QString> full = fullPathOf(path);
    // canOpen is not asked here: showing a program in its folder does not start it, so files that
    // open() refuses can still be revealed.
    if (!shell || !full)
        return;
    if (!shell->revealFile(*full))
        repository_->workingFiles().sayMissing(path);
}

void FileActionsViewModel::copyPath(const Domain::GitPath& path)
{
    IShellHost* const shell = host();
    const std::optional<QString> full = fullPathOf(path);
    if (shell && full)
        shell->copyText(*full);
}

bool FileActionsViewModel::canOpenSubmodule(const Domain::FileStatus& file) const
{
    // Only a write in progress blocks this, not canWrite(), since opening another folder changes
    // nothing in the current repository.
    return repository_ && file.submoduleIsCheckedOut && fullPathOf(file.path) && !repository_->isWriting();
}

// The file is taken by value because the coroutine can outlive the caller's object while it is
// suspended; the copy lives in the coroutine frame.
QCoro::Task<> FileActionsViewModel::openSubmoduleAsync(Domain::FileStatus file)
{
    if (!canOpenSubmodule(file))
        co_return;
    co_await openRepository_(*fullPathOf(file.path));
}

// Takes an optional so the command can hand over choiceOf's result directly; a parameter of the
// wrong type arrives as nullopt and disables the command.
bool FileActionsViewModel::canIgnore(const std::optional<Domain::IgnoreChoice>& choice) const
{
    return choice && repository_ && repository_->canWrite();
}

QCoro::Task<> FileActionsViewModel::ignoreAsync(Domain::IgnoreChoice choice)
{
    if (!canIgnore(choice))
        co_return;
    co_await repository_->workingFiles().ignoreAsync(std::move(choice));
}

RelayCommand* FileActionsViewModel::openCommand()
{
    // Created on first use and then kept, as the CONSTANT property requires: later calls must
    // return the same pointer. The other command getters work the same way, with this object as
    // the parent that deletes the command.
    if (!openCommand_)
        openCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::GitPath> path = pathOf(parameter))
                    open(*path);
            },
            [this](const QVariant& parameter) {
                const std::optional<Domain::GitPath> path = pathOf(parameter);
                return path && canOpen(*path);
            },
            this);
    return openCommand_;
}

RelayCommand* FileActionsViewModel::revealCommand()
{
    if (!revealCommand_)
        revealCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::GitPath> path = pathOf(parameter))
                    reveal(*path);
            },
            [this](const QVariant& parameter) {
                const std::optional<Domain::GitPath> path = pathOf(parameter);
                // The host is not part of the predicate, so without one the command stays enabled
                // and reveal() returns without effect.
                return path && fullPathOf(*path);
            },
            this);
    return revealCommand_;
}

RelayCommand* FileActionsViewModel::copyPathCommand()
{
    if (!copyPathCommand_)
        copyPathCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::GitPath> path = pathOf(parameter))
                    copyPath(*path);
            },
            [this](const QVariant& parameter) {
                const std::optional<Domain::GitPath> path = pathOf(parameter);
                return path && fullPathOf(*path);
            },
            this);
    return copyPathCommand_;
}

AsyncCommand* FileActionsViewModel::openSubmoduleCommand()
{
    if (!openSubmoduleCommand_)
        openSubmoduleCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                // A bare GitPath is not enough here, because the check needs the
                // submoduleIsCheckedOut flag that only the file status carries.
                if (const std::optional<Domain::FileStatus> file = fileOf(parameter))
                    co_await openSubmoduleAsync(*file);
            },
            [this](const QVariant& parameter) {
                const std::optional<Domain::FileStatus> file = fileOf(parameter);
                return file && canOpenSubmodule(*file);
            },
            AsyncCommand::Overlap::Refused, this);
    return openSubmoduleCommand_;
}

AsyncCommand* FileActionsViewModel::ignoreCommand()
{
    if (!ignoreCommand_)
        ignoreCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                if (const std::optional<Domain::IgnoreChoice> choice = choiceOf(parameter))
                    co_await ignoreAsync(*choice);
            },
            [this](const QVariant& parameter) { return canIgnore(choiceOf(parameter)); },
            AsyncCommand::Overlap::Refused, this);
    return ignoreCommand_;
}

bool FileActionsViewModel::canRequestRestore(const std::optional<CommitFileRow>& row) const
{
    // The row is tested before it is dereferenced and the repository before it is asked, so the
    // order of the operands matters.
    return row && row->hasVersion() && repository_ && repository_->canWrite();
}

QCoro::Task<> FileActionsViewModel::requestRestoreAsync(CommitFileRow row)
{
    if (!canRequestRestore(row))
        co_return;
    // This object may be destroyed while the request is awaited. The guard lives in the coroutine
    // frame and can still be read afterwards, whereas touching restore_ without testing it could
    // reach freed memory.
    const QPointer<FileActionsViewModel> self(this);
    QCoro::Task<bool> requesting = repository_->fileVersions().requestRestoreAsync(row.commit, row.file.path);
    const bool asks = co_await std::move(requesting);
    // A true result means the question must be put, and the row moves into the confirmation, which
    // passes it to the write callback once confirmed. On false nothing is left to do here.
    if (self && asks)
        restore_->request(std::move(row));
}

bool FileActionsViewModel::canRevertFile(const std::optional<CommitFileRow>& row) const
{
    // Whether the change can be undone is asked of the file itself, not of hasVersion(), so a row
    // may allow reverting without allowing a restore, or the reverse.
    return row && row->file.canRevert() && repository_ && repository_->canWrite();
}

QCoro::Task<> FileActionsViewModel::revertFileAsync(CommitFileRow row)
{
    if (!canRevertFile(row))
        co_return;
    QCoro::Task<std::optional<Domain::GitWriteResult>> reverting
        = repository_->fileVersions().revertAsync(row.commit, row.file);
    // The write result is awaited but dropped; no member is touched after the await, so no guard
    // on this object is needed.
    co_await std::move(reverting);
}

bool FileActionsViewModel::canSaveVersion(const std::optional<CommitFileRow>& row) const
{
    // canWrite() is left out on purpose of the condition: saving a version stays available while
    // writes to the repository are blocked.
    return row && row->hasVersion() && repository_;
}

QCoro::Task<> FileActionsViewModel::saveVersionAsync(CommitFileRow row)
{
    IShellHost* const shell = host();
    if (!shell || !canSaveVersion(row))
        co_return;
    const QPointer<FileActionsViewModel> self(this);
    // Only the last path segment is suggested as the file name: "src/app/main.cpp" gives
    // "main.cpp", and "README", which has no slash, stays whole.
    const QString name = row.file.path.display().section(QLatin1Char('/'), -1);
    QCoro::Task<std::optional<QString>> picking = shell->pickSaveFileAsync(name);
    const std::optional<QString> destination = co_await std::move(picking);
    // The dialog can stay open for long, so this object and the repository are both tested again.
    // The guard must come first, because repository_ is a member and may be read only while this
    // object lives.
    if (!self || !destination || !repository_)
        co_return;
    QCoro::Task<> saving = repository_->fileVersions().saveAsync(row.commit, row.file.path, *destination);
    co_await std::move(saving);
}

AsyncCommand* FileActionsViewModel::requestRestoreCommand()
{
    if (!requestRestoreCommand_)
        requestRestoreCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                if (const std::optional<CommitFileRow> row = commitFileRowOf(parameter))
                    co_await requestRestoreAsync(*row);
            },
            [this](const QVariant& parameter) { return canRequestRestore(commitFileRowOf(parameter)); },
            AsyncCommand::Overlap::Refused, this);
    return requestRestoreCommand_;
}

AsyncCommand* FileActionsViewModel::revertFileCommand()
{
    if (!revertFileCommand_)
        revertFileCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                if (const std::optional<CommitFileRow> row = commitFileRowOf(parameter))
                    co_await revertFileAsync(*row);
            },
            [this](const QVariant& parameter) { return canRevertFile(commitFileRowOf(parameter)); },
            AsyncCommand::Overlap::Refused, this);
    return revertFileCommand_;
}

AsyncCommand* FileActionsViewModel::saveVersionCommand()
{
    if (!saveVersionCommand_)
        saveVersionCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                if (const std::optional<CommitFileRow> row = commitFileRowOf(parameter))
                    co_await saveVersionAsync(*row);
            },
            [this](const QVariant& parameter) { return canSaveVersion(commitFileRowOf(parameter)); },
            AsyncCommand::Overlap::Refused, this);
    return saveVersionCommand_;
}

} // namespace Orvo::ViewModels
