// The repository list page's hosted half: the real account service signed in to GitLab accounts on the loopback
// provider, the real catalog adapter over a list file of its own, and the page's groups, filter, selection, web
// addresses and clone dialog over them; clones are real git clones of bare repositories in temporary folders.

#include "Application/Accounts/HostedAccounts.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/FaultLoop.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/KillMoments.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"
#include "ViewModels/CapturedFailures.h"
#include "ViewModels/Repositories/HostedPageRig.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <random>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using ViewModels::AccountGroup;
using ViewModels::CatalogScope;
using ViewModels::CloneViewModel;
using ViewModels::RemoteRepositoryRow;
using namespace Qt::StringLiterals;

TEST(HostedCatalogTest, EachSignedInAccountHasAGroupThatListsItsRepositoriesWhenAsked)
{
    HostedPage hosted;
    hosted.signIn("glpat-alice",
        { project("alice/shop", R"(,"visibility":"private","default_branch":"main")"),
            project("alice/tools", R"(,"visibility":"public")") });
    hosted.signIn("glpat-bob", {});
    hosted.read();

    const QList<AccountGroup*> groups = hosted.groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(hosted.page.hasAccounts());
    AccountGroup* alice = groups.at(0)->account().userName == u"alice"_s ? groups.at(0) : groups.at(1);
    AccountGroup* bob = alice == groups.at(0) ? groups.at(1) : groups.at(0);
    EXPECT_EQ(alice->title(), u"GitLab · alice"_s);
    EXPECT_EQ(alice->iconKind(), u"gitlab"_s);
    EXPECT_EQ(alice->headerText(), u"GitLab · alice (0)"_s);
    EXPECT_EQ(alice->loadText(), u"Load repositories"_s);
    EXPECT_EQ(alice->message(), QString());
    EXPECT_TRUE(alice->fold()->isOpen());

    hosted.load(alice);
    hosted.load(bob);
    EXPECT_EQ(HostedPage::names(alice->rows()), (QStringList { u"alice/shop"_s, u"alice/tools"_s }));
    EXPECT_EQ(HostedPage::names(alice->visibleRows()), HostedPage::names(alice->rows()));
    EXPECT_EQ(alice->headerText(), u"GitLab · alice (2)"_s);
    EXPECT_EQ(alice->loadText(), u"Reload repositories"_s);
    EXPECT_FALSE(alice->hasMessage());
    EXPECT_EQ(bob->message(), u"No repositories were returned for this account."_s);
    EXPECT_TRUE(bob->hasMessage());
    EXPECT_EQ(hosted.page.allCountText(), u"2"_s);

    const RemoteRepositoryRow* shop = alice->rows().at(0);
    EXPECT_EQ(shop->visibilityText(), u"Private"_s);
    EXPECT_EQ(alice->rows().at(1)->visibilityText(), u"Public"_s);
    EXPECT_EQ(shop->defaultBranchText(), u"main"_s);
    EXPECT_EQ(alice->rows().at(1)->defaultBranchText(), u"—"_s);
    EXPECT_EQ(shop->webText(), u"example.com/alice/shop"_s);
    EXPECT_EQ(shop->viewText(), u"View on GitLab"_s);
    EXPECT_EQ(shop->stateText(), u"Remote repository · Not cloned"_s);
    EXPECT_EQ(shop->iconKind(), u"book"_s);
    EXPECT_EQ(shop->note(),
        u"This repository is not cloned on your computer. Choose Clone repository to get a local copy."_s);

    // The search narrows hosted rows by their full name, ignoring case; the scopes show one list or all.
    hosted.page.filter()->setCatalogSearch(u"  TOOL "_s);
    EXPECT_EQ(HostedPage::names(alice->visibleRows()), QStringList { u"alice/tools"_s });
    hosted.page.filter()->showLocalRepositoriesCommand()->execute();
    EXPECT_FALSE(alice->isVisible());
    EXPECT_TRUE(alice->visibleRows().isEmpty());
    hosted.page.filter()->showAccountCommand()->execute(QVariant::fromValue<QObject*>(bob));
    EXPECT_TRUE(bob->isVisible());
    EXPECT_TRUE(bob->isFiltered());
    EXPECT_FALSE(alice->isVisible());
    EXPECT_FALSE(hosted.page.filter()->showLocalGroup());
    hosted.page.filter()->setCatalogSearch(QString());
    hosted.page.filter()->showAllRepositoriesCommand()->execute();
    EXPECT_EQ(alice->visibleRows().size(), 2);

    // A re-read keeps the groups and what they listed; an account that signs out takes its group and the filter.
    hosted.page.filter()->showAccountCommand()->execute(QVariant::fromValue<QObject*>(bob));
    hosted.read();
    EXPECT_EQ(hosted.groups().size(), 2);
    EXPECT_EQ(alice->rows().size(), 2);
    hosted.accounts.service->remove(bob->account().id, {});
    hosted.read();
    EXPECT_EQ(hosted.groups(), QList<AccountGroup*> { alice });
    EXPECT_EQ(hosted.page.filter()->scope(), CatalogScope::All);
    EXPECT_TRUE(hosted.failures.seen().empty());
}

