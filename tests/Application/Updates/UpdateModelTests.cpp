/*
 * Runs the update model against an HTTP server on the loopback interface, and once against a
 * checker that throws, and checks its state, its wording and its change notifications. A check is
 * started with checkAsync and kept as a task, so a test can look at the model in mid-check before
 * awaitCheck lets the event loop bring the answer. The table of answers settles the request that
 * is sent, how versions compare and what counts as a failure. The tests after it cover repeated
 * checks, an exception and a model destroyed while it waits.
 */
#include "Application/Updates/UpdateModel.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Support/CaseNames.h"
#include "Support/FakeProviderServer.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskWaiting.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::UpdateModel;
using Application::UpdateState;
using namespace Qt::StringLiterals;

// Awaits a check to its end on this thread's event loop.
QCoro::Task<bool> finished(QCoro::Task<> check)
{
    // A task without a result has no value to hand over. Returning true after it gives the caller
    // something that is present only if the check ended without an exception.
    co_await std::move(check);
    co_return true;
}

// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper, and
// the calling test goes on with its next line.
void awaitCheck(QCoro::Task<> check)
{
    const Settled<bool> settled = awaitOnThisThread(finished(std::move(check)));
    ASSERT_FALSE(settled.failure);
    ASSERT_EQ(settled.value, std::optional(true));
}

// The maker's update service on a loopback server, reached through the application's own checker.
std::shared_ptr<Application::IUpdateChecker> checkerOf(const FakeProviderServer& server)
{
    return std::make_shared<Desktop::UpdateCheckerPort>(
        std::make_shared<const Infrastructure::UpdateClient>(Infrastructure::UpdateTransport {
            .endpoint = server.address(u"/api/orvo/update"_s), .tls = server.clientTls() }));
}

const QByteArray upToDate = R"({"updateAvailable":false,"latestVersion":"2.0.1"})";
const QByteArray newer
    = R"({"updateAvailable":true,"latestVersion":"1.2.3","downloadUrl":"https://zelmarsoftware.com/orvo/download"})";

// An available update of that version, downloaded from the maker's site.
QByteArray offering(const char* version)
{
    // The first literal ends with the opening quote of the version and the last begins with its
    // closing quote, so "2" gives "latestVersion":"2". The version is inserted unescaped and must
    // not contain quotes or backslashes.
    return R"({"updateAvailable":true,"latestVersion":")" + QByteArray(version)
        + R"(","downloadUrl":"https://zelmarsoftware.com/orvo/download"})";
}

Domain::UpdateOffer offerOf(const QString& version)
{
    return Domain::UpdateOffer {
        .isAvailable = true, .latestVersion = version, .download = QUrl(u"https://zelmarsoftware.com/orvo/download"_s)
    };
}

// The notifications of one change of state: every computed member, after the state.
QStringList stateChange(UpdateState state, const QString& status, bool canCheck, bool offersDownload)
{
    // The entries follow the order in which the model notifies. hasStatus is fixed at true because
    // both states a check passes through have a text, and it is expected again even when its value
    // did not change.
    const auto flag = [](bool value) { return value ? u"true"_s : u"false"_s; };
    return { u"state="_s + QString::number(static_cast<int>(state)), u"status="_s + status, u"hasStatus=true"_s,
        u"canCheck="_s + flag(canCheck), u"offersDownload="_s + flag(offersDownload) };
}

// Rows are filled by position, and a row that leaves out the last member expects no offer at all.
// That differs from an offer that is present but not available, which an up-to-date answer leaves
// behind.
struct AnswerCase {
    std::string name;
    QString version;
    FakeHttpResponse answer;
    // The path and query the service receives.
    QByteArray asked;
    UpdateState state = UpdateState::Failed;
    QString status;
    std::optional<Domain::UpdateOffer> offer;
};

// Has to stay in the namespace of AnswerCase for GoogleTest to find it when it prints a failing
// row.
void PrintTo(const AnswerCase& answerCase, std::ostream* out)
{
    *out << answerCase.name;
}

