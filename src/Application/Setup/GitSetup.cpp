/*
 * Finds a git that works, keeps the user's choice of one in the store, and publishes the result as
 * the current finding. Checking, choosing and forgetting each wait for the one place of a shared
 * semaphore, so they run one after the other. A finding that runs also completes ready_, which
 * startAsync waits for. Since the object may be destroyed during a wait, these coroutines copy the
 * shared pointers they need first and publish through a QPointer.
 */
#include "Application/Setup/GitSetup.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::GitFinding;

namespace Detail {

// Holds the setup's one place from the moment it was taken until the scope ends, however it ends.
class SetupPlace {
public:
    // Takes over a place that is already held and acquires none itself. Create it only after the
    // wait on the semaphore succeeded; a cancelled wait throws before that, so nothing is released
    // that was not taken.
    explicit SetupPlace(std::shared_ptr<AsyncSemaphore> lock)
        : lock_(std::move(lock))
    {
    }
    // A copy would release the same place a second time.
    SetupPlace(const SetupPlace&) = delete;
    SetupPlace& operator=(const SetupPlace&) = delete;
    ~SetupPlace() { lock_->release(); }

private:
    // Shared, so the semaphore still exists at the release even if the setup has been destroyed.
    std::shared_ptr<AsyncSemaphore> lock_;
};

} // namespace Detail

using Detail::SetupPlace;

GitSetup::GitSetup(
    std::shared_ptr<IGitInstallations> installations, std::shared_ptr<IGitChoiceStore> choices, QObject* parent)
    : QObject(parent)
    , installations_(std::move(installations))
    , choices_(std::move(choices))
{
}

QCoro::Task<bool> GitSetup::startAsync(CancellationToken token)
{
    // The completion outlives this object while a wait on it is pending.
    const std::shared_ptr<AsyncCompletion> ready = ready_;
    try {
        QCoro::Task<> checking = checkAsync(token);
        co_await std::move(checking);
        // Returns at once if a working git has been shown. Otherwise the start stays here until a
        // later check or choice shows one, or the token is cancelled, which gives false.
        QCoro::Task<> waiting = ready->waitAsync(std::move(token));
        co_await std::move(waiting);
        co_return true;
    } catch (const Domain::OperationCanceledException&) {
        co_return false;
    }
}

QCoro::Task<> GitSetup::checkAsync(CancellationToken token)
{
    const QPointer<GitSetup> self(this);
    const Ports used = ports();
    const std::shared_ptr<AsyncSemaphore> lock = lock_;
    QCoro::Task<> queued = lock->waitAsync(token);
    co_await std::move(queued);
    const SetupPlace held(lock);
    // lookAsync and its helpers work on the ports passed to them and touch no member, so this
    // holds up after the setup is gone.
    QCoro::Task<GitFinding> looking = lookAsync(used, token);
    const GitFinding found = co_await std::move(looking);
    if (self)
        self->show(found);
}

QCoro::Task<GitFinding> GitSetup::chooseAsync(QString path, CancellationToken token)
{
    const QPointer<GitSetup> self(this);
    const Ports used = ports();
    const std::shared_ptr<AsyncCompletion> ready = ready_;
    const std::shared_ptr<AsyncSemaphore> lock = lock_;
    QCoro::Task<> queued = lock->waitAsync(token);
    co_await std::move(queued);
    const SetupPlace held(lock);
    // A copy, because path is needed again below if the file turns out to work.
    std::optional<QString> chosen = path;
    QCoro::Task<GitFinding> judged = used.installations->findAsync(std::move(chosen), token);
    const GitFinding found = co_await std::move(judged);
    if (found.runs()) {
        QCoro::Task<> remembered = rememberAsync(used, std::move(path), token);
        co_await std::move(remembered);
    }
    // A file that fails replaces the finding only as long as no working git was ever shown. With
    // git A in use and a broken B chosen, the finding remains A and the caller alone gets B's
    // problem.
    if (self && (found.runs() || !ready->isCompleted()))
        self->show(found);
    co_return found;
}

