// The confirm-before-acting block over real writes: deleting tags and merging a branch in a real repository
// through the repository's writer.

#include "Application/Live/StatusBarState.h"
#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskOutcomes.h"
#include "ViewModels/BlockRepositories.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/CapturedFailures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using ViewModels::Confirmation;
using namespace Qt::StringLiterals;

// A tag deletion dialog as the tags view model builds one.
std::unique_ptr<Confirmation<QString>> tagDeletion(LiveRig& rig)
{
    // The confirm function keeps this reference, so the rig must outlive the dialog. The tests
    // declare the rig first for that reason.
    Application::Repository& repository = *rig.repository;
    // The three parts are what a confirmation does, what it asks, and the sentence shown when the
    // write gives no result of its own.
    return std::make_unique<Confirmation<QString>>(
        repository, [&repository](QString name) { return repository.tags().deleteAsync(std::move(name), false); },
        [](const QString& name) { return u"Delete tag "_s + name + u'?'; },
        u"The tag could not be deleted. Refresh and try again."_s);
}

void confirm(Confirmation<QString>& dialog)
{
    // True means that the command ran to its end, not that the write succeeded: a refused deletion
    // passes here too. Callers judge the outcome by the dialog and the tags.
    ASSERT_TRUE(awaitCompletion(dialog.confirmCommand()->executeAsync()).value);
}

TEST(ConfirmationTest, AConfirmedDeletionClosesTheDialogAndTheTagIsGone)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    const std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    NotificationRecorder notifications(*dialog);
    QSignalSpy enabled(dialog->confirmCommand(), &ViewModels::Command::canExecuteChanged);
    // Without a subject there is nothing to confirm, so the command starts disabled.
    EXPECT_FALSE(dialog->confirmCommand()->canExecute());

    dialog->request(u"v1.0"_s);
    // The order is part of the check: the subject is in place before the dialog is announced open,
    // so a listener that reacts to opening can already read it.
    EXPECT_EQ(notifications.take(), (QStringList { u"subject=v1.0"_s, u"isOpen=true"_s, u"text=Delete tag v1.0?"_s }));
    EXPECT_TRUE(dialog->confirmCommand()->canExecute());
    EXPECT_EQ(enabled.count(), 1);

    confirm(*dialog);

    // Running, the snapshot the deletion left re-announcing the question, then closing before running ends.
    EXPECT_EQ(notifications.take(),
        (QStringList { u"isRunning=true"_s, u"text=Delete tag v1.0?"_s, u"subject="_s, u"isOpen=false"_s, u"text="_s,
            u"isRunning=false"_s }));
    // Asks git itself, so the result does not rest on the application's own view of the
    // repository.
    EXPECT_EQ(tagsOf(folder), QStringList { u"v2.0"_s });
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dialog->message(), QString());
}

// What happens between opening the repository and confirming. The tag can vanish without the
// application knowing, or the writer can lose the means to show its result.
enum class Before { Nothing, TagDeletedOutside, SnapshotsNotApplied };

struct OutcomeCase {
    std::string name;
    Before before;
    bool staysOpen;
    QString message;
    QStringList tagsAfter;
};

void PrintTo(const OutcomeCase& outcomeCase, std::ostream* out)
{
    *out << outcomeCase.name;
}

class ConfirmationOutcome : public testing::TestWithParam<OutcomeCase> { };

TEST_P(ConfirmationOutcome, ClosesOnAStartedWriteAndOtherwiseShowsWhy)
{
    const OutcomeCase& outcomeCase = GetParam();
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    const std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    // Done after the rig opened the repository, so the dialog is confirmed for a tag that git no
    // longer has.
    if (outcomeCase.before == Before::TagDeletedOutside)
        folder.git({ "tag", "-d", "v1.0" });
    if (outcomeCase.before == Before::SnapshotsNotApplied)
        failApplyingSnapshots(*rig.repository);

    dialog->request(u"v1.0"_s);
    confirm(*dialog);

    EXPECT_EQ(dialog->isOpen(), outcomeCase.staysOpen);
    EXPECT_EQ(dialog->message(), outcomeCase.message);
    // A dialog that stays open keeps its subject, so the person can read the message and try
    // again. A closed one has none.
    EXPECT_EQ(dialog->subject(), outcomeCase.staysOpen ? std::optional<QString>(u"v1.0"_s) : std::nullopt);
    EXPECT_FALSE(dialog->isRunning());
    // All three cases end with only v2.0, for different reasons: the dialog deleted v1.0, it was
    // deleted outside, or the write deleted it and only its result was lost. The message therefore
    // cannot be read as proof that the tag is still there.
    EXPECT_EQ(tagsOf(folder), outcomeCase.tagsAfter);
}

