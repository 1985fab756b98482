// The loader: how each way a load ends is shown, a part shown while a load reads, loads overtaken or interrupted, the
// Cancel command following it, and a loader that follows a repository's snapshots and reads its branches with the
// real git.

#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/Loader.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Branches/CliBranchReader.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::AsyncSemaphore;
using Application::CancelRegistry;
using Application::Loader;
using Application::Repository;
using Application::RepositoryServices;
using Application::StatusBarState;
using Domain::CancellationToken;
using namespace Qt::StringLiterals;

using TextLoader = Loader<QString>;
// How a load ends once it may: its value or none, or it throws.
using Ending = std::function<std::optional<QString>()>;

// The string is captured by copy, so the ending can still run after the caller's argument is gone,
// such as when a gate opens late.
Ending givesValue(const QString& value)
{
    return [value] { return std::optional<QString>(value); };
}

// The empty optional is an outcome of its own. The loader answers it with its text about a changed
// repository and keeps the value it had.
Ending givesNone()
{
    return [] { return std::optional<QString>(); };
}

// The exception is thrown when the ending is called, not when it is made. The lambda needs its
// written return type: with only a throw in its body it would deduce void and not convert to
// Ending.
template <typename Failure> Ending fails()
{
    return []() -> std::optional<QString> { throw Failure(); };
}

// The message decides which way the describer below goes: "disk" gets words of its own, and other
// text is left to the loader.
Ending failsWith(const QString& message)
{
    return [message]() -> std::optional<QString> { throw Domain::IOException(message); };
}

// A coroutine that takes everything by value: its frame then owns the gate, the ending and the
// token, and they outlive the Load that started it. With a null gate it runs to its end without
// waiting.
QCoro::Task<std::optional<QString>> endLoad(
    std::shared_ptr<AsyncSemaphore> gate, bool honoursToken, Ending ending, CancellationToken token)
{
    if (gate) {
        // Built before the await: g++ 12 destroys a temporary made inside a co_await expression twice.
        QCoro::Task<> opened = gate->waitAsync(honoursToken ? token : CancellationToken());
        // When the token is honoured, a cancelled wait throws here and the ending never runs. That
        // is why a case can pass givesValue("read") and still end as a cancellation.
        co_await std::move(opened);
    }
    // The ending is called inside the coroutine, so what it throws is stored in the task and
    // reaches the loader when it awaits, as a failed read would.
    co_return ending();
}

// A load that ends as told once its gate opens (at once without a gate); while it waits it is cancelled with its
// token unless it ignores the token.
TextLoader::Load loadEnding(Ending ending, std::shared_ptr<AsyncSemaphore> gate = nullptr, bool honoursToken = true)
{
    // The lambda is not a coroutine itself. It hands copies of its captures to endLoad, so nothing
    // in the running load points back into this closure, and the same Load can be called again.
    return [ending = std::move(ending), gate = std::move(gate), honoursToken](
               CancellationToken token) { return endLoad(gate, honoursToken, ending, std::move(token)); };
}

// Everything the loader (and the cancel registry, when there is one) raises, in order, with the value read then.
class LoaderEvents {
public:
    // The handlers keep a pointer to this object and a reference to the loader. Create the log
    // after the loader, and after any preparing load whose signals should not appear in the
    // expected list.
    explicit LoaderEvents(const TextLoader& loader, CancelRegistry* registry = nullptr)
    {
        // The value is read while the signal is being raised, so an entry also proves that the
        // loader had stored the new state before it notified.
        QObject::connect(&loader, &TextLoader::valueChanged, &context_,
            [this, &loader] { seen_.append(u"value="_s + loader.value()); });
        QObject::connect(&loader, &TextLoader::isBusyChanged, &context_,
            [this, &loader] { seen_.append(loader.isBusy() ? u"isBusy=true"_s : u"isBusy=false"_s); });
        QObject::connect(&loader, &TextLoader::messageChanged, &context_,
            [this, &loader] { seen_.append(u"message="_s + loader.message()); });
        // Both sources write into one list, which lets a test check their order against each
        // other, such as "canCancel=true" before "isBusy=true".
        if (registry)
            QObject::connect(registry, &CancelRegistry::changed, &context_,
                [this, registry] { seen_.append(registry->canCancel() ? u"canCancel=true"_s : u"canCancel=false"_s); });
    }

