#pragma once

#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;
class StatusBarState;

// A file as it was at a commit: saved to a chosen file, restored into the working tree, or the commit's changes to
// it undone. Commit ids are full ids. UI thread only.
class FileVersionsModel final : public QObject {
    Q_OBJECT

public:
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    FileVersionsModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace,
        std::shared_ptr<StatusBarState> statusBar, QObject* parent = nullptr);
    ~FileVersionsModel() override;

    // Saves the file as of the commit to the destination and says so in the notice banner; a failure is worded
    // there too, never thrown.
    QCoro::Task<> saveAsync(QString commit, Domain::GitPath path, QString destination);
    // True when the working file has unstaged changes, or when a fresh read finds that it holds bytes git keeps
    // nowhere else that the restore would replace (an ignored file, or one changed since the snapshot), or cannot
    // tell: nothing is written and the caller asks first. Otherwise restores at once and gives false.
    QCoro::Task<bool> requestRestoreAsync(QString commit, Domain::GitPath path);
    // replacesChanges once the user agreed that the commit's version replaces the working file's changes (the
    // bytes the question was about: a working file that holds others by the time of the write is kept beside it);
    // otherwise the writer keeps a working file whose bytes git holds nowhere else beside it.
    WriteTask restoreAsync(QString commit, Domain::GitPath path, bool replacesChanges = false);
    // Undoes the commit's changes to the file.
    WriteTask revertAsync(QString commit, Domain::FileDiffMetadata file);

private:
    // The working bytes the latest question was about, by their blob id.
    struct Asked {
        QString commit;
        Domain::GitPath path;
        QString blobId;
    };

    Repository& repository_;
    std::shared_ptr<IHistoryWorkspace> workspace_;
    std::shared_ptr<StatusBarState> statusBar_;
    std::optional<Asked> asked_;
};

} // namespace Orvo::Application
