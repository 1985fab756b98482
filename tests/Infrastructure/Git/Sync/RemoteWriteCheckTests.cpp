/*
 * Sets up real git repositories and checks what happens around a push or remote write: the check
 * before the write, the tracking ref afterwards, and the prerequisites that can stop a push. The
 * tests share one order. They build a remote and a local clone of it, take the snapshot or
 * configuration the write is planned on, bring about the state under test, then run the operation
 * and read the repositories again. Expected messages are compared as whole strings, so a change of
 * wording in the production code shows up here. Most scenarios are rows of a table, and an empty
 * refusal in a row means the operation has to go through.
 */
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"

#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/PushPrerequisites.h"
#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Infrastructure/Git/Sync/RemoteTracking.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/SnapshotReads.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

struct CheckCase {
    const char* name;
    // Runs between the snapshot and the check, so it plays the part of someone changing the
    // repository after the user looked at it.
    std::function<void(const PushRemote&)> afterLooking;
    // Empty: the check lets the edit go ahead.
    QString refusal;
};

// googletest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CheckCase& checkCase, std::ostream* out)
{
    *out << checkCase.name;
}

const CheckCase checkCases[] = {
    { "UnchangedGoesAhead", [](const PushRemote&) {}, {} },
    { "RemovedRemote",
        [](const PushRemote& remote) {
            // The refusal expected here is the very sentence the test hands to prepare as its
            // fourth argument, so the wording for a missing remote is the caller's.
            remote.local.git({ u"remote"_s, u"remove"_s, u"origin"_s });
        },
        u"The remote is gone."_s },
    { "MovedBranch", [](const PushRemote& remote) { remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s); },
        u"The repository changed or has an unsupported state. Refresh and review before deleting the remote "
        u"branch."_s },
    { "MirrorRemote",
        [](const PushRemote& remote) {
            // Only a configuration value changes; no commit or ref moves. The refusal must
            // therefore name the mirror setting and not report a changed repository.
            remote.local.git({ u"config"_s, u"remote.origin.mirror"_s, u"true"_s });
        },
        u"Mirror remotes cannot be synchronized in Orvo."_s },
};

class RemoteWriteCheckTest : public testing::TestWithParam<CheckCase> { };

TEST_P(RemoteWriteCheckTest, RefusesOrGivesTheConfiguration)
{
    const CheckCase& checkCase = GetParam();
    const PushRemote remote;
    // Has to come before afterLooking. Taken later, the snapshot would already contain the new
    // commit of MovedBranch and there would be no difference left to find.
    const auto expected = plannedOn(remote.local);
    checkCase.afterLooking(remote);
    const Infrastructure::RemoteWriteCheck check(
        std::make_shared<Infrastructure::RepositorySnapshotReader>(processRunner()),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurationReader()), nullptr);

    // The action text ends up inside a message: "deleting the remote branch" closes the refusal
    // expected for MovedBranch, after "Refresh and review before".
    const auto prepared
        = check.prepare(*expected, u"origin"_s, u"deleting the remote branch"_s, u"The remote is gone."_s, {});
    // Exactly one of the two may be set: both set or both empty makes the values equal and fails.
    // It is an ASSERT because the branches below dereference whichever one is expected.
    ASSERT_NE(prepared.refusal.has_value(), prepared.configuration.has_value());
    if (checkCase.refusal.isEmpty()) {
        ASSERT_TRUE(prepared.configuration);
        EXPECT_EQ(*prepared.configuration, readRemote(remote.local));
    } else {
        ASSERT_TRUE(prepared.refusal);
        EXPECT_EQ(prepared.refusal->outcome, GitWriteOutcome::Rejected);
        EXPECT_EQ(prepared.refusal->message, checkCase.refusal);
        // Qt treats a null and an empty QString as equal, so this accepts either.
        EXPECT_EQ(prepared.refusal->details, QString());
    }
}

// The row's name becomes the last part of the test name, so it must be unique within the table and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Checks, RemoteWriteCheckTest, testing::ValuesIn(checkCases),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

Infrastructure::PresetGitRunner trackingRunner()
{
    return Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff());
}