    // Taking empties the list, so two takes in one test split the signals into phases: those up to
    // the first call, and those since.
    QStringList take() { return std::exchange(seen_, {}); }

private:
    // The receiver of the connections. Its destruction ends them, so a loader that outlives the
    // log no longer calls into it.
    QObject context_;
    QStringList seen_;
};

// One way a load ends, and what the loader shows afterwards.
struct LoadEndingCase {
    std::string name;
    Ending ending;
    // Null where the loader keeps its default texts. It runs before the first load, so both loads
    // of the test see the same settings.
    std::function<void(TextLoader&)> configure;
    // Signals of the second load only, in order. The load that put "before" in place has ended
    // before the recording starts.
    QStringList raised;
    QString value;
    QString message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case would be printed as raw bytes.
void PrintTo(const LoadEndingCase& outcome, std::ostream* out)
{
    *out << outcome.name;
}

class LoadOutcomeTest : public ::testing::TestWithParam<LoadEndingCase> { };

TEST_P(LoadOutcomeTest, ShowsTheLoadsOutcome)
{
    TextLoader loader(u"initial"_s);
    if (GetParam().configure)
        GetParam().configure(loader);
    // Lands "before" first, so that a load which keeps the old value can be told from one which
    // falls back to "initial".
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(loadEnding(givesValue(u"before"_s)))).value);
    LoaderEvents events(loader);

    // The loader's own task must finish normally even if the load throws: the value is there only
    // when the awaited task did not fail. Failures may show only through the message.
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(loadEnding(GetParam().ending))).value);

    EXPECT_EQ(events.take(), GetParam().raised);
    EXPECT_EQ(loader.value(), GetParam().value);
    EXPECT_EQ(loader.message(), GetParam().message);
    EXPECT_FALSE(loader.isBusy());
}

// Gives words to one failure and declines the rest. An exception_ptr can only be looked into by
// rethrowing it, hence the try block. IOException is caught here through its base.
const auto describer = [](TextLoader& loader) {
    loader.setDescribeFailure([](std::exception_ptr failure) -> std::optional<QString> {
        try {
            std::rethrow_exception(failure);
        } catch (const Domain::OrvoException& error) {
            if (error.message() == u"disk"_s)
                return u"The disk failed."_s;
        }
        // No answer means the loader uses its general failure text: failsWith("other") ends as
        // "The list could not be read. Refresh and try again."
        return std::nullopt;
    });
};

