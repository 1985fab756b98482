// The git in use, found on a machine made of temporary folders: the real locator searches a PATH folder and an
// install folder, runs what it finds, and the choice is remembered in a real git.json.

#include "Application/Setup/GitSettingsModel.h"
#include "Application/Setup/GitSetup.h"
#include "Desktop/Composition/GitChoiceStorePort.h"
#include "Desktop/Composition/GitInstallationsPort.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Setup/GitLocator.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/CaseNames.h"
#include "Support/GitMachine.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::GitSettingsModel;
using Application::GitSetup;
using Domain::GitFinding;
using Domain::GitOrigin;
using Domain::GitProblem;
using namespace Qt::StringLiterals;

using Machine = GitMachine;

// Keeps the start check's answer once it comes.
QCoro::Task<> noteStart(QCoro::Task<bool> start, std::optional<bool>& answer)
{
    answer = co_await std::move(start);
}

template <typename T> T awaited(QCoro::Task<T> task)
{
    Settled<T> settled = awaitOnThisThread(std::move(task));
    EXPECT_EQ(failureText(settled.failure), "none");
    return settled.value.value_or(T {});
}

void awaitDone(QCoro::Task<> task)
{
    EXPECT_EQ(failureText(awaitCompletion(std::move(task)).failure), "none");
}

// How the user ends up with a usable git after the start check found none.
struct RemedyCase {
    std::string name;
    // True: git is installed on the PATH and the window activated; false: the user chooses a working git.
    bool installed = false;
    GitOrigin origin = GitOrigin::Path;
};

void PrintTo(const RemedyCase& remedy, std::ostream* out)
{
    *out << remedy.name;
}

class StartCheck : public testing::TestWithParam<RemedyCase> { };

TEST_P(StartCheck, WaitsWithoutGitUntilAUsableOneIsInstalledOrChosen)
{
    const RemedyCase& remedy = GetParam();
    const Machine machine;
    GitSetup setup(machine.installations(), machine.choices());
    GitSettingsModel page(setup);
    EXPECT_EQ(setup.finding(), GitFinding { .problem = GitProblem::None });

    std::optional<bool> started;
    QCoro::Task<> start = noteStart(setup.startAsync({}), started);
    // A check queued behind the start's own: once it ends, the start check has looked too.
    awaitDone(setup.checkAsync({}));
    EXPECT_EQ(setup.finding(), GitFinding { .problem = GitProblem::Missing });
    EXPECT_EQ(page.message(),
        u"No Git was found on this computer. Install Git 2.43 or newer, or choose the git you "
        "already have."_s);
    // Activation looks again and still finds nothing.
    awaitDone(setup.activatedAsync());
    EXPECT_FALSE(started.has_value());
    EXPECT_FALSE(setup.isReady());

    if (remedy.installed) {
        machine.installGit(u"path"_s);
        awaitDone(setup.activatedAsync());
    } else {
        machine.installGit(u"chosen"_s);
        awaitDone(page.chooseAsync(machine.gitIn(u"chosen"_s)));
        EXPECT_EQ(page.message(), QString());
    }
    awaitDone(std::move(start));
    EXPECT_EQ(started, std::optional(true));
    EXPECT_EQ(setup.finding().problem, GitProblem::None);
    EXPECT_EQ(setup.finding().git->origin, remedy.origin);
    EXPECT_EQ(page.facts().value(2),
        (Domain::DetailFact {
            .label = u"Found"_s, .value = remedy.installed ? u"In a folder of the PATH"_s : u"Chosen by you"_s }));
    EXPECT_EQ(page.isChosen(), !remedy.installed);
    EXPECT_EQ(machine.remembered(),
        remedy.installed ? std::optional<QString>() : std::optional<QString>(machine.gitIn(u"chosen"_s)));
    // Once a git works, activation leaves it alone and a later start is ready at once.
    awaitDone(setup.activatedAsync());
    EXPECT_TRUE(awaited(setup.startAsync({})));
}

INSTANTIATE_TEST_SUITE_P(GitSetupTest, StartCheck,
    testing::Values(RemedyCase { .name = "GitInstalledOnThePathThenWindowActivated", .installed = true },
        RemedyCase { .name = "WorkingGitChosen", .installed = false, .origin = GitOrigin::Chosen }),
    CaseName());

TEST(GitSetupTest, AStartCheckCancelledWhileItWaitsGivesFalse)
{
    const Machine machine;
    GitSetup setup(machine.installations(), nullptr);
    const Domain::CancellationSource cancel;
    std::optional<bool> started;
    QCoro::Task<> start = noteStart(setup.startAsync(cancel.token()), started);
    awaitDone(setup.checkAsync({}));
    EXPECT_FALSE(started.has_value());

    cancel.cancel();
    awaitDone(std::move(start));
    EXPECT_EQ(started, std::optional(false));
    EXPECT_FALSE(setup.isReady());
}

// A git chosen earlier, and what the machine holds when the application looks again.
struct RememberedCase {
    std::string name;
    bool chosenStillThere = false;
    bool gitOnThePath = false;
    GitProblem problem = GitProblem::None;
    // Where the git in use lies; none without one.
    std::optional<QString> inUse;
    // Whether git.json still names the chosen git.
    bool stillRemembered = false;
};

