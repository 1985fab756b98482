// The accounts page over the real account service, its providers on the loopback fake: cards, the credential store's
// sentence, the status line, one operation at a time, and every failure worded.

#include "Application/Accounts/AccountSettingsModel.h"
#include "Application/Accounts/AccountsModel.h"
#include "Application/Coordination/AsyncCompletion.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Errors/RepositoryException.h"
#include "HostedAccounts.h"
#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskWaiting.h"

#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::AccountOperations;
using Application::AccountOutcome;
using Application::AccountSettingsModel;
using Application::AccountsModel;
using Application::IAccountService;
using namespace Domain;
using namespace Qt::StringLiterals;

// The tests compare whole sentences, so any rewording in the model fails here and has to be
// repeated in these constants.
const QString opening = u"GitHub and GitLab accounts are separate from your Git commit author."_s;
const QString unavailable
    = u"Credential store unavailable · retry after unlocking, or explicitly choose a session-only account."_s;
const QString connectedAlice = u"Connected as alice. Repository permissions are checked when you sync."_s;
const QString canceled = u"Sign-in or account operation canceled. You can try again."_s;

// The page as the settings window makes it, with the desktop's dispatcher and the application's accounts model.
struct AccountsPage {
    explicit AccountsPage(std::shared_ptr<IAccountService> service)
        : model(AccountOperations(std::move(service)), std::make_shared<Desktop::ViewDispatcher>(), &accounts)
    {
    }

    // The application's one accounts model, which the page tells when accounts were added or removed.
    AccountsModel accounts { nullptr };
    // Declared after accounts because it receives that object's address: members are destroyed in
    // reverse order, so the model goes before the object it points to.
    AccountSettingsModel model;
};

// Runs a task to its end on the test's thread and returns its value. A failure is rethrown, so an
// unexpected exception fails the test where it was awaited; the value is read only once no failure
// is known.
template <typename T> T settled(QCoro::Task<T> task)
{
    Settled<T> done = awaitOnThisThread(std::move(task));
    if (done.failure)
        std::rethrow_exception(done.failure);
    return *done.value;
}

TEST(AccountSettingsModelTest, LoadingFillsTheCardsAndWordsTheStore)
{
    HostedAccounts hosted;
    // The account is signed in before the page exists, so only loadAsync() can bring it into the
    // cards.
    const AccountInfo alice = hosted.signInGitLab();
    AccountsPage page(hosted.port);
    // Before the first load the page already has texts of its own; the load replaces both.
    EXPECT_EQ(page.model.vaultText(), u"Checking your OS credential store…"_s);
    EXPECT_EQ(page.model.status(), u"Add an account to authenticate HTTPS Git operations."_s);
    NotificationRecorder seen(page.model);

    const auto outcome = settled(page.model.loadAsync());

    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->succeeded);
    // A load succeeds without counting as a sign-in, so callers can tell the two apart.
    EXPECT_FALSE(outcome->signedIn);
    EXPECT_EQ(page.model.gitLabAccounts(), QList<AccountRow>({ AccountRow { .account = alice } }));
    EXPECT_TRUE(page.model.gitHubAccounts().isEmpty());
    // The order is part of the check: busy ends before the new texts and rows are announced. There
    // is no gitHubAccounts entry, because that list was empty and stayed empty.
    EXPECT_EQ(seen.take(),
        QStringList({ u"isBusy=true"_s, u"isBusy=false"_s, u"vaultText="_s + unavailable, u"gitLabAccounts="_s,
            u"status="_s + opening }));
}

