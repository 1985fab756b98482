/*
 * Commits a staged change through the writer port on a real repository. The request carries a
 * snapshot taken by the blocking reader, the router behind the port runs the write, and the test
 * checks the returned message, the thread it resumed on and the commit that git itself reports.
 */
#include "Desktop/Composition/GitWriterPort.h"

#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Desktop::GitWriterPort;
using Orvo::Infrastructure::CliRepositoryReader;
using Orvo::Infrastructure::GitWriteRouter;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

TEST(GitWriterPortTest, ACommitRunsAwayFromTheCallerAndResumesOnItsThread)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    // The snapshot is read after staging, so that the state the request expects is the state the
    // commit finds. Read any earlier, it would describe a repository without the staged change.
    const auto expected
        = std::make_shared<const RepositorySnapshot>(CliRepositoryReader(processRunner()).read(repository.root(), {}));
    GitWriterPort port(std::make_shared<const GitWriteRouter>(processRunner()));

    const auto settled = awaitOnThisThread(port.executeAsync(
        CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Change") }, {}));

    ASSERT_TRUE(settled.value);
    EXPECT_EQ(settled.value->message, CommitOutcomeText::created());
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
    // Asks git directly, so the check does not rest on the message returned by the port.
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%s" }).text(), "Change");
}

} // namespace