INSTANTIATE_TEST_SUITE_P(Writes, ConfirmationOutcome,
    testing::Values(OutcomeCase { "Deleted", Before::Nothing, false, QString(), { u"v2.0"_s } },
        OutcomeCase { "RefusedWithASentence", Before::TagDeletedOutside, true,
            u"Tag v1.0 no longer exists. Refresh the tag list."_s, { u"v2.0"_s } },
        // The writer could not show what the write left: no result, so the fallback sentence.
        OutcomeCase { "NoResult", Before::SnapshotsNotApplied, true,
            u"The tag could not be deleted. Refresh and try again."_s, { u"v2.0"_s } }),
    CaseName());

TEST(ConfirmationTest, AWriteThatStopsForConflictResolutionCountsAsStartedAndCloses)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    Application::Repository& repository = *rig.repository;
    // The confirm function here gives a write result, whereas other dialogs in these tests give an
    // optional sentence. The dialog accepts both.
    Confirmation<QString> dialog(
        repository,
        [&repository, &folder](QString branch) { return mergeBranchAsync(repository, folder, std::move(branch)); },
        [](const QString& branch) { return u"Merge "_s + branch + u'?'; },
        u"The merge could not start. Refresh and try again."_s);

    dialog.request(u"other"_s);
    // The branches change the same line to "theirs" and "ours", so git stops the merge with a
    // conflict and leaves it in progress.
    ASSERT_TRUE(awaitCompletion(dialog.confirmCommand()->executeAsync()).value);

    // The merge waits for its conflicts to be resolved. Keeping the dialog open would invite a
    // second start, so a stopped merge closes it just as a finished one does.
    EXPECT_TRUE(repository.hasMerge());
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.message(), QString());
}

struct RunningCase {
    std::string name;
    // The tag the held deletion is for is deleted outside first, so the deletion ends with a sentence.
    bool endsWithMessage;
};

void PrintTo(const RunningCase& runningCase, std::ostream* out)
{
    *out << runningCase.name;
}

class ConfirmationWhileRunning : public testing::TestWithParam<RunningCase> { };

