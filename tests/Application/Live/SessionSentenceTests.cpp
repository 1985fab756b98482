// The repository session's sentences for what failed around a read, each reached over a real repository and the
// real settings folder: a refresh of a repository that stopped being one, a remembered location that cannot be read
// or cleared or whose folder is gone, and (through the workbench and its real repository list) an open the list cannot
// record.

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Live/SessionRig.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace SessionSentences {
namespace {

using Application::RepositorySession;
using Application::StatusBarState;

// A session over the rig, as the workbench makes it.
struct SessionUnderTest {
    SessionUnderTest() = default;
    ~SessionUnderTest() { awaitOnThisThread(session.disposeAsync()); }
    SessionUnderTest(const SessionUnderTest&) = delete;
    SessionUnderTest& operator=(const SessionUnderTest&) = delete;

    void open(const QString& folder) { awaitOnThisThread(session.loadAsync(folder, false)); }

    // Puts a folder where the file is, so that it can be neither read nor replaced.
    void blockSettingsFile() const
    {
        QFile::remove(rig.settingsFile());
        if (!QDir().mkpath(rig.settingsFile() + "/blocked"))
            throw std::runtime_error("the settings file could not be blocked");
    }

    SessionRig rig;
    Application::CancelRegistry applicationCancel;
    RepositorySession session { Application::RepositoryServices { .workspace = rig.workspace,
                                    .statusBar = rig.statusBar,
                                    .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, [](Application::Repository&) {}, applicationCancel };
};

struct SessionSentenceCase {
    std::string name;
    // Brings the session over the repository to the failure.
    std::function<void(SessionUnderTest&, const TestRepository&)> act;
    // What the status bar shows afterwards.
    QString status;
    QString notice;
    // The repository is still shown.
    bool shown = true;
};

void PrintTo(const SessionSentenceCase& sentence, std::ostream* out)
{
    *out << sentence.name;
}

const SessionSentenceCase sessionSentences[] = {
    { "RefreshOfAFolderNoLongerARepository",
        [](SessionUnderTest& under, const TestRepository& repository) {
            under.open(repository.root());
            ASSERT_TRUE(QDir(repository.root()).rename(".git", "moved-away"));
            awaitOnThisThread(under.session.refreshAsync());
        },
        "Refresh failed · showing the previous status", "", true },
    { "RestoreFromAnUnreadableSettingsFile",
        [](SessionUnderTest& under, const TestRepository&) {
            under.blockSettingsFile();
            awaitOnThisThread(under.session.restoreAsync({}));
        },
        "Ready · Open a local repository to begin",
        "The last repository could not be restored. Open a folder to continue.", false },
    { "RestoreOfAFolderThatIsGone",
        [](SessionUnderTest& under, const TestRepository& repository) {
            under.open(repository.root());
            awaitOnThisThread(under.session.closeRepositoryAsync());
            const QString gone = repository.root() + QStringLiteral("-moved");
            ASSERT_TRUE(QDir().rename(repository.root(), gone));
            awaitOnThisThread(under.rig.shell.lastRepositoryStore->saveAsync(
                Domain::LastRepositorySettings { .lastRepository = repository.root() }, {}));
            awaitOnThisThread(under.session.restoreAsync({}));
            ASSERT_TRUE(QDir().rename(gone, repository.root()));
        },
        "Repository could not be opened", "The last repository could not be restored. Open a folder to continue.",
        false },
    { "CloseWithASettingsFileThatCannotBeReplaced",
        [](SessionUnderTest& under, const TestRepository& repository) {
            under.open(repository.root());
            under.blockSettingsFile();
            awaitOnThisThread(under.session.closeRepositoryAsync());
        },
        "Repository closed", "Repository closed, but the saved location could not be cleared.", false },
};

class SessionSentenceTest : public testing::TestWithParam<SessionSentenceCase> { };

TEST_P(SessionSentenceTest, SaysWhatFailedAndKeepsWhatItShows)
{
    const SessionSentenceCase& sentence = GetParam();
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "First");
    SessionUnderTest under;

    sentence.act(under, repository);

    const StatusBarState& statusBar = *under.rig.statusBar;
    EXPECT_EQ(statusBar.status(), sentence.status);
    EXPECT_EQ(statusBar.notice(), sentence.notice);
    EXPECT_EQ(under.session.current().snapshot() != nullptr, sentence.shown);
}

INSTANTIATE_TEST_SUITE_P(Failures, SessionSentenceTest, testing::ValuesIn(sessionSentences), CaseName());

// The workbench hands every opened repository to its real repository list; a list file that cannot be written is a
// notice, and the repository stays open.
TEST(RepositoryListSentenceTest, AnOpenTheListCannotRecordIsANoticeAndTheRepositoryStaysOpen)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "First");
    repository.write("a.txt", "two\n");
    SessionRig rig;
    Application::Workbench workbench { Application::RepositoryServices { .workspace = rig.workspace,
                                           .statusBar = rig.statusBar,
                                           .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, rig.shell.accountPort, rig.shell.layoutStore,
        Application::CatalogServices::of(rig.shell.repositoryCatalog) };
    const QString list = QFileInfo(rig.settingsFile()).absolutePath() + "/repositories.json";
    ASSERT_TRUE(QDir().mkpath(list + "/blocked"));

    awaitOnThisThread(workbench.session().loadAsync(repository.root(), false));

    EXPECT_TRUE(workbench.session().current().hasRepository());
    EXPECT_EQ(rig.statusBar->notice(), "Repository opened, but the repository list could not be updated.");
    EXPECT_EQ(rig.statusBar->status(), "0 staged · 1 unstaged");
    EXPECT_EQ(rig.statusBar->errorMessage(), "");
    workbench.stop();
    awaitOnThisThread(workbench.disposeAsync());
}

} // namespace
} // namespace SessionSentences
} // namespace Orvo::Tests
