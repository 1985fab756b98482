// The git setup prompt and the Git settings page over the real setup on a machine made of temporary folders (the real
// locator, a real git.json), and the shell's start waiting on the prompt before it restores the last repository.

#include "ViewModels/Setup/GitSetupViewModel.h"

#include "Application/Setup/GitSettingsModel.h"
#include "Application/Setup/GitSetup.h"
#include "Support/CaseNames.h"
#include "Support/GitMachine.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/UnattendedTask.h"
#include "ViewModels/Setup/GitSettingsViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::GitSetup;
using ViewModels::GitSetupViewModel;
using namespace Qt::StringLiterals;

void done(QCoro::Task<> task)
{
    EXPECT_EQ(failureText(awaitCompletion(std::move(task)).failure), "none");
}

// The prompt over a machine's setup, with a recording window.
struct Prompt {
    explicit Prompt(const GitMachine& machine)
        : setup(machine.installations(), machine.choices())
    {
        prompt.setHostSource([this] { return &host; });
    }

    GitSetup setup;
    GitSetupViewModel prompt { setup };
    RecordingHost host;
};

// A machine whose git has a problem, and the sentence the prompt shows for it.
struct ProblemCase {
    std::string name;
    std::function<void(const GitMachine&)> install;
    std::function<QString(const GitMachine&)> text;
};

void PrintTo(const ProblemCase& problem, std::ostream* out)
{
    *out << problem.name;
}

const ProblemCase problems[] = {
    { "NoGit", [](const GitMachine&) {},
        [](const GitMachine&) {
            return u"No Git was found on this computer. Install Git 2.43 or newer, or choose the git you already have."_s;
        } },
    { "TooOld", [](const GitMachine& machine) { machine.installVersion(u"path"_s, "2.30.0"); },
        [](const GitMachine& machine) {
            return u"Git 2.30.0 at "_s + machine.gitIn(u"path"_s)
                + u" is older than Orvo works with. Install Git 2.43 or newer, or choose the git of a newer one."_s;
        } },
};

class GitSetupPrompt : public testing::TestWithParam<ProblemCase> { };

TEST_P(GitSetupPrompt, OpensWithTheProblemAndChoosingAUsableGitClosesItWithoutDismissing)
{
    const ProblemCase& problem = GetParam();
    const GitMachine machine;
    problem.install(machine);
    Prompt under(machine);
    QSignalSpy dismissed(&under.prompt, &GitSetupViewModel::dismissed);
    EXPECT_FALSE(under.prompt.isOpen());

    std::optional<bool> started;
    QCoro::Task<bool> start = under.prompt.startAsync({});
    auto noting = [&]() -> QCoro::Task<> { started = co_await std::move(start); };
    QCoro::Task<> waiting = noting();
    ASSERT_TRUE(runUntil([&] { return under.prompt.isOpen(); }));
    EXPECT_EQ(under.prompt.text(), problem.text(machine));
    EXPECT_FALSE(started.has_value());

    // A file that is not git keeps the prompt open and says so; a cancelled pick changes nothing.
    machine.installImpostor(u"chosen"_s);
    under.host.gitPath = machine.gitIn(u"chosen"_s);
    done(under.prompt.chooseGitCommand()->executeAsync());
    EXPECT_TRUE(under.prompt.isOpen());
    EXPECT_EQ(under.prompt.text(),
        u"The chosen file does not run as Git. Choose the git of a Git installation, or install Git."_s);
    under.host.gitPath.reset();
    done(under.prompt.chooseGitCommand()->executeAsync());
    EXPECT_TRUE(under.prompt.isOpen());
    EXPECT_EQ(under.host.calls, (QStringList { u"pick git"_s, u"pick git"_s }));

    machine.uninstall(u"chosen"_s);
    machine.installGit(u"chosen"_s);
    under.host.gitPath = machine.gitIn(u"chosen"_s);
    done(under.prompt.chooseGitCommand()->executeAsync());
    done(std::move(waiting));
    EXPECT_FALSE(under.prompt.isOpen());
    EXPECT_EQ(under.prompt.text(), QString());
    EXPECT_EQ(started, std::optional(true));
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(machine.remembered(), std::optional(machine.gitIn(u"chosen"_s)));
}

INSTANTIATE_TEST_SUITE_P(Problems, GitSetupPrompt, testing::ValuesIn(problems), CaseName());