// One ref is carried through a sequence in which each step relies on the value left by the one
// before: first, then second, then gone. The second and third commits are never pushed, so any
// movement of the ref comes from the calls under test.
TEST(RemoteTrackingTest, RecordsOnlyWhatTheFetchAddressWouldShowAndNeverOverAMovedRef)
{
    const PushRemote remote;
    const QString first = remote.local.head();
    const QString second = remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
    const QString third = remote.local.commitFile(u"c.txt"_s, "c\n", u"third"_s);
    const auto configuration = readRemote(remote.local);
    const QString ref = u"refs/remotes/origin/main"_s;

    // The arrived id comes before the old id: the ref is expected at first and is moved to second.
    Infrastructure::RemoteTracking::recordArrival(
        trackingRunner(), remote.local.root(), remote.local.gitDir(), configuration, ref, second, first, {});
    EXPECT_EQ(remote.tracking(), second);
    // The old id no longer matches: the ref that moved meanwhile stays.
    Infrastructure::RemoteTracking::recordArrival(
        trackingRunner(), remote.local.root(), remote.local.gitDir(), configuration, ref, third, first, {});
    EXPECT_EQ(remote.tracking(), second);

    auto elsewhere = configuration;
    // The push address now differs from the address fetches read, so a push there says nothing
    // about what origin/main would show.
    elsewhere.effectivePush = remote.bare.root() + u"-elsewhere"_s;
    // The old id is the ref's true current value this time, which leaves the differing address as
    // the only reason not to write.
    Infrastructure::RemoteTracking::recordArrival(
        trackingRunner(), remote.local.root(), remote.local.gitDir(), elsewhere, ref, third, second, {});
    Infrastructure::RemoteTracking::recordDeletion(trackingRunner(), remote.local.root(), elsewhere, ref, {});
    // Covers both calls above: a recorded arrival would leave third here, a recorded deletion an
    // empty string.
    EXPECT_EQ(remote.tracking(), second);

    // The same deletion with the unaltered configuration does take effect, which shows that the
    // address held back the earlier one.
    Infrastructure::RemoteTracking::recordDeletion(trackingRunner(), remote.local.root(), configuration, ref, {});
    EXPECT_EQ(remote.tracking(), QString());
}

struct RecordedCase {
    const char* name;
    // Leaves the tracking ref as the arrival finds it; given the commit that arrived.
    std::function<void(const PushRemote&, const QString&)> setup;
    // The arrival runs update-ref; otherwise no git runs at all.
    bool runsGit;
};

void PrintTo(const RecordedCase& recordedCase, std::ostream* out)
{
    *out << recordedCase.name;
}

const RecordedCase recordedCases[] = {
    // git's own push to the named remote moved the tracking ref.
    { "MovedByGitsPush",
        [](const PushRemote& remote, const QString&) {
            remote.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
        },
        false },
    { "StillAtTheOldCommit", [](const PushRemote&, const QString&) {}, true },
    // The arrived commit is only in packed-refs, the loose file says nothing.
    { "PackedOnly",
        [](const PushRemote& remote, const QString& arrived) {
            remote.local.git({ u"update-ref"_s, u"refs/remotes/origin/main"_s, arrived });
            // Without --all, git packs only tags and refs that were packed before; with it the
            // tracking ref moves into packed-refs and its loose file is pruned.
            remote.local.git({ u"pack-refs"_s, u"--all"_s });
        },
        true },
    // A symbolic ref's file names another ref, never an id.
    { "SymbolicRef",
        [](const PushRemote& remote, const QString& arrived) {
            // The target is created first, so that origin/main already resolves to the arrived
            // commit once it becomes symbolic.
            remote.local.git({ u"update-ref"_s, u"refs/remotes/origin/other"_s, arrived });
            remote.local.git({ u"symbolic-ref"_s, u"refs/remotes/origin/main"_s, u"refs/remotes/origin/other"_s });
        },
        true },
};

class RecordedArrivalTest : public testing::TestWithParam<RecordedCase> { };

// An arrival the tracking ref's own file already holds needs no git; in any other state update-ref is run, and the
// ref ends at the arrived commit.
TEST_P(RecordedArrivalTest, RunsGitOnlyWhenTheRefsOwnFileDoesNotHoldTheArrival)
{
    const PushRemote remote;
    const QString first = remote.local.head();
    const QString arrived = remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
    const auto configuration = readRemote(remote.local);
    GetParam().setup(remote, arrived);
    // Created after the setup, so the git commands of the setup are not among the counted runs.
    const LoggingGit logging;
    const Infrastructure::PresetGitRunner runner(
        processRunner(logging.executable()), Infrastructure::LocalGitPreset::fsmonitorOff());

    Infrastructure::RemoteTracking::recordArrival(runner, remote.local.root(), remote.local.gitDir(), configuration,
        u"refs/remotes/origin/main"_s, arrived, first, {});

    const QStringList runs = logging.takeRuns();
    EXPECT_EQ(runs.size(), GetParam().runsGit ? 1 : 0) << runs.join(u'\n').toStdString();
    // Holds for both expected counts: with one run that run must be an update-ref, with none it
    // compares 0 to 0.
    EXPECT_EQ(runs.filter(u"update-ref"_s).size(), runs.size());
    EXPECT_EQ(remote.tracking(), arrived);
}

INSTANTIATE_TEST_SUITE_P(States, RecordedArrivalTest, testing::ValuesIn(recordedCases),
    [](const testing::TestParamInfo<RecordedCase>& info) { return std::string(info.param.name); });

struct PrerequisiteCase {
    const char* name;
    QStringList unpushedSubmodules;
    // Empty stands for an upload that succeeded; a value is the failed git run whose error output
    // should reach the user.
    std::optional<Infrastructure::GitResult> lfsFailure;
    QString refusal;
    QString details;
};

void PrintTo(const PrerequisiteCase& prerequisiteCase, std::ostream* out)
{
    *out << prerequisiteCase.name;
}