// In each row the value or message is raised before "isBusy=false", so an observer that reacts to
// the end of the load already finds the result. "TheSameValue" reads "before" over "before" and
// raises no value change. The cancellation without a text of its own leaves no message at all,
// though a describer is set.
INSTANTIATE_TEST_SUITE_P(Endings, LoadOutcomeTest,
    ::testing::Values(LoadEndingCase { "AValue", givesValue(u"read"_s), nullptr,
                          { u"isBusy=true"_s, u"value=read"_s, u"isBusy=false"_s }, u"read"_s, QString() },
        LoadEndingCase { "TheSameValue", givesValue(u"before"_s), nullptr, { u"isBusy=true"_s, u"isBusy=false"_s },
            u"before"_s, QString() },
        LoadEndingCase { "None", givesNone(), nullptr,
            { u"isBusy=true"_s, u"message=Repository changed. Open the list again."_s, u"isBusy=false"_s }, u"before"_s,
            u"Repository changed. Open the list again."_s },
        LoadEndingCase { "NoneWithTheModelsText", givesNone(),
            [](TextLoader& loader) { loader.setChangedMessage(u"Repository changed. Refresh the branches."_s); },
            { u"isBusy=true"_s, u"message=Repository changed. Refresh the branches."_s, u"isBusy=false"_s },
            u"before"_s, u"Repository changed. Refresh the branches."_s },
        LoadEndingCase { "TimeOutEvenWithADescriber", fails<Domain::TimeoutException>(), describer,
            { u"isBusy=true"_s, u"message=Git did not answer in time. Refresh and try again."_s, u"isBusy=false"_s },
            u"before"_s, u"Git did not answer in time. Refresh and try again."_s },
        LoadEndingCase { "FailureTheDescriberWords", failsWith(u"disk"_s), describer,
            { u"isBusy=true"_s, u"message=The disk failed."_s, u"isBusy=false"_s }, u"before"_s,
            u"The disk failed."_s },
        LoadEndingCase { "FailureTheDescriberLeaves", failsWith(u"other"_s), describer,
            { u"isBusy=true"_s, u"message=The list could not be read. Refresh and try again."_s, u"isBusy=false"_s },
            u"before"_s, u"The list could not be read. Refresh and try again."_s },
        LoadEndingCase { "FailureWithTheModelsText", failsWith(u"disk"_s),
            [](TextLoader& loader) { loader.setFailedMessage(u"Tags could not be read. Refresh and try again."_s); },
            { u"isBusy=true"_s, u"message=Tags could not be read. Refresh and try again."_s, u"isBusy=false"_s },
            u"before"_s, u"Tags could not be read. Refresh and try again."_s },
        LoadEndingCase { "CancellationWithACanceledText", fails<Domain::OperationCanceledException>(),
            [](TextLoader& loader) { loader.setCanceledMessage(u"Reading canceled."_s); },
            { u"isBusy=true"_s, u"message=Reading canceled."_s, u"isBusy=false"_s }, u"before"_s,
            u"Reading canceled."_s },
        LoadEndingCase { "CancellationWithoutACanceledText", fails<Domain::OperationCanceledException>(), describer,
            { u"isBusy=true"_s, u"isBusy=false"_s }, u"before"_s, QString() }),
    CaseName());

TEST(LoaderTest, ALoadOvertakenByANewerLoadOrByClearChangesNothing)
{
    // Four endings, each overtaken in two ways, make eight runs, each with a fresh loader and
    // fresh gates.
    const std::vector<std::pair<std::string, Ending>> endings { { "value", givesValue(u"first"_s) },
        { "none", givesNone() }, { "failure", failsWith(u"disk"_s) },
        { "cancellation", fails<Domain::OperationCanceledException>() } };
    for (const auto& [ended, ending] : endings)
        for (const bool byClear : { false, true }) {
            SCOPED_TRACE(ended + (byClear ? " overtaken by clear" : " overtaken by a newer load"));
            TextLoader loader(u"initial"_s);
            // Set so that the cancellation ending would leave a visible message if the overtaken
            // load were still allowed to report.
            loader.setCanceledMessage(u"Reading canceled."_s);
            // A count of zero keeps each load waiting until its gate is released, so the test
            // alone decides that the first load ends after it was overtaken.
            const auto firstGate = std::make_shared<AsyncSemaphore>(0);
            const auto secondGate = std::make_shared<AsyncSemaphore>(0);
            // The first load ignores its token, so that it ends as told after it was overtaken.
            QCoro::Task<> first = loader.loadAsync(loadEnding(ending, firstGate, false), u"loading"_s);
            std::optional<QCoro::Task<>> second;
            if (byClear)
                loader.clear();
            else
                second.emplace(loader.loadAsync(loadEnding(givesValue(u"second"_s), secondGate)));
            // Recording starts once the overtaking is done. What the first load's start, the clear
            // and the second load's start raised is left out, and the list must stay empty.
            LoaderEvents events(loader);

            firstGate->release();
            ASSERT_TRUE(awaitCompletion(std::move(first)).value);

            EXPECT_EQ(events.take(), QStringList {});
            // The busy flag belongs to the newer load here: the end of the older one must not
            // switch it off. After a clear no load is left to be busy for.
            EXPECT_EQ(loader.isBusy(), !byClear);
            // "loading" is the value the first load showed at its start. The second load gives
            // none, so that value stays until "second" lands, while clear goes back to "initial".
            EXPECT_EQ(loader.value(), byClear ? u"initial"_s : u"loading"_s);
            EXPECT_EQ(loader.message(), QString());
            if (second) {
                secondGate->release();
                ASSERT_TRUE(awaitCompletion(std::move(*second)).value);
                EXPECT_EQ(events.take(), (QStringList { u"value=second"_s, u"isBusy=false"_s }));
            }
        }
}

