// The base of the draft dialogs over real writes: creating tags and merging a branch in a real repository through
// the repository's writer.

#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskOutcomes.h"
#include "ViewModels/BlockRepositories.h"
#include "ViewModels/Blocks/Form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using ViewModels::Form;
using namespace Qt::StringLiterals;

// A draft with one field, noting each of its own changes as the form reports them.
class NameDraft final : public Form {
public:
    QString name;
    QStringList changes;

    // An empty name after a submit shows that the form called this, since nothing else here clears
    // the field.
    void resetFields() override { name.clear(); }

protected:
    // Appends in call order, so the list can be compared with the order in which the property
    // notifications went out.
    void changed(Property property) override
    {
        switch (property) {
        case Property::IsOpen: changes.append(u"isOpen"_s); return;
        case Property::Notice: changes.append(u"notice"_s); return;
        case Property::HasNotice: changes.append(u"hasNotice"_s); return;
        }
    }
};

const QString tagFallback = u"The tag could not be created. Refresh and try again."_s;

enum class Write { CreateTag, CreateTagWithoutSnapshots, MergeConflicting, RejectedWithoutSentence };

// One write and the state it must leave. An empty notice also means that hasNotice must be false.
struct SubmitCase {
    std::string name;
    QString field;
    Write write;
    bool closes;
    QString notice;
};

void PrintTo(const SubmitCase& submitCase, std::ostream* out)
{
    *out << submitCase.name;
}

class FormSubmit : public testing::TestWithParam<SubmitCase> { };

TEST_P(FormSubmit, ClosesAndResetsOnAStartedWriteAndOtherwiseKeepsTheDraftWithASentence)
{
    const SubmitCase& submitCase = GetParam();
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    Application::Repository& repository = *rig.repository;
    NameDraft draft;
    draft.setIsOpen(true);
    // Set before the submit, so that an empty notice afterwards proves the old sentence was
    // cleared and did not just never exist.
    draft.setNotice(u"An earlier sentence."_s);
    draft.name = submitCase.field;
    if (submitCase.write == Write::CreateTagWithoutSnapshots)
        failApplyingSnapshots(repository);

    // Captures by reference, so draft.name is read when the form calls the write. The field must
    // therefore still hold its text at that moment, and a reset may only follow.
    Form::Write write = [&]() -> Form::WriteTask {
        switch (submitCase.write) {
        case Write::CreateTag:
        case Write::CreateTagWithoutSnapshots:
            return repository.tags().createAsync({ .name = draft.name, .commit = folder.head() }, std::nullopt);
        case Write::MergeConflicting: return mergeBranchAsync(repository, folder, draft.name);
        case Write::RejectedWithoutSentence: break;
        }
        // A coroutine lambda called on the spot. It captures nothing, so it does not matter that
        // the closure is gone after this statement. The rejection carries an empty sentence, which
        // makes the form show the fallback.
        return []() -> Form::WriteTask { co_return Domain::GitWriteResult::rejected(QString()); }();
    };
    const std::optional<Domain::GitWriteResult> result = valueOf(draft.submitAsync(write, tagFallback));

    EXPECT_EQ(draft.isOpen(), !submitCase.closes);
    EXPECT_EQ(draft.notice(), submitCase.notice);
    EXPECT_EQ(draft.hasNotice(), !submitCase.notice.isEmpty());
    EXPECT_EQ(draft.name, submitCase.closes ? QString() : submitCase.field);
    // A refused or conflicting write still hands its result back. Only the case with failing
    // snapshots yields none.
    EXPECT_EQ(result.has_value(), submitCase.write != Write::CreateTagWithoutSnapshots);
}

// The repository already has v1.0, so creating it again is refused with the writer's own sentence,
// while v3.0 is free. A merge that stops for conflicts counts as started: the dialog closes and
// the field is reset, just as for a created tag.
INSTANTIATE_TEST_SUITE_P(Writes, FormSubmit,
    testing::Values(SubmitCase { "Created", u"v3.0"_s, Write::CreateTag, true, QString() },
        SubmitCase { "RefusedWithASentence", u"v1.0"_s, Write::CreateTag, false,
            u"A tag named v1.0 already exists. Choose another name."_s },
        SubmitCase { "NoResult", u"v3.0"_s, Write::CreateTagWithoutSnapshots, false, tagFallback },
        SubmitCase { "RefusedWithoutASentence", u"v3.0"_s, Write::RejectedWithoutSentence, false, tagFallback },
        SubmitCase { "StoppedForConflicts", u"other"_s, Write::MergeConflicting, true, QString() }),
    CaseName());

