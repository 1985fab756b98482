#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

namespace Orvo::Application {

// Builds the display rows of a file diff away from the UI thread; the task goes on on the caller's thread.
class IDiffPresentationBuilder {
public:
    virtual ~IDiffPresentationBuilder() = default;

    // The presentation of the diff of the file at path (its name picks the syntax colours). Ends with
    // Domain::OperationCanceledException when the token is cancelled before the rows are built.
    virtual QCoro::Task<Domain::DiffPresentation> buildAsync(
        Domain::FileDiff diff, QString path, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