// A load that shows a part of its value first, then ends as told once its gate opens (at once without a gate).
TextLoader::Load showsPartThenEnds(
    TextLoader& loader, const QString& part, Ending ending, std::shared_ptr<AsyncSemaphore> gate = nullptr)
{
    // The loader is captured by reference and must be alive when the load is called. The part is
    // shown during that call, before endLoad starts, so a test can read it as soon as loadAsync
    // returns.
    return [&loader, part, ending = std::move(ending), gate = std::move(gate)](CancellationToken token) {
        loader.showPart(part);
        // The token is always honoured here, so an overtaken load ends by cancellation even if its
        // gate is never released.
        return endLoad(gate, true, ending, std::move(token));
    };
}

// How a load that showed a part ends, and what the loader shows afterwards.
struct PartEndingCase {
    std::string name;
    Ending ending;
    // The value the load shows at its start, when it gives one.
    std::optional<QString> shown;
    QStringList raised;
    QString value;
};

void PrintTo(const PartEndingCase& outcome, std::ostream* out)
{
    *out << outcome.name;
}

class PartEndingTest : public ::testing::TestWithParam<PartEndingCase> { };

// The part shows until the load lands; a load that ends without a value puts back what the part replaced.
TEST_P(PartEndingTest, APartShowsUntilTheLoadLandsOrGivesWayToTheValueBefore)
{
    const PartEndingCase& the = GetParam();
    TextLoader loader(u"initial"_s);
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(loadEnding(givesValue(u"before"_s)))).value);
    LoaderEvents events(loader);

    // An empty optional leaves the current value in place at the start; otherwise the given value
    // is shown before the part.
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(showsPartThenEnds(loader, u"part"_s, the.ending), the.shown)).value);

    EXPECT_EQ(events.take(), the.raised);
    EXPECT_EQ(loader.value(), the.value);
    EXPECT_FALSE(loader.isBusy());
}

// "ThePartsValue" lands what the part already shows, so the value is raised once. In
// "NoneAfterAShownValue" the part replaces the value shown at the start, and the failed load goes
// back to that value, not to "before".
INSTANTIATE_TEST_SUITE_P(Endings, PartEndingTest,
    ::testing::Values(PartEndingCase { "AValue", givesValue(u"read"_s), std::nullopt,
                          { u"isBusy=true"_s, u"value=part"_s, u"value=read"_s, u"isBusy=false"_s }, u"read"_s },
        PartEndingCase { "ThePartsValue", givesValue(u"part"_s), std::nullopt,
            { u"isBusy=true"_s, u"value=part"_s, u"isBusy=false"_s }, u"part"_s },
        PartEndingCase { "None", givesNone(), std::nullopt,
            { u"isBusy=true"_s, u"value=part"_s, u"value=before"_s,
                u"message=Repository changed. Open the list again."_s, u"isBusy=false"_s },
            u"before"_s },
        PartEndingCase { "Failure", failsWith(u"disk"_s), std::nullopt,
            { u"isBusy=true"_s, u"value=part"_s, u"value=before"_s,
                u"message=The list could not be read. Refresh and try again."_s, u"isBusy=false"_s },
            u"before"_s },
        PartEndingCase { "Cancellation", fails<Domain::OperationCanceledException>(), std::nullopt,
            { u"isBusy=true"_s, u"value=part"_s, u"value=before"_s, u"isBusy=false"_s }, u"before"_s },
        PartEndingCase { "NoneAfterAShownValue", givesNone(), QString(),
            { u"isBusy=true"_s, u"value="_s, u"value=part"_s, u"value="_s,
                u"message=Repository changed. Open the list again."_s, u"isBusy=false"_s },
            QString() }),
    CaseName());

