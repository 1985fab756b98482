// The state of one publish on its own: the names it starts from, the account it ties to the remote, and the
// sentences that say what publishing changed before a cancellation or a later refusal.

#include "Infrastructure/Git/Sync/PublishRun.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::PublishKind;
using Infrastructure::PublishRun;

Domain::PublishOperation creating()
{
    return Domain::PublishOperation { .kind = PublishKind::CreateRepository,
        .remoteName = u"  origin "_s,
        .branch = u"main"_s,
        .push = true,
        .accountId = u"acc-1"_s,
        .repositoryName = u"tool"_s };
}

TEST(PublishRunTest, StartsFromTheTrimmedNamesAndTheBranchWhenNoRemoteBranchIsNamed)
{
    const Domain::WriteRequestBase common;
    Domain::PublishOperation record = creating();
    record.remoteUrl = u" https://example.com/team/tool.git "_s;
    const PublishRun run = PublishRun::of(record, common);
    EXPECT_EQ(run.remoteName, u"origin"_s);
    EXPECT_EQ(run.remoteBranch, u"main"_s);
    EXPECT_EQ(run.remoteUrl, u"https://example.com/team/tool.git"_s);
    EXPECT_EQ(run.upstream(), u"origin/main"_s);
    EXPECT_EQ(run.mergeRef(), u"refs/heads/main"_s);

    record.remoteBranch = u" release "_s;
    EXPECT_EQ(PublishRun::of(record, common).upstream(), u"origin/release"_s);
}

TEST(PublishRunTest, TiesTheChosenAccountButNotTheExternalChoiceNorAnExistingRemoteWithoutARepository)
{
    const Domain::WriteRequestBase common;
    Domain::PublishOperation record = creating();
    EXPECT_EQ(PublishRun::of(record, common).accountId(), u"acc-1"_s);
    record.kind = PublishKind::AddRemote;
    EXPECT_EQ(PublishRun::of(record, common).accountId(), u"acc-1"_s);
    record.accountId = u"external"_s;
    EXPECT_EQ(PublishRun::of(record, common).accountId(), std::nullopt);
    record.kind = PublishKind::ExistingRemote;
    record.accountId = u"acc-1"_s;
    record.repositoryName.reset();
    EXPECT_EQ(PublishRun::of(record, common).accountId(), std::nullopt);
}

// What was changed before the publish stopped, and the sentences said then.
struct ChangeCase {
    const char* name;
    bool created;
    bool added;
    bool recorded;
    QString changed;
    QString canceled;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PublishRunChanges : public ::testing::TestWithParam<ChangeCase> { };

TEST_P(PublishRunChanges, SayWhatWasChangedFirst)
{
    const ChangeCase& c = GetParam();
    const Domain::WriteRequestBase common;
    Domain::PublishOperation record = creating();
    record.remoteUrl = u"https://user:secret@example.com/team/tool.git"_s;
    PublishRun run = PublishRun::of(record, common);
    if (c.created)
        run.createdName = u"team/tool"_s;
    run.remoteWasAdded = c.added;
    run.upstreamRecorded = c.recorded;

    EXPECT_EQ(run.changed(), c.changed);
    EXPECT_EQ(run.prefix(), c.changed.isEmpty() ? QString() : c.changed + u' ');
    EXPECT_EQ(run.canceled(), c.canceled);
    const Domain::GitWriteResult refused = run.rejected(u"Refused."_s, u"why"_s);
    EXPECT_EQ(refused.outcome, Domain::GitWriteOutcome::Rejected);
    EXPECT_EQ(refused.message, run.prefix() + u"Refused."_s);
}

INSTANTIATE_TEST_SUITE_P(Stops, PublishRunChanges,
    ::testing::Values(
        ChangeCase { "Nothing", false, false, false, u""_s, u"Publishing canceled. Nothing was changed."_s },
        ChangeCase { "RemoteAdded", false, true, false, u"Remote origin was added."_s,
            u"Remote origin was added. Publishing was canceled before the push. Use Push to send your commits."_s },
        ChangeCase { "CreatedOnly", true, false, false, u"team/tool was created on the provider."_s,
            u"team/tool was created on the provider. Publishing was canceled before the remote was added. Add "
            u"https://example.com/team/tool.git as origin in Remotes, then push."_s },
        ChangeCase { "CreatedAndAdded", true, true, false, u"team/tool was created and added as origin."_s,
            u"team/tool was created and added as origin. Publishing was canceled before the push. Use Push to send "
            u"your commits."_s },
        ChangeCase { "AllButThePush", true, true, true,
            u"team/tool was created and added as origin. main now tracks origin/main."_s,
            u"team/tool was created and added as origin. main now tracks origin/main. Publishing was canceled "
            u"before the push. Use Push to send your commits."_s }),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
