/*
 * Tests which refreshes, writes and reads the workspace state admits, and when it drops or cancels
 * those already begun. Snapshots are planned on a test repository, while the change sources only
 * count, which shows whether the state kept or disposed them. The fixture's open() runs the
 * sequence the other calls build on: replace gives a slot, tryBeginRefresh a generation for it,
 * and accept stores a snapshot under that generation. The tests interleave the begin and end calls
 * by hand on one thread, so an overlap is a matter of call order and not of timing.
 */
#include "Application/Workspace/WorkingDiffRead.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using Orvo::Application::IRepositoryChangeSource;
using Orvo::Application::RepositorySlot;
using Orvo::Application::WorkspaceState;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::RepositoryChange;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::plannedOn;
using Orvo::Tests::TestRepository;

namespace {

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// Counts its disposals; the state only hands change sources on and disposes the surplus.
class CountingSource final : public IRepositoryChangeSource {
public:
    void signal(std::optional<QString> path) override { signals_.push_back(path); }
    QCoro::Task<RepositoryChange> readAsync(CancellationToken) override { co_return RepositoryChange {}; }
    bool isPolling() const override { return false; }
    // Counts every call rather than ignoring repeats, so an expected count of 1 also fails when a
    // source is disposed twice.
    void dispose() override { ++disposals; }

