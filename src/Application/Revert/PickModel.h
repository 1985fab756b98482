#pragma once

#include "Domain/Presentation/Text/PickWords.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// A cherry-pick or revert that stopped for conflicts: how the pick view words it, whether it can be finished, and
// finishing or aborting it through the repository's writer. Not observable: the view model re-evaluates its commands
// when the repository changes. UI thread only; lives as long as its Repository.
class PickModel final : public QObject {
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    explicit PickModel(Repository& repository, QObject* parent = nullptr);

    // The last applied snapshot shows a cherry-pick or revert other than the one before it.
    bool isNewPick() const noexcept { return isNewPick_; }
    // The words of the operation in progress; a revert's without a snapshot.
    Domain::PickWords words() const;
    // A supported cherry-pick or revert runs here and no file is in conflict or holds markers.
    bool canFinish() const;
    // Continues the cherry-pick or revert; the caller checks canFinish.
    WriteTask finishAsync();
    // Aborts the cherry-pick or revert.
    WriteTask abortAsync();

private:
    void follow(const Snapshot& snapshot, const Snapshot& previous);

    Repository& repository_;
    bool isNewPick_ = false;
};

} // namespace Orvo::Application