TEST(LoaderTest, APartOfAnOvertakenLoadGivesWayToTheLastValueThatLanded)
{
    TextLoader loader(u"initial"_s);
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(loadEnding(givesValue(u"before"_s)))).value);
    const auto gate = std::make_shared<AsyncSemaphore>(0);
    // Stops at the closed gate with its part showing, so the next load starts over a value that
    // never landed.
    QCoro::Task<> first = loader.loadAsync(showsPartThenEnds(loader, u"first part"_s, givesValue(u"first"_s), gate));
    EXPECT_EQ(loader.value(), u"first part"_s);

    // The newer load keeps the part while it runs, shows its own, and ends without a value.
    ASSERT_TRUE(awaitCompletion(loader.loadAsync(showsPartThenEnds(loader, u"second part"_s, givesNone()))).value);
    // The second part replaced "first part", yet the value put back is "before": a part never
    // becomes the value to return to.
    EXPECT_EQ(loader.value(), u"before"_s);
    // This gate is never released. The await can only end because the newer load cancelled the
    // first one's token.
    ASSERT_TRUE(awaitCompletion(std::move(first)).value);
    EXPECT_EQ(loader.value(), u"before"_s);

    // No load runs: a part changes nothing.
    loader.showPart(u"idle part"_s);
    EXPECT_EQ(loader.value(), u"before"_s);
    // Clear forgets the value a part replaced.
    const auto third = std::make_shared<AsyncSemaphore>(0);
    QCoro::Task<> cleared = loader.loadAsync(showsPartThenEnds(loader, u"third part"_s, givesNone(), third));
    loader.clear();
    third->release();
    ASSERT_TRUE(awaitCompletion(std::move(cleared)).value);
    // The ending load must not bring "before" back after the clear: the cleared state stands.
    EXPECT_EQ(loader.value(), u"initial"_s);
}

// A load interrupted by the Cancel command: how it then ends, and what the loader shows.
struct InterruptCase {
    std::string name;
    QString canceledMessage;
    // True: the wait itself ends as cancelled and the ending is not reached. False: the ending
    // runs after the gate opens, although the cancellation was already asked for.
    bool honoursToken;
    Ending ending;
    // Only what follows the cancel command's own signals, which the test takes and checks
    // separately.
    QStringList raisedAtTheEnd;
    QString message;
};

void PrintTo(const InterruptCase& interrupted, std::ostream* out)
{
    *out << interrupted.name;
}

class InterruptTest : public ::testing::TestWithParam<InterruptCase> { };