const PrerequisiteCase prerequisiteCases[] = {
    { "UnpushedSubmodule", { u"sub"_s }, std::nullopt,
        u"Push submodule sub first. This branch records a commit of it that none of its remotes has, so others could "
        u"not fetch that commit."_s,
        {} },
    { "LfsUploadFailed", {}, Infrastructure::GitResult { .exitCode = 2, .standardError = "batch request failed\n" },
        u"Git LFS could not upload the content of the pushed files, so nothing was pushed. Git LFS's details are "
        u"below."_s,
        u"batch request failed"_s },
    { "NothingMissing", {}, std::nullopt, {}, {} },
};

class PushPrerequisiteTest : public testing::TestWithParam<PrerequisiteCase> { };

// The submodule finder and the LFS upload are given as stand-ins that answer as the real ones would.
TEST_P(PushPrerequisiteTest, RefusalIsThePushResultAndNothingIsSent)
{
    const PrerequisiteCase& prerequisiteCase = GetParam();
    const PushRemote remote;
    // Puts the local branch one commit ahead, so a push that goes through visibly moves the
    // remote's tip.
    remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
    const QString remoteBefore = remote.remoteTip();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    QStringList asked;
    const auto prerequisites = std::make_shared<const Infrastructure::PushPrerequisites>(
        [&](const QString& root, const QString& head, const QString& remoteName, const Domain::CancellationToken&) {
            asked << root << head << remoteName;
            return prerequisiteCase.unpushedSubmodules;
        },
        [&](const QString&, const Infrastructure::RemoteConfiguration&, const QString&,
            Infrastructure::IGitProgressSink*,
            const Domain::CancellationToken&) { return prerequisiteCase.lfsFailure; });

    const auto result = pushOperation(pushTransport(), prerequisites)
                            .push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});
    // Comparing the whole list also proves the finder was asked exactly once, since a second call
    // would make it six entries. It is asked about the planned head, in every row.
    EXPECT_EQ(asked, QStringList({ remote.local.root(), *snapshot->head, u"origin"_s }));
    if (prerequisiteCase.refusal.isEmpty()) {
        EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
        EXPECT_EQ(remote.remoteTip(), *snapshot->head);
        return;
    }
    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, prerequisiteCase.refusal);
    // The error output ends in a newline, as "batch request failed\n" does, while the table holds
    // the bare text.
    EXPECT_EQ(result.details.trimmed(), prerequisiteCase.details);
    EXPECT_EQ(remote.remoteTip(), remoteBefore);
}

INSTANTIATE_TEST_SUITE_P(Prerequisites, PushPrerequisiteTest, testing::ValuesIn(prerequisiteCases),
    [](const testing::TestParamInfo<PrerequisiteCase>& info) { return std::string(info.param.name); });

// Runs the real submodule finder and LFS transfer against a submodule whose first commit is on its
// remote and whose second exists only in the local checkout.
TEST(PushPrerequisiteTest, SubmoduleCommitNoneOfItsRemotesHasStopsThePush)
{
    const PushRemote remote;
    const TestRepository subRemote = TestRepository::bare();
    const TestRepository subSeed;
    subSeed.commitFile(u"s.txt"_s, "s\n", u"sub first"_s);
    // The bare repository needs a commit on main before it can be added as a submodule with
    // content to check out.
    subSeed.git({ u"push"_s, u"-q"_s, subRemote.root(), u"main"_s });
    // Git refuses to clone submodules over the file transport by default; the setting lifts that
    // for this one command.
    remote.local.git(
        { u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, subRemote.root(), u"sub"_s });
    remote.local.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"add sub"_s });
    writeFile(remote.local.path(u"sub/t.txt"_s), "t\n");
    TestRepository::runGit(remote.local.path(u"sub"_s), { u"add"_s, u"t.txt"_s });
    TestRepository::runGit(remote.local.path(u"sub"_s), { u"commit"_s, u"-q"_s, u"-m"_s, u"sub second"_s });
    // Stages the submodule's new commit id. Without this commit the branch would still record "sub
    // first", which the submodule's remote has, and nothing would stop the push.
    remote.local.git({ u"add"_s, u"sub"_s });
    remote.local.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"move sub"_s });
    const QString remoteBefore = remote.remoteTip();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const Infrastructure::PresetGitRunner runner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff());
    const auto transport = pushTransport();
    const auto prerequisites = std::make_shared<const Infrastructure::PushPrerequisites>(
        std::make_shared<const Infrastructure::UnpushedSubmodules>(runner),
        std::make_shared<const Infrastructure::LfsTransfer>(transport, runner));

    const auto result = pushOperation(transport, prerequisites)
                            .push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});
    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        u"Push submodule sub first. This branch records a commit of it that none of its remotes has, so others could "
        u"not fetch that commit."_s);
    // Neither "add sub" nor "move sub" may have reached the remote.
    EXPECT_EQ(remote.remoteTip(), remoteBefore);
}

} // namespace
} // namespace Orvo::Tests
