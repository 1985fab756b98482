#pragma once

#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Application/Ports/Workspace/ILiveRepositoryWorkspace.h"
#include "Application/Ports/Workspace/ISyncWorkspace.h"

#include <QCoroTask>

#include <memory>

namespace Orvo::Application {

// The one door to git for the open repository, handed out whole or as its narrower views.
class IRepositoryWorkspace : public ILiveRepositoryWorkspace,
                             public IHistoryWorkspace,
                             public IBranchWorkspace,
                             public ISyncWorkspace {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    ~IRepositoryWorkspace() override = default;

    // Refuses everything from now on, lets a running write end (with its verification), then closes the open
    // repository.
    virtual QCoro::Task<> disposeAsync() = 0;
};

} // namespace Orvo::Application