TEST_P(ConfirmationWhileRunning, CancelIsIgnoredAndANewSubjectTakesTheRunsAnswer)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    const std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    if (GetParam().endsWithMessage)
        folder.git({ "tag", "-d", "v1.0" });
    // The hold comes before the confirmation. Set later, the deletion might finish before the
    // checks on the running state.
    rig.writer->hold();

    dialog->request(u"v1.0"_s);
    // Started without waiting, because the held write cannot end until the test releases it.
    dialog->confirmCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return rig.writer->entered == 1; }));
    EXPECT_TRUE(dialog->isRunning());
    EXPECT_FALSE(dialog->confirmCommand()->canExecute());
    // Cancel on the dialog does not stop a write that has begun, so the subject must stay.
    dialog->cancelCommand()->execute();
    EXPECT_EQ(dialog->subject(), u"v1.0"_s);
    // A second confirmation cannot start while the first runs.
    dialog->confirmCommand()->execute();
    // A new subject is accepted during the run and changes the question at once, but the running
    // write still belongs to v1.0.
    dialog->request(u"v2.0"_s);
    EXPECT_EQ(dialog->subject(), u"v2.0"_s);
    EXPECT_EQ(dialog->text(), u"Delete tag v2.0?"_s);

    rig.writer->release();
    ASSERT_TRUE(runUntil([&] { return !dialog->isRunning(); }));

    // Still one, so the second confirmation was dropped and not queued for later.
    EXPECT_EQ(rig.writer->entered, 1);
    // Only the confirmed tag was written; the new subject was not.
    EXPECT_EQ(tagsOf(folder), QStringList { u"v2.0"_s });
    if (GetParam().endsWithMessage) {
        // The sentence is about v1.0 while the dialog now asks about v2.0. The run's answer goes
        // to whatever subject is shown when it ends, and the dialog can be confirmed again.
        EXPECT_EQ(dialog->subject(), u"v2.0"_s);
        EXPECT_EQ(dialog->message(), u"Tag v1.0 no longer exists. Refresh the tag list."_s);
        EXPECT_TRUE(dialog->confirmCommand()->canExecute());
    } else {
        // Success closes the dialog even though v2.0 was requested meanwhile, so that request has
        // to be made again.
        EXPECT_FALSE(dialog->isOpen());
        EXPECT_EQ(dialog->message(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationWhileRunning,
    testing::Values(RunningCase { "NoMessage", false }, RunningCase { "Message", true }), CaseName());

TEST(ConfirmationTest, RequestingTheShownSubjectAgainOnlyClearsTheMessage)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    const std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    dialog->request(u"v1.0"_s);
    dialog->setMessage(u"Something went wrong."_s);
    // Attached after the setup, so it records only what the repeated request announces.
    NotificationRecorder notifications(*dialog);

    dialog->request(u"v1.0"_s);

    // The subject, the open state and the question stay silent because none of them changed. Only
    // the old message is cleared.
    EXPECT_EQ(notifications.take(), QStringList { u"message="_s });
}

TEST(ConfirmationTest, TheQuestionIsEmptyWithoutASubjectAndAnnouncedAgainWithEverySnapshot)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    int asked = 0;
    Application::Repository& repository = *rig.repository;
    // This test never confirms, so the first function is there only to complete the dialog. The
    // question reads the current snapshot and thereby shows whether it is asked again.
    Confirmation<QString> dialog(
        repository, [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        [&asked, &repository](const QString& name) {
            ++asked;
            return name + u" on "_s + repository.snapshot()->head.value_or(QString()).left(7);
        });

    EXPECT_EQ(dialog.text(), QString());
    rig.refresh();
    // A new snapshot must not call the question function while there is no subject to pass to it.
    EXPECT_EQ(asked, 0);

    dialog.request(u"v1.0"_s);
    NotificationRecorder notifications(dialog);
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    rig.refresh();

    // The subject is unchanged, yet the new commit changes the text, so a question that depends on
    // the repository cannot go stale. Only the text is announced.
    EXPECT_EQ(notifications.take(), QStringList { u"text=v1.0 on "_s + folder.head().left(7) });
}

TEST(ConfirmationTest, AFailingConfirmLeavesTheDialogAsItWasAndReachesTheFailureHandler)
{
    // Declared before the rig and the dialog, so it is in place for everything they do.
    CapturedFailures failures;
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    Confirmation<QString> dialog(
        *rig.repository,
        [](QString) -> QCoro::Task<std::optional<QString>> {
            // The `co_return` below is never reached, but it makes the lambda a coroutine. The
            // exception is then kept in the task and appears when the task is awaited, not at the
            // call.
            throw std::runtime_error("the confirm function failed");
            co_return std::nullopt;
        },
        [](const QString& name) { return name; });
    dialog.request(u"v1.0"_s);
    dialog.setMessage(u"An earlier sentence."_s);

    // The command completes normally in spite of the exception, which goes to the failure handler
    // and not to the caller.
    ASSERT_TRUE(awaitCompletion(dialog.confirmCommand()->executeAsync()).value);

    ASSERT_EQ(failures.seen().size(), 1U);
    // Compared by text, since two exception pointers are equal only when they refer to the same
    // exception object.
    EXPECT_EQ(failureText(failures.seen().front()),
        failureText(std::make_exception_ptr(std::runtime_error("the confirm function failed"))));
    EXPECT_EQ(dialog.subject(), u"v1.0"_s);
    // Cleared when the run began, and not set since.
    EXPECT_EQ(dialog.message(), QString());
    EXPECT_FALSE(dialog.isRunning());
    EXPECT_TRUE(dialog.confirmCommand()->canExecute());
}

TEST(ConfirmationTest, TheConfirmCommandFollowsTheRepositoryAndLeavesItsRequeryWithTheDialog)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    auto dialog = tagDeletion(rig);
    dialog->request(u"v1.0"_s);
    QSignalSpy enabled(dialog->confirmCommand(), &ViewModels::Command::canExecuteChanged);

    rig.repository->setNeedsReview(true);

    // At least one, because the number of announcements for a single change is not part of the
    // promise.
    EXPECT_GE(enabled.count(), 1);
    EXPECT_FALSE(dialog->confirmCommand()->canExecute());
    rig.repository->setNeedsReview(false);
    EXPECT_TRUE(dialog->confirmCommand()->canExecute());
    // The repository outlives the dialog: its later passes must not reach the dialog's command.
    dialog.reset();
    // No expectation follows. A subscription left behind would call into the destroyed command
    // here, so the test passes by getting through both lines.
    rig.repository->setNeedsReview(true);
    rig.repository->requery().invalidate();
}

