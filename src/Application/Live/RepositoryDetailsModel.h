#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/History/RepositoryDetails.h"
#include "Domain/Views/RepositoryOverview.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The repository details dialog: the details read (history counts, people, contents) and the overview they make
// with the snapshot. Snapshots do not reload the details; the dialog reloads them each time it opens. UI thread
// only.
class RepositoryDetailsModel final : public QObject {
    Q_OBJECT

public:
    // Without a workspace nothing is ever read.
    RepositoryDetailsModel(
        Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent = nullptr);
    ~RepositoryDetailsModel() override;

    Loader<Domain::RepositoryDetails>& details() noexcept { return *details_; }
    Repository& repository() const noexcept { return repository_; }
    // None until details were read, and without a snapshot.
    std::optional<Domain::RepositoryOverview> overview() const;

signals:
    // The details or the snapshot changed.
    void overviewChanged();

private:
    Repository& repository_;
    std::unique_ptr<Loader<Domain::RepositoryDetails>> details_;
};

} // namespace Orvo::Application