TEST(AccountSettingsModelTest, AGitLabSignInSaysVerifyingBeforeTheCallAndConnectedAfterIt)
{
    HostedAccounts hosted;
    AccountsPage page(hosted.port);
    QSignalSpy edited(&page.accounts, &AccountsModel::edited);
    QString statusAtCall;
    QByteArray token = "glpat-alice";
    // The status is captured at the moment the model calls the sign-in, which proves that the
    // verifying text was set before the request and not along with the result.
    AccountOperations::SignIn signIn = [&](CancellationToken cancellation) {
        statusAtCall = page.model.status();
        return hosted.port->signInGitLabAsync(hosted.instance(), token, true, std::move(cancellation));
    };

    const auto outcome = settled(page.model.signInAsync(signIn));

    EXPECT_EQ(statusAtCall, u"Verifying your GitLab account…"_s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->signedIn);
    EXPECT_EQ(outcome->status, connectedAlice);
    EXPECT_EQ(page.model.status(), connectedAlice);
    ASSERT_EQ(page.model.gitLabAccounts().size(), 1);
    EXPECT_EQ(page.model.gitLabAccounts()[0].display(), u"alice · "_s + hosted.server.origin());
    // One sign-in tells the application's accounts model exactly once.
    EXPECT_EQ(edited.count(), 1);
    // The access token starts with this text, so its absence shows that the token does not leak
    // into the status line.
    EXPECT_FALSE(page.model.status().contains(u"glpat"_s));
}

TEST(AccountSettingsModelTest, AGitHubDeviceSignInShowsEveryStepAndTheCodeOnTheUiThread)
{
    HostedAccounts hosted;
    AccountsPage page(hosted.port);
    // Created before the sign-in starts, so the first status text is recorded as well.
    NotificationRecorder seen(page.model);
    QList<DeviceLoginProgress> steps;
    bool offThread = false;

    const auto outcome = settled(page.model.signInGitHubAsync(true, [&](const DeviceLoginProgress& step) {
        steps.append(step);
        // The flag is accumulated with |=, so a single step delivered on another thread is
        // remembered even if later ones arrive on the right one.
        offThread |= QThread::currentThread() != page.model.thread();
    }));

    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->signedIn);
    EXPECT_FALSE(offThread);
    // Three steps stand against four status texts below: the last text is the connected sentence
    // that ends the sign-in.
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[1].userCode, u"ABCD-1234"_s);
    EXPECT_EQ(steps[1].verificationUri, hosted.server.address(u"/login/device"_s));
    const QStringList statuses = seen.take().filter(u"status="_s);
    EXPECT_EQ(statuses,
        QStringList({ u"status=Requesting a GitHub sign-in code…"_s,
            u"status=Enter this code in your browser and approve access. Waiting for GitHub…"_s,
            u"status=Verifying the GitHub account identity…"_s, u"status="_s + connectedAlice }));
    ASSERT_EQ(page.model.gitHubAccounts().size(), 1);
    EXPECT_EQ(page.model.gitHubAccounts()[0].account.userName, u"alice"_s);
}

TEST(AccountSettingsModelTest, ACommandAskedForWhileAVerifyRunsDoesNothing)
{
    HostedAccounts hosted;
    const AccountInfo alice = hosted.signInGitLab();
    ProviderGate gate;
    // exchange(false) lets only the first matching request stop at the gate. Atomic, since the
    // handler need not run on the test's thread. The flag and the handler are set up after
    // signInGitLab(), so that earlier sign-in is not held.
    std::atomic<bool> holding = true;
    hosted.answer = [&](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target.startsWith("/gl/api/v4/user") && holding.exchange(false))
            gate.pass();
        return std::nullopt;
    };
    AccountsPage page(hosted.port);
    Settled<AccountSettingsModel::Outcome> verified;
    bool verifyDone = false;
    // The lambda is a coroutine that uses its captures after it resumes. They live in the lambda
    // object, so it has to stay a named variable until the verification is done; a temporary
    // called on the spot would leave them dangling.
    auto verifying = [&]() -> QCoro::Task<> {
        QCoro::Task<AccountSettingsModel::Outcome> running = page.model.verifyAsync(alice);
        verified.value = co_await std::move(running);
        verifyDone = true;
    };
    // A QCoro task starts when it is called, so the verification is already under way here; the
    // task is kept and its end is watched through verifyDone.
    const QCoro::Task<> verify = verifying();
    // Waits until the request is held at the gate. From here on the model is surely busy, which
    // the dropped commands below rely on.
    ASSERT_TRUE(runUntil([&] { return gate.entered(); }));
    EXPECT_EQ(page.model.status(), u"Checking account identity…"_s);
    // Counted while the verification's own request is already in, so any increase would come from
    // a command that should have been dropped.
    const int requests = hosted.server.requests().size();

    const auto dropped = settled(page.model.signInGitHubAsync(false, {}));
    const auto droppedRemoval = settled(page.model.loadAsync());

    // A dropped command gives an empty outcome, which differs from a failed one: there is no
    // sentence to show, and the status keeps the running operation's text.
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(droppedRemoval);
    EXPECT_EQ(page.model.status(), u"Checking account identity…"_s);
    EXPECT_EQ(hosted.server.requests().size(), requests);
    // Opened only after the checks, since the verification could otherwise finish and the commands
    // would no longer be dropped.
    gate.open();
    ASSERT_TRUE(runUntil([&] { return verifyDone; }));
    // Two levels are tested: the value is there because the coroutine finished, and the outcome
    // inside it is there because the verification was not dropped.
    ASSERT_TRUE(verified.value && *verified.value);
    EXPECT_EQ(page.model.status(),
        u"API identity verified for alice. Git access depends on repository and organization permissions."_s);
}