class UpdateAnswers : public testing::TestWithParam<AnswerCase> { };

TEST_P(UpdateAnswers, AreWordedForTheAboutPage)
{
    const AnswerCase& answerCase = GetParam();
    FakeProviderServer server([&](const FakeHttpRequest&) { return answerCase.answer; });
    UpdateModel model(checkerOf(server), answerCase.version);
    EXPECT_EQ(model.status(), QString());
    EXPECT_FALSE(model.hasStatus());
    EXPECT_TRUE(model.canCheck());
    // Attached only after the idle state was checked, so it records nothing but what the check
    // changes.
    NotificationRecorder recorder(model);

    QCoro::Task<> check = model.checkAsync();

    // The task runs up to its first wait before checkAsync returns, so the model is already
    // checking although the event loop has not turned.
    EXPECT_EQ(model.state(), UpdateState::Checking);
    EXPECT_EQ(model.status(), u"Checking for updates…"_s);
    awaitCheck(std::move(check));
    const bool available = answerCase.state == UpdateState::Available;
    EXPECT_EQ(model.state(), answerCase.state);
    EXPECT_EQ(model.status(), answerCase.status);
    // Only a found update closes the way to another check. After a failure or an up-to-date answer
    // the user can ask again.
    EXPECT_EQ(model.canCheck(), !available);
    EXPECT_EQ(model.offersDownload(), available);
    EXPECT_EQ(model.offer(), answerCase.offer);
    // Exactly two changes of five entries each, one to Checking and one to the result, with
    // nothing in between and nothing after.
    EXPECT_EQ(recorder.take(),
        stateChange(UpdateState::Checking, u"Checking for updates…"_s, false, false)
            + stateChange(answerCase.state, answerCase.status, !available, available));
    // One check sends one request, without a retry even when the service answers with an error.
    // The assertion also guards the index in the next line.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, answerCase.asked);
}

