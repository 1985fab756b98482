#pragma once

#include "Application/Ports/Threading/IViewDispatcher.h"
#include "Application/Ports/Workspace/IRepositoryWorkspace.h"
#include "Application/Threading/TimeProvider.h"
#include "Application/Workspace/DefectSink.h"

#include <exception>
#include <memory>

namespace Orvo::Application {

class StatusBarState;

// What the composition root hands to the application layer for every open repository.
struct RepositoryServices {
    // Every read and write goes through it; none in a shell that cannot reach git.
    std::shared_ptr<IRepositoryWorkspace> workspace;
    // The one status bar of the application.
    std::shared_ptr<StatusBarState> statusBar;
    // Brings work to the UI thread; the application's immediate dispatcher unless another is given.
    std::shared_ptr<IViewDispatcher> dispatcher = immediateDispatcher();
    // The clock and timers of every repository and of the automatic fetch.
    std::shared_ptr<TimeProvider> time = TimeProvider::system();
    // Receives the failures the layer swallows; empty does nothing. Call it through reportDefect.
    DefectSink defects;

    // The one immediate dispatcher the services default to, so that two records with the default compare equal.
    static std::shared_ptr<IViewDispatcher> immediateDispatcher();

    // The workspace under its narrower views; each is the workspace itself (null without one).
    ILiveRepositoryWorkspace* liveWorkspace() const noexcept { return workspace.get(); }
    IBranchWorkspace* branchWorkspace() const noexcept { return workspace.get(); }
    ISyncWorkspace* syncWorkspace() const noexcept { return workspace.get(); }
    IHistoryWorkspace* historyWorkspace() const noexcept { return workspace.get(); }

    // Hands the failure to the defect sink, when there is one; a sink that throws is not the caller's concern.
    void reportDefect(std::exception_ptr failure) const noexcept;

    // The services by identity; the defect sinks only by whether they are set, since functions do not compare.
    bool operator==(const RepositoryServices& other) const noexcept
    {
        return workspace == other.workspace && statusBar == other.statusBar && dispatcher == other.dispatcher
            && time == other.time && static_cast<bool>(defects) == static_cast<bool>(other.defects);
    }
};

} // namespace Orvo::Application
