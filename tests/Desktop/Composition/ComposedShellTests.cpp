/*
 * Composes the whole shell over a temporary data folder with secrets in memory, and checks which
 * repository and feature set it shows at the start and after each open. The rig builds the
 * services first and the shell on top of them, then takes them down in reverse. Opening goes
 * through the workbench's session, and the tests compare what the shell reports with what the
 * composition holds. Tasks are awaited on the test's thread, with failures rethrown there.
 */
#include "Desktop/Composition/ShellFactory.h"
#include "Desktop/Composition/ShellServices.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

namespace Orvo::Tests {
namespace {

// Rethrows the task's failure, so a load or dispose that fails cannot pass unnoticed.
void settle(QCoro::Task<> task)
{
    const Settled<void> settled = awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
}

struct ComposedShellRig {
    ComposedShellRig()
        : services(Desktop::ShellServices::create(
            Desktop::ShellSettings { .applicationData = data.path(), .memorySecrets = true }))
        , composed(Desktop::ShellFactory::create(services, {}))
    {
    }
    // The order is needed: the shell is disposed while its objects still exist, the composition is
    // destroyed while the services it was created from are alive, and the services are closed
    // last.
    ~ComposedShellRig()
    {
        settle(composed->shell().disposeAsync());
        composed.reset();
        services.close();
    }
    void open(const QString& folder) { settle(composed->workbench().session().loadAsync(folder, false)); }

    // The folder is declared first because the services are created with its path, and the
    // composition comes last because it is created from the services.
    QTemporaryDir data;
    Desktop::ShellServices services;
    std::unique_ptr<Desktop::ComposedShell> composed;
};

TEST(ComposedShell, TheFirstRootHasNoRepositoryAndTheShellStartsWithItsSet)
{
    ComposedShellRig rig;
    const ViewModels::WorkspaceFeatures& first = rig.composed->workspace();
    ASSERT_NE(first.repository, nullptr);
    EXPECT_FALSE(first.repository->hasRepository());
    EXPECT_EQ(rig.composed->shell().workspace(), first);
    // Compares addresses: the shell must point at the session's current repository itself, not at
    // an equal one.
    EXPECT_EQ(rig.composed->shell().repository(), &rig.composed->workbench().session().current());
}

TEST(ComposedShell, OpeningAnotherRepositoryDetachesTheFirstSetBeforeTheSecondIsShown)
{
    TestRepository a;
    a.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("A"));
    TestRepository b;
    b.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("B"));
    ComposedShellRig rig;

    rig.open(a.root());
    // A QPointer turns null when its object is deleted. The old scope may therefore be gone or
    // merely detached after the second open, and the check there accepts both.
    QPointer<ViewModels::WorkspaceScope> first = rig.composed->workspace().detach.scope();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isDetached());
    ASSERT_NE(rig.composed->shell().repository()->snapshot(), nullptr);
    EXPECT_EQ(rig.composed->shell().repository()->snapshot()->root, a.root());

    rig.open(b.root());
    EXPECT_TRUE(!first || first->isDetached());
    const ViewModels::WorkspaceFeatures& second = rig.composed->workspace();
    EXPECT_FALSE(second.detach.scope()->isDetached());
    EXPECT_EQ(rig.composed->shell().workspace(), second);
    ASSERT_NE(rig.composed->shell().repository()->snapshot(), nullptr);
    EXPECT_EQ(rig.composed->shell().repository()->snapshot()->root, b.root());
    EXPECT_EQ(rig.composed->navigator().section(), Domain::WorkspaceSection::FileStatus);
}

} // namespace
} // namespace Orvo::Tests
