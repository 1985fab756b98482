/*
 * Checks that the port gives an awaiter the same answers as the locator's blocking calls, and that
 * the awaiter goes on on the thread it started from. The locator is asked directly first, and its
 * finding serves both as the expected value and as the input of the describe call.
 */
#include "Desktop/Composition/GitInstallationsPort.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Setup/GitLocator.h"
#include "Support/TaskWaiting.h"

#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using Orvo::Desktop::GitInstallationsPort;
using Orvo::Domain::GitFeatures;
using Orvo::Domain::GitFinding;
using Orvo::Infrastructure::GitExecutable;
using Orvo::Infrastructure::GitLocator;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::Settled;

TEST(GitInstallationsPortTest, AwaiterGetsWhatTheLocatorAnswersOnItsOwnThread)
{
    // The test needs a git on the search path and stops here without one.
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    ASSERT_FALSE(git.isEmpty());
    const auto locator = std::make_shared<const GitLocator>(std::make_shared<GitExecutable>());
    GitInstallationsPort port(locator);

    const GitFinding finding = locator->find(git, {});
    // The found git is dereferenced below, so a finding that does not run has to end the test
    // here.
    ASSERT_TRUE(finding.runs());
    const Settled<GitFinding> found = awaitOnThisThread(port.findAsync(git, {}));
    const Settled<std::optional<GitFeatures>> described = awaitOnThisThread(port.describeAsync(*finding.git, {}));

    EXPECT_EQ(found.value, finding);
    EXPECT_EQ(found.resumedOn, QThread::currentThread());
    EXPECT_EQ(described.value, locator->describe(*finding.git, {}));
    EXPECT_EQ(described.resumedOn, QThread::currentThread());
}
