#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The revert dialog of a commit chosen in the history: its title, question and refusal, and the revert written
// through the repository's writer. Not observable. UI thread only; lives as long as its Repository.
class RevertModel final : public QObject {
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    explicit RevertModel(Repository& repository, QObject* parent = nullptr);

    // The commit the user chose; the revert view model sets it.
    const std::optional<Domain::HistoryCommit>& commit() const noexcept { return commit_; }
    void setCommit(std::optional<Domain::HistoryCommit> commit) { commit_ = std::move(commit); }

    // Each empty without a commit.
    QString title() const;
    QString question() const;
    QString refusal() const;
    bool canRevert() const;

    // Undoes the commit with a new commit.
    WriteTask revertAsync(Domain::HistoryCommit commit);

private:
    Repository& repository_;
    std::optional<Domain::HistoryCommit> commit_;
};

} // namespace Orvo::Application