TEST_P(InterruptTest, TheCancelCommandStopsTheBusyFlagAtOnceAndTheLoadEndsAsACancellation)
{
    CancelRegistry registry;
    // The registry is declared before the loader, so it is still alive when the loader that holds
    // its pointer is destroyed.
    TextLoader loader(u"initial"_s, &registry);
    loader.setCanceledMessage(GetParam().canceledMessage);
    LoaderEvents events(loader, &registry);
    const auto gate = std::make_shared<AsyncSemaphore>(0);

    QCoro::Task<> loading = loader.loadAsync(loadEnding(GetParam().ending, gate, GetParam().honoursToken));
    EXPECT_TRUE(registry.canCancel());
    registry.cancelAll();

    EXPECT_FALSE(loader.isBusy());
    EXPECT_FALSE(registry.canCancel());
    // All four signals are there while the gate is still closed, so neither flag waits for the
    // load to end. The registry changes ahead of the busy flag both times.
    EXPECT_EQ(events.take(),
        (QStringList { u"canCancel=true"_s, u"isBusy=true"_s, u"canCancel=false"_s, u"isBusy=false"_s }));

    // Needed for the cases that ignore the token: their load would otherwise never finish and the
    // await below would not return.
    gate->release();
    ASSERT_TRUE(awaitCompletion(std::move(loading)).value);

    EXPECT_EQ(events.take(), GetParam().raisedAtTheEnd);
    EXPECT_EQ(loader.message(), GetParam().message);
    // Holds for all rows, also where the load delivers "read" after the cancellation.
    EXPECT_EQ(loader.value(), u"initial"_s);
    EXPECT_FALSE(loader.isBusy());
}

// After a cancel a failure counts as a cancellation: the "disk" rows show the canceled text or
// nothing, not the failure text. A value that comes anyway is dropped without any message.
INSTANTIATE_TEST_SUITE_P(Endings, InterruptTest,
    ::testing::Values(
        InterruptCase { "CancelledWithoutACanceledText", QString(), true, givesValue(u"read"_s), {}, QString() },
        InterruptCase { "CancelledWithACanceledText", u"Reading canceled."_s, true, givesValue(u"read"_s),
            { u"message=Reading canceled."_s }, u"Reading canceled."_s },
        InterruptCase { "FailingAfterwardsWithACanceledText", u"Reading canceled."_s, false, failsWith(u"disk"_s),
            { u"message=Reading canceled."_s }, u"Reading canceled."_s },
        InterruptCase {
            "FailingAfterwardsWithoutACanceledText", QString(), false, failsWith(u"disk"_s), {}, QString() },
        InterruptCase { "AValueThatComesAnyway", u"Reading canceled."_s, false, givesValue(u"read"_s), {}, QString() }),
    CaseName());

TEST(LoaderTest, ALoaderDiscardedWhileItLoadsCancelsTheLoadWhichEndsQuietly)
{
    // Held by a pointer so that the test can destroy the loader while its task is still running.
    auto loader = std::make_unique<TextLoader>(u"initial"_s);
    const auto gate = std::make_shared<AsyncSemaphore>(0);
    CancellationToken seen;
    QCoro::Task<> loading = loader->loadAsync([&seen, gate](CancellationToken token) {
        // Keeps a copy of the token, which still reports the cancellation after the loader is
        // gone.
        seen = token;
        return endLoad(gate, true, givesValue(u"read"_s), std::move(token));
    });

    loader.reset();

    EXPECT_TRUE(seen.isCancellationRequested());
    // The gate stays closed, so the task ends only through the cancelled token. It then resumes
    // without its loader and must neither fail nor touch it.
    const Settled<bool> ended = awaitCompletion(std::move(loading));
    EXPECT_TRUE(ended.value);
    EXPECT_EQ(failureText(ended.failure), "none");
}

// The flag is passed by value and so fixed when the read starts; a later change by the test
// affects the next read only.
QCoro::Task<std::optional<QStringList>> localBranches(
    std::shared_ptr<Desktop::BranchReaderPort> reader, QString root, bool changedMeanwhile, CancellationToken token)
{
    // The task is a named local for the same reason as in endLoad: no temporary inside the
    // co_await expression.
    QCoro::Task<Domain::BranchSet> reading = reader->readBranchesAsync(std::move(root), std::move(token));
    const Domain::BranchSet branches = co_await std::move(reading);
    // The branches are read first and then dropped, so the loader meets a read that did its work
    // but found its snapshot outdated.
    if (changedMeanwhile)
        co_return std::nullopt;
    QStringList names;
    for (const Domain::BranchInfo& branch : branches.local)
        names.append(branch.name);
    co_return names;
}

