#pragma once

#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Application/Ports/Catalog/IRepositoryCreator.h"
#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace Orvo::Application {

// The step between the clone dialog and the clone itself: suggests where a hosted repository goes, clones it through
// the repository creator and lists the new working copy. Every outcome is a CloneResult; the clone stays on disk
// when only its listing fails, and that is no success. UI thread.
class CloneWorkflow {
public:
    // "Repository cloned."
    static const QString& clonedText();
    // "Clone canceled."
    static const QString& canceledText();
    // A clone whose outcome or listing could not be made out.
    static const QString& unknownText();

    // The creator may be absent: then nothing can be cloned and suggestions lie under a relative "Repos".
    CloneWorkflow(std::shared_ptr<IRepositoryCreator> creator, std::shared_ptr<LocalRepositoryCatalog> catalog);

    // The folder a clone of the address goes to: under the folder of the most recently active listed repository,
    // else under "Repos" in the user's home folder, then the owner and the repository name made safe as folder
    // names (the fallbacks when the address names none), so the target never leaves that root.
    QString suggestTarget(const QString& address, const QString& fallbackOwner, const QString& fallbackName) const;

    // Clones and lists the clone. Without a creator the task fails with InvalidOperationException.
    QCoro::Task<Domain::CloneResult> runAsync(Domain::CloneRequest request, Domain::CancellationToken token);

private:
    std::shared_ptr<IRepositoryCreator> creator_;
    std::shared_ptr<LocalRepositoryCatalog> catalog_;
};

} // namespace Orvo::Application