TEST(AccountSettingsModelTest, ADeviceSignInCanceledWhileItWaitsIgnoresLaterStepsAndSaysSo)
{
    HostedAccounts hosted;
    // GitHub keeps asking for a longer wait, so steps go on arriving after the cancellation.
    hosted.answer = [](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        // In the device flow, slow_down tells the client to poll less often, so the sign-in never
        // completes by itself and only the cancellation can end it.
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(R"({"error":"slow_down"})");
        return std::nullopt;
    };
    AccountsPage page(hosted.port);
    NotificationRecorder seen(page.model);

    const auto outcome = settled(page.model.signInGitHubAsync(true, [&](const DeviceLoginProgress& step) {
        // Cancels from inside the progress callback, while the sign-in is still running, and does
        // so again for each further waiting step that is delivered.
        if (step.state == DeviceLoginState::Waiting)
            page.model.cancel();
    }));

    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, AccountOutcome::failure(canceled));
    const QStringList statuses = seen.take().filter(u"status="_s);
    // The canceled sentence must be the last one, so no late step may overwrite it.
    EXPECT_EQ(statuses.last(), u"status="_s + canceled);
    // The text for a longer wait would appear if a step arriving after the cancellation still
    // reached the status line.
    EXPECT_FALSE(
        statuses.contains(u"status=GitHub requested a longer wait. Keep the browser open to complete sign-in."_s));
    EXPECT_TRUE(page.model.gitHubAccounts().isEmpty());
    // The page must be free again after a cancellation, or every later command would be dropped.
    EXPECT_FALSE(page.model.isBusy());
}

// Forwards to the real service; after a removal the accounts file is damaged, so the read that follows fails.
class DamagedAfterRemoval final : public IAccountService {
public:
    DamagedAfterRemoval(std::shared_ptr<IAccountService> inner, QString file)
        : inner_(std::move(inner))
        , file_(std::move(file))
    {
    }

    QCoro::Task<AccountSettings> readAsync(CancellationToken token) override { return inner_->readAsync(token); }
    QCoro::Task<AccountInfo> signInGitHubAsync(
        bool memoryOnly, DeviceLoginSink progress, CancellationToken token) override
    {
        return inner_->signInGitHubAsync(memoryOnly, std::move(progress), token);
    }
    QCoro::Task<AccountInfo> signInGitLabAsync(
        QString server, QByteArray accessToken, bool memoryOnly, CancellationToken token) override
    {
        return inner_->signInGitLabAsync(std::move(server), std::move(accessToken), memoryOnly, token);
    }
    QCoro::Task<AccountInfo> verifyAsync(QString accountId, CancellationToken token) override
    {
        return inner_->verifyAsync(std::move(accountId), token);
    }
    // The damage is done only after the inner removal has finished; if that throws, the file is
    // left alone. Opening with WriteOnly truncates, so a lone "{" remains, which is not complete
    // JSON. The QFile is a local and closes when the coroutine body ends, before the caller
    // resumes, so the next read finds the damaged content.
    QCoro::Task<> removeAsync(QString accountId, CancellationToken token) override
    {
        QCoro::Task<> removing = inner_->removeAsync(std::move(accountId), token);
        co_await std::move(removing);
        QFile file(file_);
        if (file.open(QIODevice::WriteOnly))
            file.write("{");
    }

private:
    std::shared_ptr<IAccountService> inner_;
    QString file_;
};

