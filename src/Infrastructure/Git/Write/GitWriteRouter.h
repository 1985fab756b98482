#pragma once

#include <functional>
#include <memory>

namespace Orvo::Domain {
class CancellationToken;
class GitWriteRequest;
struct GitWriteResult;
} // namespace Orvo::Domain

namespace Orvo::Infrastructure {

class GitProcessRunner;
class KnownGitFacts;

// The one door of every local repository write. A request is validated, judged against the write state read just
// before it, and handed to exactly one writer; the index-side writers run inside an index transaction that holds
// git's index.lock while git works on a private copy of the index, which is published only once the outcome is
// proved. Remote kinds go to the synchronisation writer. Failures become results: a cancellation, output past the
// limit and expected failures each have their sentence, and nothing that was not proved is published.
//
// Every request kind has its route, named one by one; a kind without one does not compile.
//
// Keeps no per-write state: one router serves any repository; its caller runs at most one write per repository
// at a time. execute() runs on the calling thread; the application calls it from a worker.
class GitWriteRouter {
public:
    // The remote synchronisation writer; the router answers "Synchronization is unavailable." without one.
    using SyncWriter
        = std::function<Domain::GitWriteResult(const Domain::GitWriteRequest&, const Domain::CancellationToken&)>;

    // facts: what the process's reads learnt (the index fingerprint by its file's stamp); by default the
    // process's own.
    explicit GitWriteRouter(std::shared_ptr<const GitProcessRunner> runner, SyncWriter syncWriter = {},
        std::shared_ptr<KnownGitFacts> facts = nullptr);
    ~GitWriteRouter();
    GitWriteRouter(const GitWriteRouter&) = delete;
    GitWriteRouter& operator=(const GitWriteRouter&) = delete;

    Domain::GitWriteResult execute(
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

private:
    // The writers and the state readers, with the routes to them.
    class Routes;

    std::unique_ptr<const Routes> routes_;
};

} // namespace Orvo::Infrastructure