TEST(GitSetupPromptTest, ClosingDismissesItAndInstallingOpensTheDownloadPageOnlyWithAWindow)
{
    const GitMachine machine;
    Prompt under(machine);
    done(under.setup.checkAsync({}));
    ASSERT_TRUE(under.prompt.isOpen());
    QSignalSpy dismissed(&under.prompt, &GitSetupViewModel::dismissed);

    under.prompt.installGitCommand()->execute();
    EXPECT_EQ(under.host.calls, QStringList { u"browser https://git-scm.com/downloads"_s });
    EXPECT_TRUE(under.prompt.isOpen());

    under.prompt.closeCommand()->execute();
    EXPECT_FALSE(under.prompt.isOpen());
    EXPECT_EQ(dismissed.count(), 1);

    // Without a window, neither installing nor choosing does anything.
    under.prompt.setHostSource([] { return nullptr; });
    under.prompt.installGitCommand()->execute();
    done(under.prompt.chooseGitCommand()->executeAsync());
    EXPECT_EQ(under.host.calls.size(), 1);

    // A later check (the window activated again) that finds the same problem leaves the closed prompt closed; one
    // that finds another problem opens it with that one.
    done(under.setup.activatedAsync());
    EXPECT_FALSE(under.prompt.isOpen());
    machine.installVersion(u"path"_s, "2.30.0");
    done(under.setup.activatedAsync());
    EXPECT_TRUE(under.prompt.isOpen());
    EXPECT_TRUE(under.prompt.text().startsWith(u"Git 2.30.0 at "_s));
}

TEST(GitSettingsPageTest, ForgettingTheChoiceWithNoOtherGitKeepsTheChosenOneAndSaysSo)
{
    const GitMachine machine;
    machine.installGit(u"chosen"_s);
    machine.remember(machine.gitIn(u"chosen"_s));
    GitSetup setup(machine.installations(), machine.choices());
    done(setup.checkAsync({}));
    Application::GitSettingsModel model(setup);
    ViewModels::GitSettingsViewModel page(model);
    QSignalSpy messageChanged(&page, &ViewModels::GitSettingsViewModel::messageChanged);
    done(model.loadAsync());
    EXPECT_TRUE(page.isChosen());
    ASSERT_FALSE(page.facts().isEmpty());
    EXPECT_EQ(page.facts().front().label, u"Program"_s);
    EXPECT_EQ(page.facts().front().value, machine.gitIn(u"chosen"_s));

    done(page.forgetChoiceCommand()->executeAsync());
    EXPECT_EQ(page.message(), u"Orvo found no other Git, so it keeps running the chosen one."_s);
    EXPECT_GE(messageChanged.count(), 1);
    EXPECT_TRUE(page.isChosen());
    EXPECT_EQ(machine.remembered(), std::optional(machine.gitIn(u"chosen"_s)));

    // With a git on the PATH the choice goes.
    machine.installGit(u"path"_s);
    done(page.forgetChoiceCommand()->executeAsync());
    EXPECT_FALSE(page.isChosen());
    EXPECT_EQ(page.message(), QString());
    EXPECT_EQ(machine.remembered(), std::nullopt);
    model.detach();
}

// The shell's start: without a usable git the prompt opens and nothing is restored; the prompt closed by the user
// shows the repository list; a usable git chosen afterwards lets the start restore the last repository.
TEST(ShellStartTest, WaitsForAUsableGitBeforeRestoringTheLastRepository)
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const GitMachine machine;
    HeadlessShell rig(&machine);
    RecordingHost host;
    rig.shell->setHost(&host);
    rig.remember(repository.root());

    const Domain::CancellationToken token;
    QCoro::Task<> starting = ViewModels::runUnattended(rig.shell->initializeAsync(token), token);
    ASSERT_TRUE(runUntil([&] { return rig.git->isOpen(); }));
    EXPECT_EQ(rig.git->text(),
        u"No Git was found on this computer. Install Git 2.43 or newer, or choose the git you already have."_s);
    EXPECT_EQ(rig.shell->git(), rig.git.get());
    EXPECT_FALSE(rig.repository().isReading());
    EXPECT_FALSE(rig.repository().hasRepository());
    EXPECT_EQ(rig.workbench.session().path(), std::nullopt);
    EXPECT_NE(rig.workbench.statusBar().status(), u"Repository could not be opened"_s);

    rig.git->closeCommand()->execute();
    EXPECT_EQ(rig.navigator.section(), Domain::WorkspaceSection::Repositories);
    EXPECT_EQ(rig.workbench.session().path(), std::nullopt);

    machine.installGit(u"chosen"_s);
    host.gitPath = machine.gitIn(u"chosen"_s);
    done(rig.git->chooseGitCommand()->executeAsync());
    done(std::move(starting));
    EXPECT_FALSE(rig.git->isOpen());
    ASSERT_TRUE(rig.repository().hasRepository());
    EXPECT_EQ(rig.repository().snapshot()->root, repository.root());
}

} // namespace
} // namespace Orvo::Tests
