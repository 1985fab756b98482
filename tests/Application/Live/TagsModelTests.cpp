// The tag list following the repository's tag references, and creating, pushing and deleting tags through the real
// writer, with a real bare remote.

#include "Application/Live/Repository.h"
#include "Application/Live/TagsModel.h"
#include "Domain/Tags/TagInfo.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"
#include "Support/LoaderReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::TagsModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using namespace Qt::StringLiterals;

// Keeps the order of the list, so comparing the result with a QStringList checks order as well as
// content.
QStringList tagNames(const QList<Domain::TagInfo>& tags)
{
    QStringList names;
    for (const Domain::TagInfo& tag : tags)
        names.append(tag.name);
    return names;
}

// Asks git itself and bypasses the model, so a test can tell what a repository really holds from
// what the model believes.
QStringList tagsIn(const TestRepository& repository)
{
    const QString listed = repository.git({ u"tag"_s, u"--list"_s }).text();
    // Splitting an empty string gives a list with one empty string, which would not equal the
    // empty list expected of a repository without tags.
    return listed.isEmpty() ? QStringList {} : listed.split(u'\n');
}

// Waits for the list's load to end and requires that it succeeded. A failed ASSERT leaves only
// this function, so the calling test goes on to its own checks.
void settle(TagsModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.tags().currentLoadAsync()).value);
}

TEST(TagsModelTest, ReadsTheListOncePerSetOfTagReferences)
{
    LiveRig rig;
    TestRepository local;
    const QString head = local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    TagsModel& model = rig.repository->tags();
    LoaderReads reads(model.tags());
    EXPECT_EQ(model.tags().failedMessage(), u"Tags could not be read. Refresh and try again."_s);

    // No tags: nothing is read.
    rig.open(local);
    // Without this wait, a count of 0 could also mean that the read had not happened yet.
    settle(model);
    EXPECT_FALSE(model.hasTags());
    EXPECT_EQ(model.pushRemote(), std::nullopt);
    EXPECT_EQ(reads.count, 0);

    // Creating a tag changes the key: the list is read once.
    const std::optional<GitWriteResult> created
        = valueOf(model.createAsync({ .name = u"v1.0"_s, .commit = head }, std::nullopt));
    // An empty optional means the write never began, which differs from a write that ran and was
    // rejected. The next line dereferences it, hence the ASSERT.
    ASSERT_TRUE(created);
    EXPECT_EQ(created->outcome, GitWriteOutcome::Succeeded) << created->message.toStdString();
    settle(model);
    EXPECT_TRUE(model.hasTags());
    EXPECT_EQ(tagNames(model.tags().value()), QStringList { u"v1.0"_s });
    EXPECT_EQ(reads.count, 1);

    // A new snapshot with the same tags, even after a commit, reads nothing.
    local.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    // The commit was made directly with git, so the model learns of it only through this refresh.
    // HEAD has moved but the tag references have not.
    rig.refresh();
    settle(model);
    EXPECT_EQ(reads.count, 1);

    // Deleting the last tag (on the remote too, but there is none) deletes it locally and clears the list unread.
    const std::optional<GitWriteResult> deleted = valueOf(model.deleteAsync(u"v1.0"_s, true));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->outcome, GitWriteOutcome::Succeeded) << deleted->message.toStdString();
    EXPECT_EQ(tagsIn(local), QStringList {});
    // There is deliberately no settle before these checks: the list must be empty and idle as soon
    // as the deletion has completed.
    EXPECT_FALSE(model.hasTags());
    EXPECT_EQ(model.tags().value(), QList<Domain::TagInfo> {});
    EXPECT_FALSE(model.tags().isBusy());
    EXPECT_EQ(reads.count, 1);
}

// A repository with a tag-less bare remote named origin.
struct Published {
    // The order matters: main exists only after the first commit, and the remote must be known
    // before the push. Naming main in the push sends just that branch, so tags have to be pushed
    // separately.
    Published()
    {
        head = local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
        local.git({ u"push"_s, u"origin"_s, u"main"_s });
    }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
    QString head;
};

// One creation and what it should leave behind. An empty outcome expects no result at all, and
// onRemote left out expects that no tag reached the bare repository.
struct CreateCase {
    std::string name;
    QString tag;
    // The tag already exists locally, so the creation is refused.
    bool taken = false;
    // The repository waits for review, so the writer refuses to start.
    bool needsReview = false;
    std::optional<GitWriteOutcome> outcome;
    QStringList onRemote;
};

// GoogleTest finds this through the parameter's namespace and prints the name on failure instead
// of the raw bytes of the struct.
void PrintTo(const CreateCase& tagCase, std::ostream* out)
{
    *out << tagCase.name;
}

class TagCreation : public testing::TestWithParam<CreateCase> { };

