#pragma once

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/Blame/BlameOptions.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Blame/BlameRows.h"
#include "Domain/Status/SnapshotChange.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// A blame that cannot be shown, with the sentence that says why.
class BlameException : public Domain::OrvoException {
public:
    using OrvoException::OrvoException;
};

// The blame of one file, at a revision or in the working tree, as display rows. Opening a long file shows its first
// rows while the rest is read (their age shades from the commits read so far); the whole file's rows then take their
// place, or, when the read gives none, the empty list comes back. While it follows changes, live refresh re-reads a
// working-tree blame whose file (or one of its folders) changed, keeping the rows shown until the new ones are read
// whole. Cancel stops a read in flight and, with it, the following until the file is opened again. UI thread only.
class BlameModel final : public QObject {
    Q_OBJECT

public:
    using Rows = QList<Domain::BlameRow>;

    // The file blamed; no revision is the working tree.
    struct Target {
        QString path;
        std::optional<QString> revision;

        bool operator==(const Target& other) const = default;
    };

    // Without a workspace nothing is ever read.
    BlameModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent = nullptr);
    ~BlameModel() override;

    Loader<Rows>& rows() noexcept { return *rows_; }
    // Set by the blame view, which then reads again.
    const Domain::BlameOptions& options() const noexcept { return options_; }
    void setOptions(Domain::BlameOptions options) { options_ = options; }
    const std::optional<Target>& target() const noexcept { return target_; }
    bool followsChanges() const noexcept { return followsChanges_; }
    qint64 startedReads() const noexcept { return startedReads_; }
    qint64 completedReads() const noexcept { return completedReads_; }

    // The snapshot has a HEAD commit.
    bool canBlameWorkingTree() const;
    // Blames the file from an empty list and follows its changes.
    QCoro::Task<> openAsync(QString path, std::optional<QString> revision);
    // Forgets the file: the running read is dropped, the rows are emptied and no later change reads again.
    void close();
    // Reads the target again with the current options; the value shown meanwhile, none keeping the rows.
    QCoro::Task<> readAsync(std::optional<Rows> shown);
    // Live refresh settled with this change.
    void follow(const Domain::SnapshotChange& change);

private:
    // `showsFirstRows`: the first lines of a long file are shown while the rest is read.
    static QCoro::Task<std::optional<Rows>> readRowsAsync(QPointer<BlameModel> self,
        std::shared_ptr<IHistoryWorkspace> workspace, Repository::Snapshot snapshot, Target target,
        Domain::BlameOptions options, qint64 number, QDateTime now, bool showsFirstRows,
        Domain::CancellationToken token);
    // Shows the rows of read `number`'s first lines while that read is the newest and runs.
    void showFirstRows(qint64 number, Rows rows);
    // The display rows of a read blame, made on the thread pool; a binary file fails with its sentence.
    static QCoro::Task<Rows> rowsOf(Domain::FileBlame blame, QString path, QDateTime now);
    std::optional<QString> describe(const std::exception_ptr& failure) const;
    void complete(qint64 number);

    Repository& repository_;
    std::shared_ptr<IHistoryWorkspace> workspace_;
    std::unique_ptr<Loader<Rows>> rows_;
    Domain::BlameOptions options_;
    std::optional<Target> target_;
    bool followsChanges_ = false;
    qint64 startedReads_ = 0;
    qint64 completedReads_ = 0;
    CancelRegistry::Registration stopFollowing_;
};

} // namespace Orvo::Application
