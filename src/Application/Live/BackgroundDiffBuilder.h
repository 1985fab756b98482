#pragma once

#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Live/IDiffPresentationBuilder.h"

namespace Orvo::Application {

// The application's one diff presentation builder: builds on the thread pool, one build at a time for the whole
// process, since building (alignment and syntax colours) is heavy. A build waiting for its turn is abandoned as
// soon as its token is cancelled; a build that ends in any way gives the turn to the next.
class BackgroundDiffBuilder final : public IDiffPresentationBuilder {
public:
    BackgroundDiffBuilder();

    QCoro::Task<Domain::DiffPresentation> buildAsync(
        Domain::FileDiff diff, QString path, Domain::CancellationToken token) override;

    // How many builds wait for their turn.
    int waiting() const { return gate_.waiting(); }

private:
    // An async mutex: one place.
    AsyncSemaphore gate_;
};

} // namespace Orvo::Application