TEST(FormTest, AFailingWriteLeavesTheDialogOpenWithTheNoticeCleared)
{
    NameDraft draft;
    draft.setIsOpen(true);
    draft.setNotice(u"An earlier sentence."_s);
    draft.name = u"v3.0"_s;

    const Settled<std::optional<Domain::GitWriteResult>> settled = awaitOnThisThread(draft.submitAsync(
        []() -> Form::WriteTask {
            throw std::runtime_error("the write failed");
            // Never reached, but the co_return makes the lambda a coroutine. The exception is then
            // kept in the task and comes out when the task is awaited, not from the call itself.
            co_return std::nullopt;
        },
        tagFallback));

    // Compared by text, because two exception pointers are equal only when they refer to the same
    // exception object.
    EXPECT_EQ(
        failureText(settled.failure), failureText(std::make_exception_ptr(std::runtime_error("the write failed"))));
    EXPECT_TRUE(draft.isOpen());
    EXPECT_EQ(draft.notice(), QString());
    EXPECT_EQ(draft.name, u"v3.0"_s);
}

TEST(FormTest, ANoticeAnnouncesItselfThenHasNoticeAndTheDraftHearsEachChange)
{
    NameDraft draft;
    NotificationRecorder notifications(draft);

    draft.setIsOpen(true);
    draft.setNotice(u"First."_s);
    // The same text again adds nothing to either list below; only the next, different sentence
    // does.
    draft.setNotice(u"First."_s);
    draft.setNotice(u"Second."_s);
    // Closing also clears the notice, so this one call gives the last three notifications. The
    // second close finds nothing left to change.
    draft.close();
    draft.close();

    EXPECT_EQ(notifications.take(),
        (QStringList { u"isOpen=true"_s, u"notice=First."_s, u"hasNotice=true"_s, u"notice=Second."_s,
            u"hasNotice=true"_s, u"isOpen=false"_s, u"notice="_s, u"hasNotice=false"_s }));
    // The draft hears the same eight changes in the same order. hasNotice is reported with the
    // second sentence too, although it stays true.
    EXPECT_EQ(draft.changes,
        (QStringList { u"isOpen"_s, u"notice"_s, u"hasNotice"_s, u"notice"_s, u"hasNotice"_s, u"isOpen"_s, u"notice"_s,
            u"hasNotice"_s }));
}

// The user's Cancel stops the draft's write while it waits to run: the draft stays open with its field and the
// writer's sentence, and no tag was made.
TEST(FormFaultTest, AWriteCancelledMidwayKeepsTheDraftWithTheWritersSentence)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    rig.open(folder);
    Application::Repository& repository = *rig.repository;
    NameDraft draft;
    draft.setIsOpen(true);
    draft.name = u"v3.0"_s;
    // Held before the submit, so that the write is still waiting when the cancel arrives.
    rig.writer->hold();

    Form::Write write
        = [&] { return repository.tags().createAsync({ .name = draft.name, .commit = folder.head() }, std::nullopt); };
    // Has three states: empty before the coroutine starts, engaged but blank while the submit
    // runs, and holding a value or a failure once it has ended.
    std::optional<Settled<std::optional<Domain::GitWriteResult>>> settled;
    // Takes what it needs as parameters, not captures: the closure dies at the end of this
    // statement while the coroutine is still suspended. The references stay valid because the
    // test's own locals outlive the wait below.
    QCoro::Task<> submitting = [](NameDraft& draft, Form::Write write, auto& settled) -> QCoro::Task<> {
        settled.emplace();
        try {
            settled->value.emplace(co_await draft.submitAsync(std::move(write), tagFallback));
        } catch (...) {
            settled->failure = std::current_exception();
        }
    }(draft, write, settled);
    ASSERT_TRUE(runUntil([&] { return rig.writer->entered == 1; }));
    // Cancelling comes before the release; the other way round the write could run and make the
    // tag.
    repository.cancelRegistry().cancelAll();
    rig.writer->release();
    ASSERT_TRUE(runUntil([&] { return settled && (settled->value || settled->failure); }));

    // The outer value says the submit ended without an exception, the inner one that the write
    // gave a result.
    ASSERT_TRUE(settled->value && settled->value->has_value());
    EXPECT_EQ((*settled->value)->outcome, Domain::GitWriteOutcome::Cancelled);
    EXPECT_TRUE(draft.isOpen());
    EXPECT_EQ(draft.name, u"v3.0"_s);
    EXPECT_EQ(draft.notice(), u"Operation canceled. The original index is unchanged."_s);
    EXPECT_EQ(tagsOf(folder), (QStringList { u"v1.0"_s, u"v2.0"_s }));
    EXPECT_EQ(folder.git({ "fsck", "--no-progress" }).exitCode, 0);
}

} // namespace
} // namespace Orvo::Tests