    int disposals = 0;
    std::vector<std::optional<QString>> signals_;
};

// Gives the what() text of the exception the call ends with, or an empty string when the call
// returns normally, so a comparison with a sentence also fails when nothing was thrown.
std::string text(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

class WorkspaceStateTest : public ::testing::Test {
protected:
    // The commit gives snapshots a HEAD and makes a.txt a tracked file, which a later test edits
    // and commits again.
    WorkspaceStateTest() { repository_.commitFile("a.txt", "1\n", "first"); }

    // Opens the repository into a new slot and accepts a fresh snapshot of it.
    std::shared_ptr<RepositorySlot> open(const std::shared_ptr<IRepositoryChangeSource>& source = nullptr)
    {
        const std::shared_ptr<RepositorySlot> slot = state_->replace(repository_.root()).current;
        const std::optional<qint64> generation = state_->tryBeginRefresh(slot, {});
        EXPECT_TRUE(generation.has_value());
        // Accept returns the snapshot it stored, or null when it refuses the generation. Tests
        // compare this pointer with what the state holds later, so it has to be the returned
        // object and not another snapshot of the same repository.
        stored_ = state_->accept(slot, *generation, plannedOn(repository_), source);
        EXPECT_NE(stored_, nullptr);
        return slot;
    }

    TestRepository repository_;
    std::shared_ptr<WorkspaceState> state_ = std::make_shared<WorkspaceState>();
    Snapshot stored_;
};

// Both generations are taken before either result is delivered, and the later one is delivered
// first. The first then arrives for a slot that has moved on: it gets null, and the source that
// came with it is disposed, since the slot does not take it over.
TEST_F(WorkspaceStateTest, OfTwoOverlappingRefreshesOnlyTheLaterIsAcceptedAndTheEarlierSourceIsDisposed)
{
    const std::shared_ptr<RepositorySlot> slot = state_->replace(repository_.root()).current;
    const qint64 first = *state_->tryBeginRefresh(slot, {});
    const qint64 second = *state_->tryBeginRefresh(slot, {});
    const auto late = std::make_shared<CountingSource>();
    const auto kept = std::make_shared<CountingSource>();

    const Snapshot later = state_->accept(slot, second, plannedOn(repository_), kept);
    const Snapshot earlier = state_->accept(slot, first, plannedOn(repository_), late);

    EXPECT_NE(later, nullptr);
    EXPECT_EQ(earlier, nullptr);
    EXPECT_EQ(late->disposals, 1);
    EXPECT_EQ(kept->disposals, 0);
    EXPECT_EQ(state_->changeSource(slot), kept);
    EXPECT_TRUE(state_->holds(later));
}

// The snapshot and the source are decided separately: the second refresh is accepted, yet the slot
// stays with the source it got first.
TEST_F(WorkspaceStateTest, ASecondChangeSourceOfferedToASlotIsDisposedAtOnce)
{
    const auto first = std::make_shared<CountingSource>();
    const std::shared_ptr<RepositorySlot> slot = open(first);
    const auto second = std::make_shared<CountingSource>();

    EXPECT_NE(state_->accept(slot, *state_->tryBeginRefresh(slot, {}), plannedOn(repository_), second), nullptr);

    EXPECT_EQ(state_->changeSource(slot), first);
    EXPECT_EQ(second->disposals, 1);
}

TEST_F(WorkspaceStateTest, WhileAWriteRunsSwitchingAndClosingFailWithTheirSentencesAndNothingIsRead)
{
    const auto source = std::make_shared<CountingSource>();
    const std::shared_ptr<RepositorySlot> slot = open(source);
    // From here until endWrite the state counts a write as running; no git command is needed for
    // that.
    ASSERT_TRUE(state_->tryBeginWrite(repository_.root()).admitted);

    EXPECT_EQ(text([&] { state_->replace(repository_.root()); }),
        "Wait for the Git operation before switching repositories.");
    EXPECT_EQ(text([&] { state_->detach(); }), "Wait for the Git operation before closing the repository.");
    // The refused switch and close must leave the slot in place, not merely throw.
    EXPECT_EQ(state_->current(), slot);
    EXPECT_FALSE(state_->tryBeginRefresh(slot, {}).has_value());
    EXPECT_FALSE(state_->tryBeginHistoryRead(stored_, {}).has_value());
    EXPECT_FALSE(state_->beginWorkingRead().has_value());
    EXPECT_FALSE(state_->tryBeginWrite(repository_.root()).admitted) << "a second write";

    // Ending the write hands back the slot's change source and lifts the refusals: the same
    // refresh and close that failed above now succeed.
    EXPECT_EQ(state_->endWrite(slot), source);
    EXPECT_TRUE(state_->tryBeginRefresh(slot, {}).has_value());
    EXPECT_EQ(state_->detach(), slot);
}

// One row of the admission table. The arrange step is a plain function pointer, so its lambdas
// cannot capture and get all they need as arguments.
struct WriteAdmissionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Prepares the state; gives the root the write asks for.
    QString (*arrange)(WorkspaceState& state, const TestRepository& repository, const Snapshot& stored);
    bool admitted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const WriteAdmissionCase& admission, std::ostream* out)
{
    *out << admission.name;
}

const WriteAdmissionCase writeAdmissions[] = {
    { "TheStoredRoot",
        [](WorkspaceState&, const TestRepository& repository, const Snapshot&) { return repository.root(); }, true },
    { "TheRootInOtherLetterCase",
        [](WorkspaceState&, const TestRepository& repository, const Snapshot&) { return repository.root().toUpper(); },
        false },
    { "AnotherFolder", [](WorkspaceState&, const TestRepository&, const Snapshot&) { return QStringLiteral("/tmp"); },
        false },
    { "NoSnapshotAcceptedYet",
        [](WorkspaceState& state, const TestRepository& repository, const Snapshot&) {
            // The root is the same as before, but the new slot has no snapshot yet to compare it
            // with.
            state.replace(repository.root());
            return repository.root();
        },
        false },
    { "AfterDisposal",
        [](WorkspaceState& state, const TestRepository& repository, const Snapshot&) {
            state.beginDispose();
            return repository.root();
        },
        false },
    { "AfterClosing",
        [](WorkspaceState& state, const TestRepository& repository, const Snapshot&) {
            state.detach();
            return repository.root();
        },
        false },
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added.
class WriteAdmissionTest : public WorkspaceStateTest, public ::testing::WithParamInterface<WriteAdmissionCase> { };

TEST_P(WriteAdmissionTest, AWriteIsAdmittedOnlyForTheExactRootOfTheStoredSnapshot)
{
    // Opening comes before arranging, so each case starts from a stored snapshot and changes only
    // what it is about.
    open();
    const QString root = GetParam().arrange(*state_, repository_, stored_);

    const WorkspaceState::WriteAdmission admission = state_->tryBeginWrite(root);

    EXPECT_EQ(admission.admitted, GetParam().admitted);
    // Checked for refused cases too: the admission carries the current slot whether or not the
    // write is let in.
    EXPECT_EQ(admission.slot, state_->current());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteAdmissionTest, ::testing::ValuesIn(writeAdmissions),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkspaceStateTest, StoringASnapshotWithTheSameHistoryKeepsHistoryReadsAndAnotherHeadCancelsThem)
{
    const std::shared_ptr<RepositorySlot> slot = open();
    std::optional<WorkspaceState::HistoryRead> read = state_->tryBeginHistoryRead(stored_, {});
    ASSERT_TRUE(read.has_value());
    const CancellationToken token = read->linked->token();

    // An uncommitted edit changes the working tree but neither HEAD nor the branch, so the history
    // read goes on.
    repository_.write("a.txt", "2\n");
    const Snapshot edited = plannedOn(repository_);
    state_->setIfCurrent(slot, edited);
    EXPECT_FALSE(token.isCancellationRequested()) << "same root, HEAD and branch";
    EXPECT_TRUE(state_->stillMatches(slot, stored_, {}));

    repository_.commitAll("second");
    const Snapshot committed = plannedOn(repository_);
    state_->setIfCurrent(slot, committed);
    EXPECT_TRUE(token.isCancellationRequested()) << "another HEAD";
    EXPECT_FALSE(state_->stillMatches(slot, stored_, {}));
    EXPECT_FALSE(state_->tryBeginHistoryRead(stored_, {}).has_value()) << "a read for the old HEAD is refused at once";
    EXPECT_TRUE(state_->tryBeginHistoryRead(committed, {}).has_value());
}

// No new snapshot is stored between the start and the check, so it is the write itself that
// cancels the read, even though HEAD has not moved.
TEST_F(WorkspaceStateTest, EveryWriteEndCancelsTheHistoryReadsBegunBeforeIt)
{
    const std::shared_ptr<RepositorySlot> slot = open();
    std::optional<WorkspaceState::HistoryRead> read = state_->tryBeginHistoryRead(stored_, {});
    ASSERT_TRUE(read.has_value());

    ASSERT_TRUE(state_->tryBeginWrite(repository_.root()).admitted);
    state_->endWrite(slot);

    EXPECT_TRUE(read->linked->token().isCancellationRequested());
}

TEST_F(WorkspaceStateTest, AHistoryReadEndsCancelledWithItsCallerOrItsSlot)
{
    const std::shared_ptr<RepositorySlot> slot = open();
    const CancellationSource caller;
    std::optional<WorkspaceState::HistoryRead> read = state_->tryBeginHistoryRead(stored_, caller.token());
    ASSERT_TRUE(read.has_value());
    caller.cancel();
    EXPECT_TRUE(read->linked->token().isCancellationRequested());
    // With a cancelled token stillMatches throws rather than answering false, although the slot
    // and snapshot still match.
    EXPECT_THROW(state_->stillMatches(slot, stored_, read->linked->token()), Orvo::Domain::OperationCanceledException);
}

TEST_F(WorkspaceStateTest, AWorkingReadIsDroppedAsSoonAsAnotherSnapshotObjectIsStoredEvenWithEqualContent)
{
    const std::shared_ptr<RepositorySlot> slot = open();
    const std::optional<Orvo::Application::WorkingDiffRead> read = state_->beginWorkingRead();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(state_->stillShows(slot, read->snapshot(), read->token()));

    // A copy with equal fields at another address: working reads go by the snapshot object,
    // whereas history reads go by root, HEAD and branch.
    const Snapshot equal = std::make_shared<const RepositorySnapshot>(*stored_);
    state_->setIfCurrent(slot, equal);

    EXPECT_FALSE(state_->stillShows(slot, read->snapshot(), read->token()));
    EXPECT_FALSE(state_->holds(stored_));
    EXPECT_TRUE(state_->holds(equal));
}

TEST_F(WorkspaceStateTest, AReplacedSlotNeverReadsOrStoresAgain)
{
    const std::shared_ptr<RepositorySlot> first = open();
    const qint64 generation = *state_->tryBeginRefresh(first, {});
    // Replacing with the same root still makes a new slot, so the generation taken just before is
    // refused because of its slot.
    const WorkspaceState::Replacement replacement = state_->replace(repository_.root());
    const auto late = std::make_shared<CountingSource>();

    EXPECT_EQ(replacement.previous, first);
    EXPECT_EQ(state_->accept(first, generation, plannedOn(repository_), late), nullptr);
    EXPECT_EQ(late->disposals, 1);
    // For a slot that is no longer current this does nothing and reports nothing; the next check
    // shows that the old snapshot stayed.
    state_->setIfCurrent(first, plannedOn(repository_));
    EXPECT_EQ(state_->stored(first), stored_) << "a slot that is no longer current keeps what it had";
    EXPECT_FALSE(state_->stillCurrent(first, generation));
    EXPECT_FALSE(state_->tryBeginRefresh(first, {}).has_value());
}

// Refusal takes two forms: tryBeginRefresh gives no generation, both for a cancelled token and
// after disposal, while replace throws once disposal has begun.
TEST_F(WorkspaceStateTest, ARefreshIsRefusedForACancelledTokenAndAReplaceAfterDisposalFails)
{
    const std::shared_ptr<RepositorySlot> slot = open();
    const CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_FALSE(state_->tryBeginRefresh(slot, cancelled.token()).has_value());

    EXPECT_EQ(state_->beginDispose(), nullptr) << "no write runs";
    EXPECT_THROW(state_->replace(repository_.root()), Orvo::Domain::ObjectDisposedException);
    EXPECT_FALSE(state_->tryBeginRefresh(slot, {}).has_value());
}

} // namespace