TEST(HostedCatalogTest, ChoosingAnAccountNeverListedListsIt)
{
    HostedPage hosted;
    hosted.signIn("glpat-alice", { project("alice/shop") });
    hosted.read();
    AccountGroup* alice = hosted.groups().at(0);
    ASSERT_FALSE(alice->isLoaded());

    hosted.page.filter()->showAccountCommand()->execute(QVariant::fromValue<QObject*>(alice));
    EXPECT_TRUE(alice->isLoading());
    EXPECT_EQ(alice->message(), u"Loading repositories…"_s);
    EXPECT_FALSE(alice->loadCommand()->canExecute());
    ASSERT_TRUE(runUntil([alice] { return alice->isLoaded(); }));
    EXPECT_EQ(HostedPage::names(alice->visibleRows()), QStringList { u"alice/shop"_s });
    EXPECT_TRUE(alice->loadCommand()->canExecute());
}

TEST(HostedCatalogTest, SelectionIsOneRowAcrossTheLocalListAndEveryGroup)
{
    const TestRepository listed = TestRepository::inFolderNamed(u"shop"_s);
    listed.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    listed.git({ u"remote"_s, u"add"_s, u"origin"_s, u"git@example.com:alice/shop.git"_s });
    HostedPage hosted;
    hosted.signIn("glpat-alice", { project("alice/shop"), project("alice/tools") });
    hosted.signIn("glpat-bob", { project("bob/site") });
    hosted.host.folder = listed.root();
    hosted.read();
    finish(hosted.page.local()->addRepositoryCommand()->executeAsync());
    hosted.read();
    for (AccountGroup* group : hosted.groups())
        hosted.load(group);
    AccountGroup* alice
        = hosted.groups().at(0)->account().userName == u"alice"_s ? hosted.groups().at(0) : hosted.groups().at(1);
    AccountGroup* bob = alice == hosted.groups().at(0) ? hosted.groups().at(1) : hosted.groups().at(0);
    ViewModels::CatalogState& state = *hosted.page.state();
    EXPECT_EQ(hosted.page.allCountText(), u"4"_s);

    // The hosted shop is the listed clone (its ssh address is the same repository).
    RemoteRepositoryRow* shop = alice->rows().at(0);
    RemoteRepositoryRow* tools = alice->rows().at(1);
    ASSERT_NE(shop->local(), nullptr);
    EXPECT_EQ(shop->local(), hosted.page.local()->localRows()->rows().at(0));
    EXPECT_EQ(shop->stateText(), u"Remote repository · Cloned"_s);
    EXPECT_EQ(shop->subtitleText(), shop->local()->path());
    EXPECT_EQ(shop->iconKind(), u"folder"_s);
    EXPECT_EQ(tools->local(), nullptr);

    ASSERT_NE(state.selectedLocal(), nullptr);
    bob->setSelectedRow(bob->rows().at(0));
    EXPECT_EQ(state.selectedLocal(), nullptr);
    EXPECT_EQ(state.selectedRemote(), bob->rows().at(0));
    alice->setSelectedRow(tools);
    EXPECT_EQ(bob->selectedRow(), nullptr);
    EXPECT_EQ(state.selectedRemote(), tools);
    // A hosted row without a clone cannot be opened; one with a valid clone can.
    EXPECT_FALSE(hosted.page.openSelectedRepositoryCommand()->canExecute());
    alice->setSelectedRow(shop);
    EXPECT_TRUE(hosted.page.openSelectedRepositoryCommand()->canExecute());
    // Another group clearing its selection leaves this one; this group clearing it clears it.
    bob->setSelectedRow(nullptr);
    EXPECT_EQ(state.selectedRemote(), shop);
    alice->setSelectedRow(nullptr);
    EXPECT_EQ(state.selectedRemote(), nullptr);
    alice->setSelectedRow(tools);
    state.setSelectedLocal(hosted.page.local()->localRows()->rows().at(0));
    EXPECT_EQ(alice->selectedRow(), nullptr);
    EXPECT_EQ(state.selectedRemote(), nullptr);
    EXPECT_TRUE(hosted.failures.seen().empty());
}

