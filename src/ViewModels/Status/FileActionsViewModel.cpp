#include "ViewModels/Status/FileActionsViewModel.h"

#include "Domain/Naming/FileNames.h"
#include "ViewModels/Status/StatusRow.h"

#include <QFileInfo>

namespace Orvo::ViewModels {

std::optional<Domain::FileStatus> fileOf(const QVariant& value)
{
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
    if (const std::optional<Domain::FileStatus> file = fileOf(value))
        return file->path;
    return std::nullopt;
}

namespace {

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
    return file.isFile()
        && (file.permissions()
               & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        != 0;
}

} // namespace

FileActionsViewModel::FileActionsViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , openRepository_([](QString) -> QCoro::Task<> { co_return; })
{
    repository.requery().add({ ignoreCommand(), openSubmoduleCommand() });
}

FileActionsViewModel::~FileActionsViewModel()
{
    if (repository_) {
        repository_->requery().remove(ignoreCommand_);
        repository_->requery().remove(openSubmoduleCommand_);
    }
}

std::optional<QString> FileActionsViewModel::fullPathOf(const Domain::GitPath& path) const
{
    return repository_ ? repository_->workingFiles().pathOf(path) : std::nullopt;
}

bool FileActionsViewModel::canOpen(const Domain::GitPath& path) const
{
    const std::optional<QString> full = fullPathOf(path);
    return full && !Domain::FileNames::runs(path) && !hasExecuteBit(*full);
}

void FileActionsViewModel::open(const Domain::GitPath& path)
{
    IShellHost* const shell = host();
    if (!shell || !canOpen(path))
        return;
    if (!shell->openFile(*fullPathOf(path)))
        repository_->workingFiles().sayMissing(path);
}

void FileActionsViewModel::reveal(const Domain::GitPath& path)
{
    IShellHost* const shell = host();
    const std::optional<QString> full = fullPathOf(path);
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
    return repository_ && file.submoduleIsCheckedOut && fullPathOf(file.path) && !repository_->isWriting();
}

QCoro::Task<> FileActionsViewModel::openSubmoduleAsync(Domain::FileStatus file)
{
    if (!canOpenSubmodule(file))
        co_return;
    co_await openRepository_(*fullPathOf(file.path));
}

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

} // namespace Orvo::ViewModels