TEST(LoaderTest, FollowsTheRepositoryAndReadsAgainOnlyWhenTheKeyChanges)
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    // The root has no workspace and needs none: the test hands it snapshots through apply.
    Repository root(RepositoryServices { .statusBar = std::make_shared<StatusBarState>() }, false);
    const auto reader = std::make_shared<Desktop::BranchReaderPort>(
        std::make_shared<const Infrastructure::CliBranchReader>(processRunner()));
    int reads = 0;
    bool changedMeanwhile = false;
    Loader<QStringList> branches(QStringList {});
    // The loader holds a pointer to the root. Being declared later, it is destroyed first.
    branches.setSource(&root);
    branches.setRead([reader, &reads, &changedMeanwhile](Repository::Snapshot snapshot, CancellationToken token) {
        ++reads;
        return localBranches(reader, snapshot->root, changedMeanwhile, std::move(token));
    });
    // The key decides whether showing reads again. A null snapshot gives an invalid QVariant,
    // which stands for no key.
    branches.setKey([](const Repository::Snapshot& snapshot) {
        return snapshot ? QVariant::fromValue(snapshot->branchesKey()) : QVariant();
    });
    const auto shown = [&branches] { EXPECT_TRUE(awaitCompletion(branches.showAsync()).value); };

    // Without a snapshot a reload shows the initial value and reads nothing.
    ASSERT_TRUE(awaitCompletion(branches.loadAsync([](CancellationToken) -> QCoro::Task<std::optional<QStringList>> {
        // This load is passed in directly and bypasses the read function, so the counter is still
        // 0 when the reload is checked.
        co_return QStringList { u"stale"_s };
    })).value);
    ASSERT_TRUE(awaitCompletion(branches.reloadAsync()).value);
    EXPECT_EQ(branches.value(), QStringList {});
    EXPECT_EQ(reads, 0);

    root.apply(plannedOn(repository));
    shown();
    EXPECT_EQ(branches.value(), QStringList { u"main"_s });
    EXPECT_FALSE(branches.isBusy());
    EXPECT_EQ(reads, 1);

    // A new snapshot with the same branches reads nothing.
    root.apply(plannedOn(repository));
    shown();
    EXPECT_EQ(reads, 1);

    repository.git({ u"branch"_s, u"topic"_s });
    root.apply(plannedOn(repository));
    shown();
    EXPECT_EQ(branches.value(), (QStringList { u"main"_s, u"topic"_s }));
    EXPECT_EQ(reads, 2);

    // A read that found the repository changed forgets the key: the same branches are read again.
    repository.git({ u"branch"_s, u"fix"_s });
    // The new branch changes the key, so the third read takes place and gives none. The list keeps
    // "main" and "topic" without "fix".
    changedMeanwhile = true;
    root.apply(plannedOn(repository));
    shown();
    EXPECT_EQ(branches.message(), u"Repository changed. Open the list again."_s);
    EXPECT_EQ(branches.value(), (QStringList { u"main"_s, u"topic"_s }));
    changedMeanwhile = false;
    // Nothing changed in the repository since the last snapshot, so the key is the same. Only the
    // forgotten key explains the fourth read, which brings "fix" and removes the message.
    root.apply(plannedOn(repository));
    shown();
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(branches.value(), (QStringList { u"main"_s, u"fix"_s, u"topic"_s }));
    EXPECT_EQ(branches.message(), QString());

    // No snapshot, no key: the loader is cleared.
    root.apply(nullptr);
    // No show is asked for here: applying the null snapshot is enough for the loader to clear
    // itself, and the counter stays at 4.
    EXPECT_EQ(branches.value(), QStringList {});
    EXPECT_FALSE(branches.isBusy());
    EXPECT_EQ(reads, 4);
}

} // namespace
} // namespace Orvo::Tests