void PrintTo(const RememberedCase& remembered, std::ostream* out)
{
    *out << remembered.name;
}

class RememberedGit : public testing::TestWithParam<RememberedCase> { };

TEST_P(RememberedGit, IsKeptWhileItWorksAndDroppedOnlyForAnotherThatDoes)
{
    const RememberedCase& remembered = GetParam();
    const Machine machine;
    machine.installGit(u"chosen"_s);
    machine.remember(machine.gitIn(u"chosen"_s));
    if (!remembered.chosenStillThere)
        machine.uninstall(u"chosen"_s);
    if (remembered.gitOnThePath)
        machine.installGit(u"path"_s);
    GitSetup setup(machine.installations(), machine.choices());

    awaitDone(setup.checkAsync({}));
    EXPECT_EQ(setup.finding().problem, remembered.problem);
    const auto running = setup.finding().running();
    EXPECT_EQ(running ? std::optional(running->path) : std::nullopt,
        remembered.inUse ? std::optional(machine.folder(*remembered.inUse) + u"/git"_s) : std::nullopt);
    EXPECT_EQ(machine.remembered(),
        remembered.stillRemembered ? std::optional(machine.gitIn(u"chosen"_s)) : std::optional<QString>());
}

INSTANTIATE_TEST_SUITE_P(GitSetupTest, RememberedGit,
    testing::Values(RememberedCase { .name = "StillWorking",
                        .chosenStillThere = true,
                        .gitOnThePath = true,
                        .inUse = u"chosen"_s,
                        .stillRemembered = true },
        RememberedCase { .name = "UninstalledWhileAGitOnThePathWorks",
            .gitOnThePath = true,
            .inUse = u"path"_s,
            .stillRemembered = false },
        RememberedCase { .name = "UninstalledWithNoOtherGit", .problem = GitProblem::NotGit, .stillRemembered = true }),
    CaseName());

// What the Git page does while a chosen git is in use and another lies on the PATH, or nothing else does.
struct PageCase {
    std::string name;
    bool gitOnThePath = false;
    // Chooses this file of the machine, or forgets the choice when empty.
    QString choose;
    bool impostor = false;
    QString message;
    // Where the git in use lies afterwards, and whether it was chosen.
    QString inUse;
    bool stillRemembered = false;
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.name;
}

class GitPage : public testing::TestWithParam<PageCase> { };

TEST_P(GitPage, ChoosesOrForgetsWithoutGivingUpAGitThatWorks)
{
    const PageCase& pageCase = GetParam();
    const Machine machine;
    machine.installGit(u"chosen"_s);
    machine.remember(machine.gitIn(u"chosen"_s));
    if (pageCase.gitOnThePath)
        machine.installGit(u"path"_s);
    if (pageCase.impostor)
        machine.installImpostor(u"install"_s);
    GitSetup setup(machine.installations(), machine.choices());
    ASSERT_TRUE(awaited(setup.startAsync({})));
    GitSettingsModel page(setup);
    awaitDone(page.loadAsync());
    ASSERT_TRUE(page.isChosen());
    ASSERT_EQ(page.facts().size(), 6);

    if (pageCase.choose.isEmpty())
        awaitDone(page.forgetChoiceAsync());
    else
        awaitDone(page.chooseAsync(machine.gitIn(pageCase.choose)));
    EXPECT_EQ(page.message(), pageCase.message);
    const QString inUse = machine.gitIn(pageCase.inUse);
    EXPECT_EQ(setup.finding().running()->path, inUse);
    EXPECT_EQ(page.facts().value(0), (Domain::DetailFact { .label = u"Program"_s, .value = inUse }));
    EXPECT_EQ(page.facts().size(), 6);
    EXPECT_EQ(page.isChosen(), pageCase.stillRemembered);
    EXPECT_EQ(machine.remembered(),
        pageCase.stillRemembered ? std::optional(machine.gitIn(u"chosen"_s)) : std::optional<QString>());

    // Closed, the page no longer follows the setup.
    page.detach();
    machine.uninstall(u"chosen"_s);
    if (pageCase.gitOnThePath)
        machine.uninstall(u"path"_s);
    awaitDone(setup.checkAsync({}));
    EXPECT_FALSE(setup.finding().runs());
    EXPECT_EQ(page.facts().value(0), (Domain::DetailFact { .label = u"Program"_s, .value = inUse }));
}

INSTANTIATE_TEST_SUITE_P(GitSetupTest, GitPage,
    testing::Values(
        PageCase { .name = "ChoosingAFileThatIsNotGitKeepsTheWorkingOne",
            .choose = u"install"_s,
            .impostor = true,
            .message = u"The chosen file does not run as Git. Choose the git of a Git installation, or install Git."_s,
            .inUse = u"chosen"_s,
            .stillRemembered = true },
        PageCase { .name = "ForgettingWithNoOtherGitKeepsTheChosenOne",
            .message = u"Orvo found no other Git, so it keeps running the chosen one."_s,
            .inUse = u"chosen"_s,
            .stillRemembered = true },
        PageCase { .name = "ForgettingWithAGitOnThePathRunsThatOne",
            .gitOnThePath = true,
            .inUse = u"path"_s,
            .stillRemembered = false }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