TEST(AccountSettingsModelTest, ARemovalWhoseReadThenFailsStillDropsTheCandidateAndSaysWhy)
{
    HostedAccounts hosted;
    const AccountInfo alice = hosted.signInGitLab();
    AccountsPage page(std::make_shared<DamagedAfterRemoval>(hosted.port, hosted.accountsFile));
    QSignalSpy edited(&page.accounts, &AccountsModel::edited);
    // Loads while the file is still intact, so the page holds rows and a store sentence that the
    // later failed read could spoil.
    ASSERT_TRUE(settled(page.model.loadAsync()));
    NotificationRecorder seen(page.model);

    page.model.setRemovalCandidate(alice);

    // Choosing a candidate marks its row as asking for confirmation, and this shows up as a change
    // of the row list alone.
    EXPECT_EQ(
        page.model.gitLabAccounts(), QList<AccountRow>({ AccountRow { .account = alice, .confirmsRemoval = true } }));
    EXPECT_EQ(seen.take(), QStringList({ u"gitLabAccounts="_s }));
    // Setting the same candidate a second time changes nothing and must stay silent.
    page.model.setRemovalCandidate(alice);
    EXPECT_TRUE(seen.take().isEmpty());

    const auto outcome = settled(page.model.confirmRemovalAsync());

    ASSERT_TRUE(outcome);
    // Removal and reading are reported apart: the account is gone, so removed is true, while
    // settings is empty because the read after it failed.
    EXPECT_TRUE(outcome->removed);
    EXPECT_FALSE(outcome->settings);
    EXPECT_EQ(outcome->status,
        u"Account settings could not be read. Check access to the Orvo settings folder before retrying."_s);
    EXPECT_EQ(page.model.status(), outcome->status);
    EXPECT_FALSE(page.model.removalCandidate());
    // The failed read leaves the store's sentence from the last good one in place.
    EXPECT_EQ(page.model.vaultText(), unavailable);
    // The accounts model is told although the read failed, because the account was removed all the
    // same.
    EXPECT_EQ(edited.count(), 1);
    // The candidate was dropped by the first confirmation, so a second one has nothing to remove
    // and gives an empty outcome.
    EXPECT_FALSE(settled(page.model.confirmRemovalAsync()));
}

TEST(AccountSettingsModelTest, ARemovalShowsTheAccountsLeftAndItsSentence)
{
    HostedAccounts hosted;
    const AccountInfo alice = hosted.signInGitLab();
    AccountsPage page(hosted.port);
    ASSERT_TRUE(settled(page.model.loadAsync()));
    // confirmRemovalAsync() takes no account; it works on the candidate set here.
    page.model.setRemovalCandidate(alice);

    const auto outcome = settled(page.model.confirmRemovalAsync());

    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->removed);
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(page.model.status(),
        u"Account removed from this computer. Review any repositories that used it before syncing."_s);
    // The removed account leaves the cards without another loadAsync() by the test.
    EXPECT_TRUE(page.model.gitLabAccounts().isEmpty());
    EXPECT_FALSE(page.model.removalCandidate());
}