TEST_P(TagCreation, PushesOnlyATagThatWasCreated)
{
    const CreateCase& tagCase = GetParam();
    LiveRig rig;
    Published repositories;
    if (tagCase.taken)
        repositories.local.git({ u"tag"_s, tagCase.tag.trimmed() });
    rig.open(repositories.local);
    TagsModel& model = rig.repository->tags();
    ASSERT_EQ(model.pushRemote(), u"origin"_s);
    rig.repository->setNeedsReview(tagCase.needsReview);

    const std::optional<GitWriteResult> result
        = valueOf(model.createAsync({ .name = tagCase.tag, .commit = repositories.head }, model.pushRemote()));

    // Once both sides agree on whether there is a value, a present result guarantees that the
    // expected outcome can be dereferenced below.
    ASSERT_EQ(result.has_value(), tagCase.outcome.has_value());
    if (result) {
        EXPECT_EQ(result->outcome, *tagCase.outcome) << result->message.toStdString();
    }
    EXPECT_EQ(tagsIn(repositories.bare), tagCase.onRemote);
    // Counts how often the writer was entered: 2 for a creation followed by its push, 1 for a
    // creation that was rejected, so no push followed, and 0 when the review state stopped it
    // beforehand.
    EXPECT_EQ(rig.writer->entered, tagCase.onRemote.isEmpty() ? (tagCase.needsReview ? 0 : 1) : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagCreation,
    testing::Values(CreateCase { .name = "created and pushed under its trimmed name",
                        .tag = u" v1.0 "_s,
                        .outcome = GitWriteOutcome::Succeeded,
                        .onRemote = { u"v1.0"_s } },
        CreateCase { .name = "a taken name is refused and not pushed",
            .tag = u"v1.0"_s,
            .taken = true,
            .outcome = GitWriteOutcome::Rejected },
        CreateCase { .name = "a write refused before it starts pushes nothing",
            .tag = u"v1.0"_s,
            .needsReview = true,
            .outcome = std::nullopt }),
    CaseName());

// The defaults describe a successful deletion that leaves the tag nowhere, so a case states only
// where it differs.
struct DeleteCase {
    std::string name;
    bool onRemote = false;
    // origin points at a folder that is no repository, so the remote deletion fails.
    bool remoteGone = false;
    GitWriteOutcome outcome = GitWriteOutcome::Succeeded;
    QStringList leftLocally;
    QStringList leftOnRemote;
};

void PrintTo(const DeleteCase& deleteCase, std::ostream* out)
{
    *out << deleteCase.name;
}

class TagDeletion : public testing::TestWithParam<DeleteCase> { };

TEST_P(TagDeletion, DeletesOnTheRemoteFirstAndKeepsTheLocalTagWhenThatFails)
{
    const DeleteCase& deleteCase = GetParam();
    LiveRig rig;
    Published repositories;
    repositories.local.git({ u"tag"_s, u"v1.0"_s });
    repositories.local.git({ u"push"_s, u"origin"_s, u"v1.0"_s });
    // The address changes only after the tag has reached the bare repository, which stays intact
    // and can still be inspected: the failing case expects v1.0 there as well as locally.
    if (deleteCase.remoteGone)
        repositories.local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, repositories.bare.root() + u"/missing"_s });
    rig.open(repositories.local);
    TagsModel& model = rig.repository->tags();
    settle(model);
    ASSERT_EQ(tagNames(model.tags().value()), QStringList { u"v1.0"_s });

    const std::optional<GitWriteResult> result = valueOf(model.deleteAsync(u"v1.0"_s, deleteCase.onRemote));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, deleteCase.outcome) << result->message.toStdString();
    EXPECT_EQ(tagsIn(repositories.local), deleteCase.leftLocally);
    EXPECT_EQ(tagsIn(repositories.bare), deleteCase.leftOnRemote);
    // The model has to agree with git after either result: an empty list once the tag is gone, or
    // still v1.0 when the remote deletion failed.
    settle(model);
    EXPECT_EQ(tagNames(model.tags().value()), deleteCase.leftLocally);
}

// The first case leaves v1.0 on the remote because onRemote stays false, so only the local tag is
// deleted.
INSTANTIATE_TEST_SUITE_P(Cases, TagDeletion,
    testing::Values(DeleteCase { .name = "locally only", .leftOnRemote = { u"v1.0"_s } },
        DeleteCase { .name = "on the remote too", .onRemote = true },
        DeleteCase { .name = "a failed remote deletion keeps the local tag",
            .onRemote = true,
            .remoteGone = true,
            .outcome = GitWriteOutcome::Rejected,
            .leftLocally = { u"v1.0"_s },
            .leftOnRemote = { u"v1.0"_s } }),
    CaseName());

TEST(TagsModelTest, PushesToThePushRemoteOnlyWhenThereIsOne)
{
    LiveRig rig;
    Published repositories;
    repositories.local.git({ u"tag"_s, u"v1.0"_s });
    rig.open(repositories.local);
    TagsModel& model = rig.repository->tags();

    const std::optional<GitWriteResult> pushed = valueOf(model.pushAsync(u"v1.0"_s));
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->outcome, GitWriteOutcome::Succeeded) << pushed->message.toStdString();
    EXPECT_EQ(tagsIn(repositories.bare), QStringList { u"v1.0"_s });

    // Without remotes there is no push remote: nothing is written.
    repositories.local.git({ u"remote"_s, u"remove"_s, u"origin"_s });
    // The remote was removed behind the model's back, so pushRemote is checked only after a new
    // snapshot.
    rig.refresh();
    EXPECT_EQ(model.pushRemote(), std::nullopt);
    // The earlier push has already raised the count, so it is compared with its value just before
    // the call. The tag still exists locally, which leaves the missing remote as the reason
    // nothing is pushed.
    const int entered = rig.writer->entered;
    EXPECT_FALSE(valueOf(model.pushAsync(u"v1.0"_s)).has_value());
    EXPECT_EQ(rig.writer->entered, entered);
}

} // namespace
} // namespace Orvo::Tests