QCoro::Task<GitFinding> GitSetup::forgetChoiceAsync(CancellationToken token)
{
    const QPointer<GitSetup> self(this);
    const Ports used = ports();
    const std::shared_ptr<AsyncSemaphore> lock = lock_;
    QCoro::Task<> queued = lock->waitAsync(token);
    co_await std::move(queued);
    const SetupPlace held(lock);
    QCoro::Task<GitFinding> searched = used.installations->findAsync(std::nullopt, token);
    const GitFinding found = co_await std::move(searched);
    // The search above ran without the choice. If it finds no working git, the stored choice and
    // the finding both stay, and the caller learns of it from the returned finding.
    if (found.runs()) {
        QCoro::Task<> forgotten = rememberAsync(used, std::nullopt, token);
        co_await std::move(forgotten);
        if (self)
            self->show(found);
    }
    co_return found;
}

QCoro::Task<std::optional<Domain::GitFeatures>> GitSetup::describeAsync(CancellationToken token)
{
    // A copy, since finding_ can be replaced while the description is awaited. This read does not
    // queue for the place.
    const std::optional<Domain::GitInstallation> running = finding_.running();
    if (!running)
        co_return std::nullopt;
    const std::shared_ptr<IGitInstallations> installations = installations_;
    QCoro::Task<std::optional<Domain::GitFeatures>> described = installations->describeAsync(*running, token);
    co_return co_await std::move(described);
}

QCoro::Task<> GitSetup::activatedAsync()
{
    // Nothing is searched again while a git runs; without one, each call looks anew, so a git
    // installed in the meantime is found.
    if (finding_.runs())
        co_return;
    QCoro::Task<> checking = checkAsync({});
    co_await std::move(checking);
}

QCoro::Task<GitFinding> GitSetup::lookAsync(Ports ports, CancellationToken token)
{
    QCoro::Task<std::optional<QString>> reading = chosenAsync(ports, token);
    const std::optional<QString> remembered = co_await std::move(reading);
    QCoro::Task<GitFinding> judged = ports.installations->findAsync(remembered, token);
    const GitFinding first = co_await std::move(judged);
    // Without a remembered path the first call was already the open search, and a second would
    // repeat it. With a remembered path that fails, the search below decides: if it finds a
    // working git, that one is returned and the choice dropped.
    if (!remembered || first.runs())
        co_return first;
    QCoro::Task<GitFinding> searched = ports.installations->findAsync(std::nullopt, token);
    const GitFinding other = co_await std::move(searched);
    if (!other.runs())
        co_return first; // the chosen file's problem is reported, and the choice stays
    // A remembered git that stopped working is dropped once the search finds one that works.
    QCoro::Task<> forgotten = rememberAsync(ports, std::nullopt, token);
    co_await std::move(forgotten);
    co_return other;
}

QCoro::Task<std::optional<QString>> GitSetup::chosenAsync(Ports ports, CancellationToken token)
{
    if (!ports.choices)
        co_return std::nullopt;
    try {
        QCoro::Task<Domain::GitChoiceSettings> loading = ports.choices->loadAsync(token);
        const Domain::GitChoiceSettings settings = co_await std::move(loading);
        co_return settings.executable;
    } catch (const Domain::OperationCanceledException&) {
        // Passed on ahead of the catch-all, which would otherwise turn a cancellation into "no
        // choice" and let the search go on.
        throw;
    } catch (...) {
        // An unreadable choice counts as none.
        co_return std::nullopt;
    }
}

QCoro::Task<> GitSetup::rememberAsync(Ports ports, std::optional<QString> path, CancellationToken token)
{
    if (!ports.choices)
        co_return;
    try {
        Domain::GitChoiceSettings settings { .executable = std::move(path) };
        QCoro::Task<> saving = ports.choices->saveAsync(std::move(settings), token);
        co_await std::move(saving);
    } catch (const Domain::OperationCanceledException&) {
        // A cancelled save must end the whole operation; other failures are absorbed so that a
        // working git is still shown.
        throw;
    } catch (...) {
        // Not remembered: the choice lasts for this run only.
    }
}

void GitSetup::show(const GitFinding& finding)
{
    // Stored before the signal, because listeners read the finding back from the setup. An equal
    // finding emits nothing.
    if (finding != finding_) {
        finding_ = finding;
        emit findingChanged();
    }
    // Outside the comparison, so it depends on the finding running and not on its being new. It
    // comes after the store, so whoever waited finds the working git in place.
    if (finding.runs())
        ready_->complete();
}

} // namespace Orvo::Application
