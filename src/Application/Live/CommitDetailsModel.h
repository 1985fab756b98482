#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/History/CommitDetails.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Views/History/ShownCommit.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The details of the commit selected in the history (or of a previewed stash commit), and the read function of a
// file diff of that commit. The loader is offered to the Cancel command while it reads. UI thread only.
class CommitDetailsModel final : public QObject {
    Q_OBJECT

public:
    using DiffRead = std::function<QCoro::Task<std::optional<Domain::FileDiff>>(bool, Domain::CancellationToken)>;

    // Without a workspace nothing is ever read.
    CommitDetailsModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent = nullptr);
    ~CommitDetailsModel() override;

    // The commit being shown; none when nothing is selected.
    const std::optional<Domain::HistoryCommit>& subject() const noexcept { return subject_; }
    // The details read, or a heading saying why there are none.
    Loader<Domain::ShownCommit>& shown() noexcept { return *shown_; }

    // Drops what was shown and reads the commit's details (none shows nothing). Ends when the read has landed, at
    // once when nothing is read.
    QCoro::Task<> showAsync(std::optional<Domain::HistoryCommit> commit);
    // The commit is the subject and its details are shown.
    bool shows(const Domain::HistoryCommit& commit) const;
    // Stops the running read; the loader reports the cancellation.
    void cancel();
    // The read function of one file's diff in the commit, in the snapshot current now; none without a snapshot or
    // a workspace.
    std::optional<DiffRead> diffOf(const Domain::CommitDetails& commit, const Domain::FileDiffMetadata& file) const;

signals:
    void subjectChanged();
    void interrupted();

private:
    Repository& repository_;
    std::shared_ptr<IHistoryWorkspace> workspace_;
    std::optional<Domain::HistoryCommit> subject_;
    std::unique_ptr<Loader<Domain::ShownCommit>> shown_;
};

} // namespace Orvo::Application