// The version sent is cut at the first plus: 1.0.0+build+7 asks for 1.0.0. A yes from the service
// is then compared with the running version. Against 1.3.0 an offer of 1.2.3 becomes up to date
// and keeps only its version, without the download. 1.2.10 beats 1.2.9 because 10 is greater than
// 9, and likewise rc.10 beats rc.2. A release ranks above its own pre-release, so 1.2.3 is an
// update for 1.2.3-rc.1 but not the other way round.
INSTANTIATE_TEST_SUITE_P(UpdateModel, UpdateAnswers,
    testing::Values(AnswerCase { "NewerVersionAskedWithoutBuildData", u"1.0.0+abc"_s, FakeProviderServer::json(newer),
                        "/api/orvo/update?version=1.0.0&platform=linux-x64", UpdateState::Available,
                        u"There is a new update! Version 1.2.3"_s,
                        Domain::UpdateOffer { .isAvailable = true,
                            .latestVersion = u"1.2.3"_s,
                            .download = QUrl(u"https://zelmarsoftware.com/orvo/download"_s) } },
        AnswerCase { "UpToDateAskedWithTheWholeVersion", u"2.0.1"_s, FakeProviderServer::json(upToDate),
            "/api/orvo/update?version=2.0.1&platform=linux-x64", UpdateState::UpToDate, u"Orvo is up to date."_s,
            Domain::UpdateOffer { .latestVersion = u"2.0.1"_s } },
        AnswerCase { "ServiceErrorAskedUpToTheFirstPlus", u"1.0.0+build+7"_s, FakeProviderServer::json("{}", 500),
            "/api/orvo/update?version=1.0.0&platform=linux-x64", UpdateState::Failed,
            u"Could not check for updates."_s },
        AnswerCase { "UpdateWithoutDownloadAddress", u"1.0.0"_s,
            FakeProviderServer::json(R"({"updateAvailable":true,"latestVersion":"1.2.3"})"),
            "/api/orvo/update?version=1.0.0&platform=linux-x64", UpdateState::Failed,
            u"Could not check for updates."_s },
        AnswerCase { "DownloadOffTheMakersSite", u"1.0.0"_s,
            FakeProviderServer::json(
                R"({"updateAvailable":true,"latestVersion":"1.2.3","downloadUrl":"https://example.com/orvo"})"),
            "/api/orvo/update?version=1.0.0&platform=linux-x64", UpdateState::Failed,
            u"Could not check for updates."_s },
        AnswerCase { "GarbageAnswer", u"1.0.0"_s, FakeProviderServer::json("<html>maintenance</html>"),
            "/api/orvo/update?version=1.0.0&platform=linux-x64", UpdateState::Failed,
            u"Could not check for updates."_s },
        // An offer that is no newer than the running version is no update, and its download is not offered.
        AnswerCase { "OlderVersionOffered", u"1.3.0+abc"_s, FakeProviderServer::json(offering("1.2.3")),
            "/api/orvo/update?version=1.3.0&platform=linux-x64", UpdateState::UpToDate, u"Orvo is up to date."_s,
            Domain::UpdateOffer { .latestVersion = u"1.2.3"_s } },
        AnswerCase { "RunningVersionOffered", u"1.2.3"_s, FakeProviderServer::json(offering("1.2.3")),
            "/api/orvo/update?version=1.2.3&platform=linux-x64", UpdateState::UpToDate, u"Orvo is up to date."_s,
            Domain::UpdateOffer { .latestVersion = u"1.2.3"_s } },
        AnswerCase { "PreReleaseOfTheRunningVersionOffered", u"1.2.3"_s,
            FakeProviderServer::json(offering("1.2.3-rc.2")), "/api/orvo/update?version=1.2.3&platform=linux-x64",
            UpdateState::UpToDate, u"Orvo is up to date."_s, Domain::UpdateOffer { .latestVersion = u"1.2.3-rc.2"_s } },
        AnswerCase { "ShorterOlderVersionOffered", u"2.0.0.1"_s, FakeProviderServer::json(offering("2")),
            "/api/orvo/update?version=2.0.0.1&platform=linux-x64", UpdateState::UpToDate, u"Orvo is up to date."_s,
            Domain::UpdateOffer { .latestVersion = u"2"_s } },
        // Versions compare number by number, not as text.
        AnswerCase { "TenthPatchAfterTheNinth", u"1.2.9"_s, FakeProviderServer::json(offering("1.2.10")),
            "/api/orvo/update?version=1.2.9&platform=linux-x64", UpdateState::Available,
            u"There is a new update! Version 1.2.10"_s, offerOf(u"1.2.10"_s) },
        AnswerCase { "ReleaseOfTheRunningPreRelease", u"1.2.3-rc.1"_s, FakeProviderServer::json(offering("1.2.3")),
            "/api/orvo/update?version=1.2.3-rc.1&platform=linux-x64", UpdateState::Available,
            u"There is a new update! Version 1.2.3"_s, offerOf(u"1.2.3"_s) },
        AnswerCase { "LaterPreRelease", u"1.2.3-rc.2"_s, FakeProviderServer::json(offering("1.2.3-rc.10")),
            "/api/orvo/update?version=1.2.3-rc.2&platform=linux-x64", UpdateState::Available,
            u"There is a new update! Version 1.2.3-rc.10"_s, offerOf(u"1.2.3-rc.10"_s) },
        // A version that is not dotted numbers is left to the service.
        AnswerCase { "RunningVersionOfNoNumbers", u"nightly"_s, FakeProviderServer::json(offering("1.2.3")),
            "/api/orvo/update?version=nightly&platform=linux-x64", UpdateState::Available,
            u"There is a new update! Version 1.2.3"_s, offerOf(u"1.2.3"_s) }),
    CaseName());

TEST(UpdateModelTest, ARunningCheckIsNotDoubledAndAFoundUpdateIsNotCheckedAgain)
{
    // The first request is answered with no update and each later one with an update, so the
    // wording also shows which request was answered.
    int answered = 0;
    FakeProviderServer service(
        [&](const FakeHttpRequest&) { return FakeProviderServer::json(++answered == 1 ? upToDate : newer); });
    UpdateModel model(checkerOf(service), u"1.0.0+5f3e2d1"_s);

    QCoro::Task<> first = model.checkAsync();
    // Created after the first check has started, so that its change to Checking is not recorded
    // and whatever the second call raises would stand out.
    NotificationRecorder recorder(model);
    // A call during a running check ends by itself without waiting for the first one: the model is
    // still checking afterwards.
    awaitCheck(model.checkAsync());
    EXPECT_EQ(recorder.take(), QStringList());
    EXPECT_EQ(model.state(), UpdateState::Checking);
    awaitCheck(std::move(first));
    EXPECT_EQ(model.status(), u"Orvo is up to date."_s);
    EXPECT_TRUE(model.canCheck());
    // Two calls but one request, so the second call never reached the service.
    EXPECT_EQ(service.requests().size(), 1);

    awaitCheck(model.checkAsync());
    EXPECT_EQ(model.status(), u"There is a new update! Version 1.2.3"_s);
    EXPECT_FALSE(model.canCheck());
    EXPECT_TRUE(model.offersDownload());
    // Drops what the second check raised, so the next take shows the third call alone.
    recorder.take();

    // Once an update was found, the call does nothing: no notification, the same state, and the
    // service still at two requests.
    awaitCheck(model.checkAsync());
    EXPECT_EQ(recorder.take(), QStringList());
    EXPECT_EQ(model.state(), UpdateState::Available);
    EXPECT_EQ(service.requests().size(), 2);
}

// A checker that breaks its promise to fail quietly.
class ThrowingChecker final : public Application::IUpdateChecker {
public:
    QCoro::Task<std::optional<Domain::UpdateOffer>> checkAsync(QString, Domain::CancellationToken) override
    {
        ++asked;
        throw std::runtime_error("the update service's certificate store could not be read");
        // Never reached, but the keyword makes the function a coroutine. The exception is
        // therefore kept in the task and thrown where it is awaited, not at the call.
        co_return std::nullopt;
    }

    int asked = 0;
};

TEST(UpdateModelTest, ACheckerThatThrowsEndsTheCheckFailedAndAllowsAnother)
{
    const auto checker = std::make_shared<ThrowingChecker>();
    UpdateModel model(checker, u"1.0.0"_s);

    // awaitCheck fails on any exception that gets out of the check, so the model has to catch this
    // one itself and turn it into a state.
    awaitCheck(model.checkAsync());

    EXPECT_EQ(model.state(), UpdateState::Failed);
    EXPECT_EQ(model.status(), u"Could not check for updates."_s);
    EXPECT_EQ(model.offer(), std::nullopt);
    EXPECT_TRUE(model.canCheck());
    awaitCheck(model.checkAsync());
    // The second check really asked the checker again, so the failure did not leave the model
    // stuck in Checking.
    EXPECT_EQ(checker->asked, 2);
}

TEST(UpdateModelTest, AModelClosedWhileItChecksIsLeftAloneWhenTheAnswerComes)
{
    FakeProviderServer service([](const FakeHttpRequest&) { return FakeProviderServer::json(newer); });
    auto model = std::make_unique<UpdateModel>(checkerOf(service), u"1.0.0"_s);

    QCoro::Task<> check = model->checkAsync();
    // The model is destroyed while its check is suspended, and the task outlives it. When the
    // answer comes, the coroutine resumes and must end without touching the model.
    model.reset();

    awaitCheck(std::move(check));
    // Shows that the service was in fact asked, so the check did not simply end early when the
    // model went away.
    EXPECT_EQ(service.requests().size(), 1);
}

} // namespace
} // namespace Orvo::Tests