// How a GitLab sign-in that fails is worded; the rows and the store's sentence stay as the last read left them.
struct SignInFailureCase {
    std::string name;
    // Throws the exception under test; what it throws is the only thing that differs between the
    // sign-ins.
    std::function<void()> fail;
    QString status;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the object's raw bytes.
void PrintTo(const SignInFailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class SignInFailureTest : public testing::TestWithParam<SignInFailureCase> { };

TEST_P(SignInFailureTest, IsWordedAndLeavesTheCards)
{
    HostedAccounts hosted;
    const AccountInfo alice = hosted.signInGitLab();
    AccountsPage page(hosted.port);
    // Fills the cards first, so the checks at the end can tell kept rows from rows that never
    // existed.
    ASSERT_TRUE(settled(page.model.loadAsync()));
    const std::function<void()> fail = GetParam().fail;
    // Being a coroutine, the lambda delivers the exception through the task, as a real service
    // call would, and not out of the call itself. The co_return gives the task its value type and
    // is not reached by the cases below, since each of them throws.
    AccountOperations::SignIn signIn = [fail](CancellationToken) -> QCoro::Task<AccountInfo> {
        fail();
        co_return AccountInfo {};
    };

    const auto outcome = settled(page.model.signInAsync(signIn));

    ASSERT_TRUE(outcome);
    // The whole outcome is compared, so a flag set by mistake next to the right sentence fails as
    // well.
    EXPECT_EQ(*outcome, AccountOutcome::failure(GetParam().status));
    EXPECT_EQ(page.model.status(), GetParam().status);
    EXPECT_EQ(page.model.gitLabAccounts(), QList<AccountRow>({ AccountRow { .account = alice } }));
    EXPECT_EQ(page.model.vaultText(), unavailable);
}

// Three ways to a sentence: an AccountException shows its first text and not its details, a
// cancellation gets the canceled sentence, and anything else gets a general one, so "disk on fire"
// does not reach the user.
INSTANTIATE_TEST_SUITE_P(AccountSettingsModelTest, SignInFailureTest,
    testing::Values(SignInFailureCase { "AccountFailure",
                        [] { throw AccountException(u"Enter the GitLab HTTPS address."_s, u"details"_s); },
                        u"Enter the GitLab HTTPS address."_s },
        SignInFailureCase { "Cancellation", [] { throw OperationCanceledException(); }, canceled },
        SignInFailureCase { "AnythingElse", [] { throw std::runtime_error("disk on fire"); },
            u"The account operation could not finish. Check your connection and credential store, then retry."_s }),
    CaseName());

TEST(AccountsModelTest, ListsInDisplayOrderAndTurnsFailuresIntoNone)
{
    HostedAccounts hosted;
    // GitLab is signed in first, yet GitHub is expected first below, so the test would notice a
    // list that merely keeps the order of sign-in.
    const AccountInfo gitLab = hosted.signInGitLab();
    const auto gitHub = settled(hosted.port->signInGitHubAsync(true, {}, {}));
    AccountsModel accounts(hosted.port);

    EXPECT_EQ(settled(accounts.listAsync({})), QList<AccountInfo>({ gitHub, gitLab }));
    EXPECT_EQ(settled(accounts.tryListAsync({})), std::optional(QList<AccountInfo>({ gitHub, gitLab })));

    // Truncates the accounts file to an unfinished "{", so the next read fails and tryListAsync()
    // has to answer with nullopt, not with an empty list.
    QFile damaged(hosted.accountsFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{");
    damaged.close();
    EXPECT_EQ(settled(accounts.tryListAsync({})), std::nullopt);
    CancellationSource cancel;
    // Canceled before the call, so the token is already set when the listing starts.
    cancel.cancel();
    // Uses awaitOnThisThread directly because settled() would rethrow, while here the failure
    // itself is examined. Cancellation is the exception to the rule above: it comes out as an
    // exception and is not turned into nullopt.
    const auto stopped = awaitOnThisThread(accounts.tryListAsync(cancel.token()));
    EXPECT_THROW(std::rethrow_exception(stopped.failure), OperationCanceledException);
}

} // namespace
} // namespace Orvo::Tests
