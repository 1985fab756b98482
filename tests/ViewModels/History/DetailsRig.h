#pragma once

// The commit details pane and the blame view over a head-less shell on the real application layer: a real session,
// history model, diff builder and writer on a repository in a temporary folder.

#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/CommitDetailsModel.h"
#include "Application/Live/DiffReader.h"
#include "Application/Live/HistoryModel.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

class DetailsRig : public StatusPageRig {
public:
    explicit DetailsRig(const TestRepository& folder)
        : StatusPageRig(folder)
        , details(std::make_unique<ViewModels::CommitDetailsViewModel>(shell.repository().history().details(),
              new Application::DiffReader(std::make_shared<Application::BackgroundDiffBuilder>(),
                  Domain::DiffMessages::commit(), &shell.repository().cancelRegistry())))
    {
    }
    ~DetailsRig() { details.reset(); }

    ViewModels::BlameViewModel& blame() const { return *shell.current.blame; }
    const Domain::DiffDocument& diff() const { return details->diffReader()->document(); }

    // Selects the commit in the history, as the list does, and waits until its details landed.
    void select(const QString& id, std::optional<Domain::GitPath> path = std::nullopt)
    {
        Application::HistoryModel& history = shell.repository().history();
        history.setSelected(Domain::HistoryCommit { .id = id, .path = std::move(path) });
        if (!runUntil([&] { return !details->isBusy() && details->panel()->details().has_value(); }))
            throw std::runtime_error("the commit's details did not land: " + details->panel()->heading().toStdString());
    }

    // Waits until the diff reader shows rows or a message other than loading.
    bool diffLanded() const
    {
        return runUntil([&] { return !details->diffReader()->isBusy(); });
    }

    std::unique_ptr<ViewModels::CommitDetailsViewModel> details;
};

} // namespace Orvo::Tests
