#pragma once

#include "Domain/Catalog/RepositoryProbe.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

namespace Orvo::Application {

// Tells what a folder is before it joins the repository list or is opened.
class IRepositoryProber {
public:
    virtual ~IRepositoryProber() = default;

    // The folder's status, and for a valid working copy its branch, its "origin" address without credentials and
    // its top folder. Git's refusals are statuses; only the caller's cancellation and a git that cannot start fail.
    virtual QCoro::Task<Domain::RepositoryProbe> probeAsync(QString folder, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application