TEST(ConfirmationTest, AStandaloneDialogFollowsOnlyItsOwnGuard)
{
    bool allowed = false;
    QStringList confirmed;
    // Built without a repository, so the last function alone decides whether confirming is
    // allowed. The subject is a plain number here, not a name.
    Confirmation<int> dialog(
        [&confirmed](int row) -> QCoro::Task<std::optional<QString>> {
            confirmed.append(QString::number(row));
            co_return u"Row "_s + QString::number(row) + u" is still listed."_s;
        },
        [](const int& row) { return u"Remove row "_s + QString::number(row) + u'?'; }, [&allowed] { return allowed; });

    dialog.request(3);
    // A subject alone is not enough: the guard still says no.
    EXPECT_FALSE(dialog.canConfirm());
    // The flag changes without any signal, and the confirmation that follows still goes through.
    allowed = true;
    ASSERT_TRUE(awaitCompletion(dialog.confirmCommand()->executeAsync()).value);

    EXPECT_EQ(confirmed, QStringList { u"3"_s });
    // The confirm function returned a sentence, which counts as a refusal: row 3 stays the subject
    // and the sentence becomes the message.
    EXPECT_EQ(dialog.message(), u"Row 3 is still listed."_s);
    EXPECT_EQ(dialog.subject(), 3);
    // With no run in progress, cancel closes the dialog and clears the message, unlike during a
    // write.
    dialog.cancel();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.message(), QString());
}

// The user's Cancel stops the write the dialog confirmed while it waits to run: the dialog shows the writer's own
// sentence, can be confirmed again, and the tags read back whole.
TEST(ConfirmationFaultTest, AWriteCancelledMidwayLeavesTheDialogOpenWithTheWritersSentence)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    const std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    rig.writer->hold();

    dialog->request(u"v1.0"_s);
    dialog->confirmCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return rig.writer->entered == 1; }));
    // The cancellation has to come before the release. The other way round, the write could delete
    // the tag before it learned of the cancellation.
    rig.repository->cancelRegistry().cancelAll();
    rig.writer->release();
    ASSERT_TRUE(runUntil([&] { return !dialog->isRunning(); }));

    // Stopped before git ran: nothing changed, and the dialog keeps the subject with the writer's sentence.
    ASSERT_TRUE(rig.repository->writer().lastWrite().has_value());
    const std::optional<Domain::GitWriteResult>& result = rig.repository->writer().lastWrite()->result;
    ASSERT_TRUE(result.has_value());
    // Checks the writer's own record as well, since an open dialog with a sentence would look much
    // the same after an ordinary refusal.
    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Cancelled);
    EXPECT_EQ(dialog->subject(), u"v1.0"_s);
    EXPECT_EQ(dialog->message(), u"Operation canceled. The original index is unchanged."_s);
    EXPECT_TRUE(dialog->confirmCommand()->canExecute());
    EXPECT_EQ(tagsOf(folder), (QStringList { u"v1.0"_s, u"v2.0"_s }));
    // `git` throws on a non-zero exit, so a damaged repository would end the test at this call.
    EXPECT_EQ(folder.git({ "fsck", "--no-progress" }).exitCode, 0);
}

// The feature set that owns a dialog may go while the write it confirmed runs (another repository presented): the
// write ends by itself and nothing reaches the gone dialog.
TEST(ConfirmationFaultTest, ADialogThatGoesWhileItsWriteRunsLeavesTheWriteToEnd)
{
    CapturedFailures failures;
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    std::unique_ptr<Confirmation<QString>> dialog = tagDeletion(rig);
    rig.writer->hold();

    dialog->request(u"v1.0"_s);
    dialog->confirmCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return rig.writer->entered == 1; }));
    // Destroys the dialog while its write is held, so the write's end finds no dialog to report
    // to.
    dialog.reset();
    rig.writer->release();
    // Waits on the writer, because the dialog that would otherwise show the running state no
    // longer exists.
    ASSERT_TRUE(runUntil([&] { return !rig.repository->writer().isRunning(); }));
    // Runs one more pass over the commands, which would reach the gone dialog if its subscription
    // were still there.
    rig.repository->requery().invalidate();

    EXPECT_TRUE(failures.seen().empty());
    // The confirmed deletion was carried out in full: losing the dialog is not a cancellation.
    EXPECT_EQ(tagsOf(folder), QStringList { u"v2.0"_s });
    EXPECT_EQ(folder.git({ "fsck", "--no-progress" }).exitCode, 0);
}

} // namespace
} // namespace Orvo::Tests
