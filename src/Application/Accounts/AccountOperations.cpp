/*
 * Runs account service calls so that a caller gets an outcome to show instead of an exception.
 * Each public operation packs its steps into a closure and hands it to runAsync, which awaits it
 * and turns a throw into a failure sentence. After a sign-in or a verification the closure goes on
 * to readAsync, which reads the accounts again and attaches the success sentence; loading is that
 * read alone. Removal passes through runAsync twice, once to remove and once to read. The closures
 * hold the service and the token by value, so started work does not lean on this object.
 */
#include "Application/Accounts/AccountOperations.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Errors/RepositoryException.h"

#include <utility>

namespace Orvo::Application {

namespace {

using Service = std::shared_ptr<IAccountService>;

} // namespace

AccountOperations::AccountOperations(std::shared_ptr<IAccountService> service)
    : service_(std::move(service))
{
}

QString AccountOperations::canceledText()
{
    return QStringLiteral("Sign-in or account operation canceled. You can try again.");
}

QString AccountOperations::failedText()
{
    return QStringLiteral("The account operation could not finish. Check your connection and credential store, then "
                          "retry.");
}

QString AccountOperations::openingText()
{
    return QStringLiteral("GitHub and GitLab accounts are separate from your Git commit author.");
}

QString AccountOperations::removedText()
{
    return QStringLiteral("Account removed from this computer. Review any repositories that used it before syncing.");
}

QCoro::Task<AccountOutcome> AccountOperations::runAsync(Work work, Domain::CancellationToken token)
{
    try {
        // The work is called inside the try because it can throw before it returns a task; an
        // empty function, for example, throws here and ends as failedText().
        QCoro::Task<AccountOutcome> working = work();
        AccountOutcome outcome = co_await std::move(working);
        // The service may return normally although the token was cancelled meanwhile; this check
        // drops that result and ends in canceledText().
        token.throwIfCancellationRequested();
        co_return outcome;
    } catch (const Domain::OperationCanceledException&) {
        co_return AccountOutcome::failure(canceledText());
    } catch (const Domain::AccountException& failure) {
        co_return AccountOutcome::failure(failure.message());
    } catch (...) {
        // An exception of another type gives a fixed sentence, so its own text does not reach the
        // status line.
        co_return AccountOutcome::failure(failedText());
    }
}

// Has no try of its own and lets exceptions pass, so it must run under runAsync. The outcome built
// here is the one that carries settings.
QCoro::Task<AccountOutcome> AccountOperations::readAsync(
    Service service, QString status, Domain::CancellationToken token)
{
    QCoro::Task<Domain::AccountSettings> reading = service->readAsync(token);
    Domain::AccountSettings settings = co_await std::move(reading);
    token.throwIfCancellationRequested();
    co_return AccountOutcome { .settings = std::move(settings), .status = std::move(status), .succeeded = true };
}

QCoro::Task<AccountOutcome> AccountOperations::connectedAsync(
    Service service, Domain::AccountInfo account, Domain::CancellationToken token)
{
    // A cancellation that came during the sign-in stops here, before a second service call is
    // made.
    token.throwIfCancellationRequested();
    QCoro::Task<AccountOutcome> reading
        = readAsync(std::move(service), Domain::AccountText::connected(account), std::move(token));
    AccountOutcome outcome = co_await std::move(reading);
    // Reached after a successful read; if the read throws, runAsync builds the outcome and
    // signedIn stays false.
    outcome.signedIn = true;
    co_return outcome;
}

QCoro::Task<AccountOutcome> AccountOperations::loadAsync(Domain::CancellationToken token)
{
    // This closure is no coroutine itself: readAsync takes its arguments by value into its own
    // frame, so no local copies are needed as in the closures below.
    Work work = [service = service_, token]() { return readAsync(service, openingText(), token); };
    QCoro::Task<AccountOutcome> running = runAsync(std::move(work), token);
    co_return co_await std::move(running);
}

QCoro::Task<AccountOutcome> AccountOperations::signInGitHubAsync(
    bool memoryOnly, IAccountService::DeviceLoginSink progress, Domain::CancellationToken token)
{
    Work work
        = [service = service_, memoryOnly, progress = std::move(progress), token]() -> QCoro::Task<AccountOutcome> {
        // A lambda coroutine reaches its captures through the closure object, not through its own
        // frame. These locals live in the frame and stay valid across the suspensions.
        const Service held = service;
        const Domain::CancellationToken own = token;
        QCoro::Task<Domain::AccountInfo> signingIn = held->signInGitHubAsync(memoryOnly, progress, own);
        Domain::AccountInfo account = co_await std::move(signingIn);
        QCoro::Task<AccountOutcome> reading = connectedAsync(held, std::move(account), own);
        co_return co_await std::move(reading);
    };
    // The closure and runAsync get the same token, so the service call and the final check see the
    // same cancellation.
    QCoro::Task<AccountOutcome> running = runAsync(std::move(work), token);
    co_return co_await std::move(running);
}

QCoro::Task<AccountOutcome> AccountOperations::signInAsync(SignIn signIn, Domain::CancellationToken token)
{
    Work work = [service = service_, signIn = std::move(signIn), token]() -> QCoro::Task<AccountOutcome> {
        // The closure may be gone before the coroutine ends: everything it needs is copied first.
        const Service held = service;
        const Domain::CancellationToken own = token;
        // The caller's function receives this operation's token, which lets a cancellation reach a
        // sign-in composed elsewhere.
        QCoro::Task<Domain::AccountInfo> signingIn = signIn(own);
        Domain::AccountInfo account = co_await std::move(signingIn);
        QCoro::Task<AccountOutcome> reading = connectedAsync(held, std::move(account), own);
        co_return co_await std::move(reading);
    };
    QCoro::Task<AccountOutcome> running = runAsync(std::move(work), token);
    co_return co_await std::move(running);
}

QCoro::Task<AccountOutcome> AccountOperations::verifyAsync(QString accountId, Domain::CancellationToken token)
{
    Work work = [service = service_, accountId = std::move(accountId), token]() -> QCoro::Task<AccountOutcome> {
        const Service held = service;
        const Domain::CancellationToken own = token;
        QCoro::Task<Domain::AccountInfo> verifying = held->verifyAsync(accountId, own);
        const Domain::AccountInfo verified = co_await std::move(verifying);
        QCoro::Task<AccountOutcome> reading = readAsync(held, Domain::AccountText::verified(verified), own);
        co_return co_await std::move(reading);
    };
    QCoro::Task<AccountOutcome> running = runAsync(std::move(work), token);
    co_return co_await std::move(running);
}

QCoro::Task<AccountOutcome> AccountOperations::removeAsync(QString accountId, Domain::CancellationToken token)
{
    // Callers may let the operations object go once the task has started: nothing of it is used after a suspension.
    const Service service = service_;
    // Removal and the read after it are separate runs, so that a failing read cannot turn a
    // completed removal into a failed one.
    Work removal = [service, accountId = std::move(accountId), token]() -> QCoro::Task<AccountOutcome> {
        const Service held = service;
        const Domain::CancellationToken own = token;
        QCoro::Task<> removing = held->removeAsync(accountId, own);
        co_await std::move(removing);
        co_return AccountOutcome { .status = removedText(), .succeeded = true };
    };
    QCoro::Task<AccountOutcome> removing = runAsync(std::move(removal), token);
    const AccountOutcome first = co_await std::move(removing);
    // A failed removal is returned as it is, without a read and with removed still false.
    if (!first.succeeded)
        co_return first;
    Work reread = [service, token]() { return readAsync(service, removedText(), token); };
    QCoro::Task<AccountOutcome> reading = runAsync(std::move(reread), token);
    AccountOutcome second = co_await std::move(reading);
    // Set whatever the read gave. If it throws an AccountException with message "X", the outcome
    // has status "X", no settings and succeeded false, yet removed is true.
    second.removed = true;
    co_return second;
}

} // namespace Orvo::Application