struct WebCase {
    const char* webUrl;
    // The address the browser is given; empty: the page's message instead.
    const char* opened;
};

void PrintTo(const WebCase& webCase, std::ostream* out)
{
    *out << webCase.webUrl;
}

class WebAddresses : public testing::TestWithParam<WebCase> { };

TEST_P(WebAddresses, OnlyHttpsAddressesOnTheAccountsHostWithoutCredentialsOpen)
{
    HostedPage hosted;
    const Domain::AccountInfo alice = hosted.signIn("glpat-alice", {});
    const RemoteRepositoryRow row(Application::TimeProvider::system(),
        Domain::RemoteRepository { .fullName = u"alice/shop"_s,
            .cloneUrl = hosted.accounts.gitLabRemote(u"alice/shop.git"_s),
            .webUrl = QString::fromUtf8(GetParam().webUrl).replace(u"ORIGIN"_s, hosted.accounts.server.origin()) },
        alice);
    const QString before = hosted.page.state()->message();

    hosted.page.openWebCommand()->execute(QVariant::fromValue<QObject*>(const_cast<RemoteRepositoryRow*>(&row)));

    const QString opened = QString::fromUtf8(GetParam().opened).replace(u"ORIGIN"_s, hosted.accounts.server.origin());
    if (opened.isEmpty()) {
        EXPECT_EQ(hosted.host.calls, QStringList());
        EXPECT_EQ(hosted.page.state()->message(), u"This repository address cannot be opened safely."_s);
    } else {
        EXPECT_EQ(hosted.host.calls, QStringList { u"browser "_s + opened });
        EXPECT_EQ(hosted.page.state()->message(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(HostedCatalogTest, WebAddresses,
    testing::Values(WebCase { "ORIGIN/gl/alice/shop", "ORIGIN/gl/alice/shop" },
        WebCase { "http://127.0.0.1/alice/shop", "" }, WebCase { "https://elsewhere.example/alice/shop", "" },
        WebCase { "javascript:alert(1)", "" }));

// The clone dialog over a head-less shell whose git may be held at its clone.
class CloneDialogTest : public testing::Test {
protected:
    CloneDialogTest() { rig.shell->setHost(&host); }
    ~CloneDialogTest() override
    {
        rig.dispose();
        EXPECT_TRUE(failures.seen().empty());
    }

    CloneViewModel& dialog() { return *rig.catalog.clone(); }
    // A hosted row whose clone address is the bare repository.
    std::unique_ptr<RemoteRepositoryRow> rowOf(const QString& cloneUrl, const QString& fullName = u"acme/tool"_s)
    {
        return std::make_unique<RemoteRepositoryRow>(Application::TimeProvider::system(),
            Domain::RemoteRepository { .fullName = fullName, .cloneUrl = cloneUrl },
            Domain::AccountInfo { .id = u"account-1"_s, .userName = u"alice"_s });
    }

    CapturedFailures failures;
    HeadlessShell rig;
    RecordingHost host;
};

TEST_F(CloneDialogTest, TheSuggestedTargetLiesUnderReposInTheHomeFolderWithSafeFolderNames)
{
    struct Case {
        QString address;
        QString target;
    };
    const QString repos = QDir::homePath() + u"/Repos"_s;
    for (const Case& suggestion : { Case { u"https://host/acme/tool.git"_s, repos + u"/acme/tool"_s },
             Case { u"https://host/a:b/tool.git"_s, repos + u"/a-b/tool"_s },
             Case { u"https://host/../tool.git"_s, repos + u"/"_s } }) {
        const std::unique_ptr<RemoteRepositoryRow> row = rowOf(suggestion.address);
        rig.catalog.beginCloneCommand()->execute(QVariant::fromValue<QObject*>(row.get()));
        ASSERT_TRUE(dialog().isCloneDialogOpen());
        if (suggestion.target.endsWith(u'/')) {
            // However the owner is written, the folder stays inside Repos.
            EXPECT_TRUE(QDir::cleanPath(dialog().cloneTarget()).startsWith(repos + u'/'))
                << dialog().cloneTarget().toStdString();
            EXPECT_FALSE(dialog().cloneTarget().contains(u"/../"_s)) << dialog().cloneTarget().toStdString();
        } else
            EXPECT_EQ(dialog().cloneTarget(), suggestion.target);
        EXPECT_EQ(dialog().cloneTitle(), u"acme/tool"_s);
        EXPECT_EQ(dialog().cloneSubtitle(), u"Remote repository · Not cloned"_s);
        EXPECT_TRUE(dialog().cloneOpenAfter());
        dialog().cancelCloneCommand()->execute();
        EXPECT_FALSE(dialog().isCloneDialogOpen());
        EXPECT_EQ(dialog().cloneSource(), nullptr);
    }
}

TEST_F(CloneDialogTest, ConfirmIsOfferedOnlyWithASourceAndATargetThatIsNotBlank)
{
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(u"https://host/acme/tool.git"_s);
    EXPECT_FALSE(dialog().confirmCloneCommand()->canExecute());
    dialog().begin(row.get());
    EXPECT_TRUE(dialog().confirmCloneCommand()->canExecute());
    dialog().setCloneTarget(u"   "_s);
    EXPECT_FALSE(dialog().confirmCloneCommand()->canExecute());
    dialog().setCloneTarget(u"/tmp/x"_s);
    EXPECT_TRUE(dialog().confirmCloneCommand()->canExecute());
}

TEST_F(CloneDialogTest, PickingAFolderMakesItTheParentAndAFailedPickerSaysToTypeThePath)
{
    QTemporaryDir parent;
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(u"https://host/acme/to:ol.git"_s);
    dialog().begin(row.get());
    host.folder = parent.path();
    finish(dialog().pickCloneFolderCommand()->executeAsync());
    EXPECT_EQ(dialog().cloneTarget(), parent.path() + u"/to-ol"_s);
    EXPECT_FALSE(rig.catalog.state()->isChoosingFolder());

    host.pickerFails = true;
    finish(dialog().pickCloneFolderCommand()->executeAsync());
    EXPECT_EQ(dialog().cloneStatus(), u"The folder picker could not be opened. Enter the folder path instead."_s);
    EXPECT_EQ(dialog().cloneTarget(), parent.path() + u"/to-ol"_s);
}

TestRepository toolRemote()
{
    TestRepository remote = TestRepository::bare();
    const TestRepository work;
    work.commitFile(u"README.md"_s, "# tool\n", u"first"_s);
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    return remote;
}

TEST_F(CloneDialogTest, ACloneListsSelectsAndOpensTheRepository)
{
    const TestRepository remote = toolRemote();
    QTemporaryDir scratch;
    rig.shell->openCommand()->execute();
    ASSERT_TRUE(runUntil([this] { return !rig.workbench.catalog().isBusy(); }));
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(remote.root());
    dialog().begin(row.get());
    dialog().setCloneTarget(u"  "_s + scratch.filePath(u"tool"_s) + u" "_s);

    finish(dialog().confirmCloneCommand()->executeAsync());

    EXPECT_FALSE(dialog().isCloneDialogOpen());
    EXPECT_EQ(dialog().cloneStatus(), QString());
    EXPECT_EQ(bytesOf(scratch.filePath(u"tool/README.md"_s)), "# tool\n");
    ASSERT_EQ(rig.catalog.local()->localRows()->rows().size(), 1);
    EXPECT_EQ(rig.catalog.local()->localRows()->rows().at(0)->path(), scratch.filePath(u"tool"_s));
    ASSERT_TRUE(rig.repository().hasRepository());
    EXPECT_EQ(QFileInfo(rig.repository().snapshot()->root).canonicalFilePath(),
        QFileInfo(scratch.filePath(u"tool"_s)).canonicalFilePath());
}

TEST_F(CloneDialogTest, WithoutOpenAfterTheCloneIsSelectedAndThePageStays)
{
    const TestRepository remote = toolRemote();
    QTemporaryDir scratch;
    rig.shell->openCommand()->execute();
    ASSERT_TRUE(runUntil([this] { return !rig.workbench.catalog().isBusy(); }));
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(remote.root());
    dialog().begin(row.get());
    dialog().setCloneTarget(scratch.filePath(u"tool"_s));
    dialog().setCloneOpenAfter(false);

    finish(dialog().confirmCloneCommand()->executeAsync());

    ASSERT_EQ(rig.catalog.local()->localRows()->rows().size(), 1);
    EXPECT_EQ(rig.catalog.state()->selectedLocal(), rig.catalog.local()->localRows()->rows().at(0));
    EXPECT_EQ(rig.navigator.section(), Domain::WorkspaceSection::Repositories);
    EXPECT_FALSE(rig.repository().hasRepository());
    EXPECT_EQ(rig.catalog.state()->message(), u"tool was cloned. Choose Open to start working in it."_s);
}

// A git that waits at its clone until released, so the test can act while the clone runs.
class HeldClone {
public:
    HeldClone()
    {
        writeFile(hold, "held");
        programs.script(u"git"_s,
            "for argument in \"$@\"; do [ \"$argument\" = clone ] && touch '" + QFile::encodeName(started)
                + "' && while [ -e '" + QFile::encodeName(hold) + "' ]; do sleep 0.01; done; done\nexec '"
                + realGit().toUtf8() + "' \"$@\"\n");
    }
    QString path() const { return programs.path(u"git"_s); }
    bool isHolding() const { return QFileInfo::exists(started); }
    void release() const { QFile::remove(hold); }

private:
    StandInPrograms programs;
    QString started = programs.path(u"started"_s);
    QString hold = programs.path(u"hold"_s);
};

TEST_F(CloneDialogTest, CancelDuringACloneKeepsTheDialogOpenWithCloneCanceledAndLeavesNothing)
{
    const TestRepository remote = toolRemote();
    QTemporaryDir scratch;
    const HeldClone git;
    rig.rig.shell.gitExecutable->setPath(git.path());
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(remote.root());
    dialog().begin(row.get());
    dialog().setCloneTarget(scratch.filePath(u"tool"_s));

    QCoro::Task<> cloning = dialog().confirmCloneCommand()->executeAsync();
    ASSERT_TRUE(runUntil([&] { return git.isHolding(); }));
    EXPECT_FALSE(dialog().canEditClone());
    EXPECT_FALSE(dialog().confirmCloneCommand()->canExecute());
    dialog().cancelCloneCommand()->execute();
    EXPECT_TRUE(dialog().isCloneDialogOpen());
    finish(std::move(cloning));
    git.release();

    EXPECT_TRUE(dialog().isCloneDialogOpen());
    EXPECT_EQ(dialog().cloneStatus(), u"Clone canceled."_s);
    EXPECT_TRUE(dialog().canEditClone());
    EXPECT_TRUE(dialog().confirmCloneCommand()->canExecute());
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(u"tool"_s)));
    EXPECT_TRUE(rig.catalog.local()->localRows()->rows().isEmpty());
}

TEST_F(CloneDialogTest, ACloneIntoAFileFailsInTheDialogAndCanBeRetriedElsewhere)
{
    const TestRepository remote = toolRemote();
    QTemporaryDir scratch;
    writeFile(scratch.filePath(u"taken"_s), "mine\n");
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(remote.root());
    dialog().begin(row.get());
    dialog().setCloneOpenAfter(false);
    dialog().setCloneTarget(scratch.filePath(u"taken"_s));

    finish(dialog().confirmCloneCommand()->executeAsync());
    EXPECT_TRUE(dialog().isCloneDialogOpen());
    EXPECT_TRUE(dialog().hasCloneStatus());
    EXPECT_NE(dialog().cloneStatus(), u"Cloning…"_s);
    EXPECT_EQ(bytesOf(scratch.filePath(u"taken"_s)), "mine\n");

    dialog().setCloneTarget(scratch.filePath(u"tool"_s));
    finish(dialog().confirmCloneCommand()->executeAsync());
    EXPECT_FALSE(dialog().isCloneDialogOpen());
    EXPECT_EQ(bytesOf(scratch.filePath(u"tool/README.md"_s)), "# tool\n");
}

// A git that writes its process id before it becomes the real git at a clone, so the test can kill its process group.
class KillableGit {
public:
    KillableGit()
    {
        programs.script(u"git"_s,
            "for argument in \"$@\"; do [ \"$argument\" = clone ] && echo $$ > '" + QFile::encodeName(pidFile)
                + "'; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    }
    QString path() const { return programs.path(u"git"_s); }
    std::optional<qint64> pid() const
    {
        QFile file(pidFile);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        bool ok = false;
        const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(pid) : std::nullopt;
    }
    void forget() const { QFile::remove(pidFile); }

private:
    StandInPrograms programs;
    QString pidFile = programs.path(u"pid"_s);
};

TEST_F(CloneDialogTest, AKilledCloneIsNeverListedAndTheDialogSaysWhatHappened)
{
    // A remote with enough history that a clone takes a while.
    const TestRepository remote = TestRepository::bare();
    const TestRepository work;
    for (int file = 0; file < 60; ++file)
        work.commitFile(
            u"f"_s + QString::number(file) + u".txt"_s, QByteArray(4000, 'x') + QByteArray::number(file), u"more"_s);
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    const KillableGit git;
    rig.rig.shell.gitExecutable->setPath(git.path());
    const std::unique_ptr<RemoteRepositoryRow> row = rowOf(remote.root());
    std::mt19937 random(20261219);
    constexpr int runs = 8;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir scratch;
        const QString target = scratch.filePath(u"tool"_s);
        git.forget();
        dialog().begin(row.get());
        dialog().setCloneOpenAfter(false);
        dialog().setCloneTarget(target);
        QCoro::Task<> cloning = dialog().confirmCloneCommand()->executeAsync();
        ASSERT_TRUE(runUntil([&] { return git.pid().has_value(); }));
        const qint64 wait = momentInSlice(random, run, runs, 150);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ::kill(-static_cast<pid_t>(*git.pid()), SIGKILL);
        finish(std::move(cloning));

        const QList<ViewModels::LocalRepositoryRow*> rows = rig.catalog.local()->localRows()->rows();
        if (!dialog().isCloneDialogOpen()) {
            // The clone finished before the kill: it is whole and listed.
            ASSERT_EQ(rows.size(), 1) << run;
            EXPECT_EQ(rows.at(0)->path(), target);
            const GitOutput fsck = TestRepository::runGit(target, { u"fsck"_s, u"--no-dangling"_s });
            EXPECT_EQ(fsck.exitCode, 0) << fsck.standardError.toStdString();
            finish(rig.workbench.catalog().removeAsync(rows.at(0)->source()));
        } else {
            EXPECT_TRUE(rows.isEmpty()) << run;
            EXPECT_TRUE(dialog().hasCloneStatus()) << run;
            EXPECT_NE(dialog().cloneStatus(), u"Cloning…"_s) << run;
            EXPECT_NE(dialog().cloneStatus(), u"Repository cloned."_s) << run;
            if (QFileInfo::exists(target)) {
                EXPECT_TRUE(dialog().cloneStatus().contains(target)) << dialog().cloneStatus().toStdString();
            }
        }
        EXPECT_TRUE(readsBackWhole(remote)) << run;
        dialog().cancelCloneCommand()->execute();
    }
}

} // namespace
} // namespace Orvo::Tests
