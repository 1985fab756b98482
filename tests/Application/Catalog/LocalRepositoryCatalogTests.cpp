// The local repository list over real folders: the real probe and git init through the application's catalog
// adapter, the list in a real repositories.json, and the status bar the shell shows.

#include "Application/Catalog/CatalogShelf.h"
#include "Application/Catalog/LocalRepositoriesModel.h"
#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Views/CatalogText.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/ManualTime.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::LocalRepositoriesModel;
using Application::LocalRepository;
using Application::LocalRepositoryCatalog;
using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::RepositoryEntry;
using Domain::RepositoryLinkStatus;
using namespace Qt::StringLiterals;

// Waits for an addition and expects no exception: a folder the list refuses comes back as an
// outcome, not as a failure. If something is thrown after all, it is reported here and a default
// addition lets the caller go on to its own checks.
CatalogAddition added(QCoro::Task<CatalogAddition> task)
{
    Settled<CatalogAddition> settled = awaitOnThisThread(std::move(task));
    EXPECT_EQ(failureText(settled.failure), "none");
    return settled.value.value_or(CatalogAddition {});
}

// The sentence the list page shows for an addition.
QString sentence(const CatalogAddition& addition, const QString& name)
{
    // An outcome without a sentence turns into a visible placeholder, so a comparison with it
    // fails with readable text.
    return Domain::CatalogText::addition(addition.outcome, u"failed"_s, name).value_or(u"(none)"_s);
}

// A folder the user picks, made on disk next to one working copy.
struct FolderCase {
    std::string name;
    // The path is worked out by a function because the case table is built before the test has
    // made its repositories and scratch folder.
    std::function<QString(const TestRepository& work, const TestRepository& bare, const Shelf& shelf)> folder;
    CatalogAdditionOutcome outcome = CatalogAdditionOutcome::Failed;
    QString sentence;
};

void PrintTo(const FolderCase& folder, std::ostream* out)
{
    *out << folder.name;
}

class AddedFolders : public testing::TestWithParam<FolderCase> { };

TEST_P(AddedFolders, JoinTheListOnlyAsTheTopFolderOfAUsableWorkingCopy)
{
    const FolderCase& folderCase = GetParam();
    // The folder name is fixed because the entry takes its name from the top folder; the checks
    // below expect app.
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"src/main.c"_s, "int main;\n", u"first"_s);
    const Shelf shelf;
    const TestRepository bare = TestRepository::bare();
    // Made for each case, so that PlainFolder points at a folder that exists. The folder called
    // gone is never made, which is what sets MissingFolder apart.
    QDir().mkpath(shelf.scratch(u"plain"_s));
    const QString folder = folderCase.folder(work, bare, shelf);

    const CatalogAddition addition = added(shelf.catalog().addPathAsync(folder, {}));
    EXPECT_EQ(addition.outcome, folderCase.outcome);
    EXPECT_EQ(sentence(addition, u"app"_s), folderCase.sentence);
    // A refused folder gives no entry and leaves the stored list empty, so the outcome is all the
    // caller has to go on.
    if (folderCase.outcome != CatalogAdditionOutcome::Added) {
        EXPECT_EQ(addition.entry, std::nullopt);
        EXPECT_EQ(shelf.stored(), QList<RepositoryEntry>());
        return;
    }
    // The picked folder was src inside the working copy, yet the entry holds the root and its
    // name: the probe climbs to the top folder before anything is listed. No remote was
    // configured, so the address keeps its default.
    const RepositoryEntry entry { .path = work.root(), .name = u"app"_s, .addedAt = shelf.now(), .branch = u"main"_s };
    EXPECT_EQ(addition.entry, entry);
    EXPECT_EQ(shelf.stored(), QList { entry });
}

// The bare repository and the .git folder both lack files to work on, but they have separate
// outcomes because the advice differs: one needs a new working copy, the other already has one
// that can be added.
INSTANTIATE_TEST_SUITE_P(LocalRepositoryCatalogTest, AddedFolders,
    testing::Values(
        FolderCase { "SubfolderOfAWorkingCopy",
            [](const TestRepository& work, const TestRepository&, const Shelf&) { return work.path(u"src"_s); },
            CatalogAdditionOutcome::Added, u"app added. Choose Open to start working in it."_s },
        FolderCase { "PlainFolder",
            [](const TestRepository&, const TestRepository&, const Shelf& shelf) { return shelf.scratch(u"plain"_s); },
            CatalogAdditionOutcome::NotRepository, u"This folder is not a Git repository."_s },
        FolderCase { "BareRepository",
            [](const TestRepository&, const TestRepository& bare, const Shelf&) { return bare.root(); },
            CatalogAdditionOutcome::Bare,
            u"This folder is a bare repository, which has no working tree. Add a working copy of it instead."_s },
        FolderCase { "GitDataFolder",
            [](const TestRepository& work, const TestRepository&, const Shelf&) { return work.gitDir(); },
            CatalogAdditionOutcome::GitDirectory,
            u"This folder holds a repository's Git data, not its files. Add the working copy instead."_s },
        FolderCase { "MissingFolder",
            [](const TestRepository&, const TestRepository&, const Shelf& shelf) { return shelf.scratch(u"gone"_s); },
            CatalogAdditionOutcome::Missing, u"This folder is no longer available. Choose an existing folder."_s }),
    CaseName());

TEST(LocalRepositoryCatalogTest, AddingAListedFolderAgainRefreshesItsBranchAndRemoteEvenWhenTheListIsFull)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"src/main.c"_s, "int main;\n", u"first"_s);
    const TestRepository other = TestRepository::inFolderNamed(u"other"_s);
    const Shelf shelf;
    // Read before the clock moves on, so that an entry whose time was wrongly renewed would differ
    // from the one expected below.
    const Domain::PreciseDateTime addedAt = shelf.now();
    QList<RepositoryEntry> full { RepositoryEntry {
        .path = work.root(), .name = u"app"_s, .addedAt = addedAt, .branch = u"main"_s } };
    // Counting starts at 1 because the working copy already takes the first place; with 499
    // fillers the list holds exactly 500.
    for (int index = 1; index < 500; ++index)
        full.append(RepositoryEntry { .path = u"/r/"_s + QString::number(index), .name = QString::number(index) });
    shelf.store(full);
    // The stored entry still says main and has no address. Changing the repository only after
    // storing it makes both fields out of date, so the refresh has something to correct.
    work.git({ u"switch"_s, u"-c"_s, u"topic"_s });
    work.git({ u"remote"_s, u"add"_s, u"origin"_s, u"https://example.com/team/app.git"_s });
    shelf.later();

    LocalRepositoryCatalog& catalog = shelf.catalog();
    const QByteArray before = bytesOf(shelf.file());
    // This folder is not in the list, so it would be entry 501 and is refused. The byte comparison
    // below shows that the refusal left the file's content alone.
    const CatalogAddition refused = added(catalog.addPathAsync(other.root(), {}));
    EXPECT_EQ(refused, CatalogAddition { .outcome = CatalogAdditionOutcome::Full });
    EXPECT_EQ(sentence(refused, u"other"_s),
        u"The repository list holds 500 repositories, the most it keeps. Remove one to add another."_s);
    EXPECT_EQ(bytesOf(shelf.file()), before);

    // Adding through the subfolder still finds the listed entry, because the match is made on the
    // top folder. An entry that is already listed needs no free place, so the limit does not stop
    // the refresh.
    const CatalogAddition again = added(catalog.addPathAsync(work.path(u"src"_s), {}));
    EXPECT_EQ(sentence(again, u"app"_s), u"app is already in the list."_s);
    const RepositoryEntry refreshed { .path = work.root(),
        .name = u"app"_s,
        .addedAt = addedAt,
        .remoteUrl = u"https://example.com/team/app.git"_s,
        .branch = u"topic"_s };
    EXPECT_EQ(again.entry, refreshed);
    // The entry is refreshed where it stands: still first, still one of 500, neither moved to the
    // end nor doubled.
    EXPECT_EQ(shelf.stored().first(), refreshed);
    EXPECT_EQ(shelf.stored().size(), 500);
}

TEST(LocalRepositoryCatalogTest, InitializingAFolderMakesARepositoryAndListsIt)
{
    const Shelf shelf;
    Application::StatusBarState statusBar;
    LocalRepositoriesModel model(shelf.shared(), statusBar);
    // Two levels deep, and neither is created here, so initializing has to make the parent folder
    // as well.
    const QString folder = shelf.scratch(u"fresh/new"_s);
    QList<bool> initializing;
    // Records the flag at every change signal. The expected true, false therefore also shows that
    // the signal is sent once at the start and once at the end, without repeats.
    QObject::connect(
        &model, &LocalRepositoriesModel::isInitializingChanged, [&] { initializing.append(model.isInitializing()); });

    const CatalogAddition addition = added(model.initializeAsync(folder));
    EXPECT_EQ(initializing, (QList { true, false }));
    EXPECT_EQ(sentence(addition, u"new"_s), u"new added. Choose Open to start working in it."_s);
    EXPECT_TRUE(QFileInfo(folder + u"/.git"_s).isDir());
    // Accepting the addition gives the row for the new entry. The check of the items below makes
    // sure that there is just this one row for it.
    LocalRepository* row = model.accept(addition);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->entry().path, folder);
    EXPECT_TRUE(row->isValid());
    EXPECT_EQ(model.items(), QList { row });

    // A folder under a file cannot be made: the addition fails and the flag still ends.
    writeFile(shelf.scratch(u"file"_s), "x");
    // The parent is a regular file, so the folder cannot be created. The failure arrives as an
    // outcome instead of an exception, and the flag must be cleared on this path too, or the page
    // would stay busy.
    EXPECT_EQ(added(model.initializeAsync(shelf.scratch(u"file/inside"_s))).outcome, CatalogAdditionOutcome::Failed);
    EXPECT_EQ(initializing, (QList { true, false, true, false }));
}

TEST(LocalRepositoryCatalogTest, ACatalogWithoutAServiceRefusesOnlyWhatNeedsIt)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    const Shelf shelf;
    const auto port = std::make_shared<Desktop::RepositoryCatalogPort>(
        std::make_shared<Infrastructure::RepositoryCatalogFacade>(processRunner(),
            std::make_shared<Infrastructure::RepositoryCatalogStore>(shelf.file()), nullptr, std::nullopt));
    // The first argument is the store of the list; the other two are the services that check and
    // initialize folders. With those null, adding and initializing end in an exception.
    LocalRepositoryCatalog storeOnly(port, nullptr, nullptr);
    EXPECT_EQ(failureText(awaitOnThisThread(storeOnly.addPathAsync(work.root(), {})).failure),
        failureText([] { throw Domain::InvalidOperationException(u"This catalog cannot check folders."_s); }));
    EXPECT_EQ(failureText(awaitOnThisThread(storeOnly.initializeAsync(shelf.scratch(u"new"_s), {})).failure),
        failureText(
            [] { throw Domain::InvalidOperationException(u"This catalog cannot initialize repositories."_s); }));
    // Probing a listed folder is milder than adding one: without the service it gives a default
    // probe and no exception.
    EXPECT_EQ(awaitOnThisThread(storeOnly.probeLinkAsync(work.root(), {})).value, Domain::RepositoryProbe {});
    // The refusal comes before any work on disk, so the folder was not created.
    EXPECT_FALSE(QFileInfo::exists(shelf.scratch(u"new"_s)));

    // Without a store the list lives in memory only.
    LocalRepositoryCatalog memoryOnly(nullptr, port, port);
    const CatalogAddition addition = added(memoryOnly.addPathAsync(work.root(), {}));
    EXPECT_EQ(addition.outcome, CatalogAdditionOutcome::Added);
    // The entry is in the catalog's own list although nothing could be saved. The file check below
    // also covers the refused calls on the first catalog, which wrote nothing either.
    EXPECT_EQ(memoryOnly.list().entries(), QList { *addition.entry });
    EXPECT_FALSE(QFileInfo::exists(shelf.file()));
}

// Rows of listed working copies, made and added through the catalog.
class ListedRows {
public:
    explicit ListedRows(int count, const QString& git = u"git"_s)
        : shelf(git)
    {
        // The folders are called r0, r1 and so on, each with one commit. Tests refer to a
        // repository by this index.
        for (int index = 0; index < count; ++index) {
            repositories.push_back(TestRepository::inFolderNamed(u"r"_s + QString::number(index)));
            repositories.back().commitFile(u"a.txt"_s, "a\n", u"first"_s);
        }
    }

    // Lists every repository and makes the rows.
    void list()
    {
        for (const TestRepository& repository : repositories)
            ASSERT_EQ(
                added(shelf.catalog().addPathAsync(repository.root(), {})).outcome, CatalogAdditionOutcome::Added);
        model.rebuild();
        ASSERT_EQ(model.items().size(), static_cast<qsizetype>(repositories.size()));
    }

    // Looks the row up by path instead of position, so the index stays that of the repository even
    // after rows were removed. Gives null for a repository that has no row any more.
    LocalRepository* row(int index) const
    {
        for (LocalRepository* row : model.items())
            if (row->entry().path == repositories.at(static_cast<size_t>(index)).root())
                return row;
        return nullptr;
    }

    // Probes every row; the most rows seen checking at once is kept.
    std::exception_ptr probe(Domain::CancellationToken token = {})
    {
        // The connections are kept so that they can be cut after the probe. A second probe would
        // otherwise be counted twice, and four rows checking at once would show as eight.
        QList<QMetaObject::Connection> following;
        for (LocalRepository* row : model.items())
            following.append(QObject::connect(row, &LocalRepository::isCheckingChanged, [this, row] {
                // The signal comes at the start and at the end of a check, so the sum is the
                // number of rows checking now and has to be back at 0 when the probe is over, also
                // after a cancel.
                checking += row->isChecking() ? 1 : -1;
                mostChecking = std::max(mostChecking, checking);
                if (row->isChecking())
                    startedChecking();
            }));
        const std::exception_ptr failure
            = awaitCompletion(model.probeAsync([] { return true; }, std::move(token))).failure;
        for (const QMetaObject::Connection& connection : following)
            QObject::disconnect(connection);
        // The failure is handed back instead of expected away, because the cancel test needs to
        // see it.
        return failure;
    }

    // Gives the texts in the order of the repositories. Each repository must still have its row:
    // the result of the lookup is used without a null check.
    QList<QString> links() const
    {
        QList<QString> texts;
        for (int index = 0; index < static_cast<int>(repositories.size()); ++index)
            texts.append(Domain::CatalogText::link(row(index)->status(), row(index)->isChecking()));
        return texts;
    }

    // Starts as an empty action, not as an empty function, because calling an empty std::function
    // throws.
    std::function<void()> startedChecking = [] {};
    std::vector<TestRepository> repositories;
    // The shelf and the status bar are declared before the model because the model is built from
    // both. Members are built in this order and destroyed in reverse, so the two also outlive it.
    Shelf shelf;
    Application::StatusBarState statusBar;
    LocalRepositoriesModel model { shelf.shared(), statusBar };
    int checking = 0;
    int mostChecking = 0;
};

const QString verified = u"Local repository · Link verified"_s;
const QString notFound = u"Folder not found · move it back or remove this entry"_s;

TEST(LocalRepositoryCatalogTest, ProbesFourRowsAtATimeAndStoresOnlyEntriesThatChanged)
{
    ListedRows rows(7);
    rows.list();
    const QString away = rows.repositories.at(1).root() + u"-away"_s;
    // Renaming the folder makes the listed path point at nothing while the entry itself stays in
    // the list.
    ASSERT_TRUE(QDir().rename(rows.repositories.at(1).root(), away));
    int checks = 0;
    QObject::connect(&rows.model, &LocalRepositoriesModel::checked, [&] { ++checks; });
    const QByteArray listed = bytesOf(rows.shelf.file());

    EXPECT_EQ(failureText(rows.probe()), "none");
    EXPECT_EQ(checks, 7);
    // Exactly four, not at most four: with seven rows the probe must reach its limit and never
    // pass it. A lower number would mean that rows wait without need.
    EXPECT_EQ(rows.mostChecking, 4);
    EXPECT_EQ(rows.checking, 0);
    EXPECT_EQ(rows.links(), (QList { verified, notFound, verified, verified, verified, verified, verified }));
    EXPECT_TRUE(rows.row(1)->isBroken());
    // The broken link shows on the row but is no part of the stored entry, so a probe that finds
    // no changed branch or address leaves the file's bytes as they were.
    EXPECT_EQ(bytesOf(rows.shelf.file()), listed);

    // The folder comes back, another repository moves to a new branch: only that entry is stored anew.
    ASSERT_TRUE(QDir().rename(away, rows.repositories.at(1).root()));
    rows.repositories.at(2).git({ u"switch"_s, u"-c"_s, u"topic"_s });
    // Taken from the file before the second probe, with just the branch of r2 altered. Comparing
    // the whole list then shows that r1, whose folder came back, and the other entries kept their
    // stored values.
    QList<RepositoryEntry> expected = rows.shelf.stored();
    expected[2].branch = u"topic"_s;
    EXPECT_EQ(failureText(rows.probe()), "none");
    EXPECT_EQ(rows.links(), QList<QString>(7, verified));
    EXPECT_EQ(rows.row(2)->entry(), expected.at(2));
    EXPECT_EQ(rows.shelf.stored(), expected);
}

TEST(LocalRepositoryCatalogTest, ACancelledProbeLeavesTheWaitingRowsAsTheyWereAndSavesNothing)
{
    ListedRows rows(7);
    rows.list();
    // The last of seven rows is still waiting when the first four start. Its new branch would show
    // in the row and in the file if the probe went on after the cancel.
    rows.repositories.at(6).git({ u"switch"_s, u"-c"_s, u"topic"_s });
    const QByteArray listed = bytesOf(rows.shelf.file());
    const Domain::CancellationSource cancel;
    // The first row to start checking cancels the whole probe from within its own signal, before
    // the outcome of any check has been counted.
    rows.startedChecking = [&] { cancel.cancel(); };

    EXPECT_EQ(failureText(rows.probe(cancel.token())), failureText([] { throw Domain::OperationCanceledException(); }));
    EXPECT_EQ(rows.checking, 0);
    // This covers the rows that had already started as well: they go back to unchecked and are not
    // shown as broken, since a cancel says nothing about the folder.
    EXPECT_EQ(rows.links(), QList<QString>(7, u"Local repository · link not checked yet"_s));
    EXPECT_EQ(rows.row(6)->entry().branch, u"main"_s);
    EXPECT_EQ(bytesOf(rows.shelf.file()), listed);
}

TEST(LocalRepositoryCatalogTest, AFolderWhoseProbeFailsShowsAsUnchecked)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    // With no git at this path a check cannot run. The entry is therefore written straight to the
    // store, as adding the folder through the catalog would need that same git.
    const Shelf broken(u"/nonexistent/git"_s);
    broken.store({ RepositoryEntry { .path = work.root(), .name = u"app"_s } });
    Application::StatusBarState statusBar;
    LocalRepositoriesModel model(broken.shared(), statusBar);
    ASSERT_EQ(failureText(awaitCompletion(broken.catalog().list().ensureLoadedAsync({})).failure), "none");
    model.rebuild();
    ASSERT_EQ(model.items().size(), 1);
    // A new row already reads as not checked, so it is set to valid first. Only then does the
    // final text prove that the failed probe changed the status.
    model.items().first()->setStatus(RepositoryLinkStatus::Valid);

    // A row whose check fails does not fail the run: the problem ends up in the status of that
    // row.
    EXPECT_EQ(failureText(awaitCompletion(model.probeAsync([] { return true; }, {})).failure), "none");
    EXPECT_EQ(Domain::CatalogText::linkStatus(model.items().first()->status(), false), u"Unchecked"_s);
}

TEST(LocalRepositoryCatalogTest, RemovingARowSavesTheListAndSaysWhetherItCould)
{
    ListedRows rows(3);
    rows.list();
    // The remote is added after the repository was listed, so its address reaches the entry
    // through the probe below. The lookup of clones depends on that address.
    rows.repositories.at(0).git({ u"remote"_s, u"add"_s, u"origin"_s, u"https://example.com/team/r0.git"_s });
    EXPECT_EQ(failureText(rows.probe()), "none");
    // The entry holds the https address and the lookup uses the ssh form. Both name the same host,
    // owner and repository, so they have to match; an address that no row has gives no value.
    EXPECT_EQ(rows.model.clones().find(u"git@example.com:team/r0.git"_s), std::optional(rows.row(0)));
    EXPECT_EQ(rows.model.clones().find(u"https://example.com/team/other.git"_s), std::nullopt);

    // The value tells whether the list could be saved, not whether the row went away: the row is
    // removed in both cases, as the second removal below shows.
    Settled<bool> removed = awaitOnThisThread(rows.model.removeAsync(rows.row(1)));
    EXPECT_EQ(removed.value, std::optional(true));
    EXPECT_EQ(rows.model.items(), (QList { rows.row(0), rows.row(2) }));
    QList<QString> stored;
    for (const RepositoryEntry& entry : rows.shelf.stored())
        stored.append(entry.name);
    EXPECT_EQ(stored, (QList<QString> { u"r0"_s, u"r2"_s }));

    // The list file cannot be written: the row stays removed and the next save writes its removal.
    ASSERT_TRUE(QFile::remove(rows.shelf.file()));
    ASSERT_TRUE(QDir().mkdir(rows.shelf.file()));
    removed = awaitOnThisThread(rows.model.removeAsync(rows.row(2)));
    EXPECT_EQ(removed.value, std::optional(false));
    EXPECT_EQ(rows.model.items(), QList { rows.row(0) });
    ASSERT_TRUE(QDir().rmdir(rows.shelf.file()));
    // Nothing is removed again before this save, so the removal that could not be written must
    // have been kept by the catalog.
    EXPECT_EQ(awaitOnThisThread(rows.shelf.catalog().trySaveAsync({})).value, std::optional(true));
    // The old file was deleted above, so there was nothing left in it. The save applies the
    // outstanding removal and does not write r0 back, although r0 still has its row.
    EXPECT_EQ(rows.shelf.stored(), QList<RepositoryEntry>());
}

// The list as it stands when a repository from outside it is opened.
struct OpenedCase {
    std::string name;
    // Sets up the list file before the model exists, so that the model meets it when the
    // repository is opened.
    std::function<void(const Shelf& shelf, const QString& root)> prepare;
    QString notice;
    // The cases that end with a notice leave this at false and are then checked for an untouched
    // list.
    bool listed = false;
    // The repository was listed before, on another branch and address; it keeps the time it was added.
    bool listedBefore = false;
};

// The text stops inside an open array, so it cannot be parsed as JSON.
const QByteArray corrupt = "{\"repositories\": [";

void PrintTo(const OpenedCase& opened, std::ostream* out)
{
    *out << opened.name;
}

class OpenedRepositories : public testing::TestWithParam<OpenedCase> { };

TEST_P(OpenedRepositories, JoinTheListOpenedNowOrLeaveANoticeAndStayOpen)
{
    const OpenedCase& openedCase = GetParam();
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    const Shelf shelf;
    openedCase.prepare(shelf, work.root());
    Application::StatusBarState statusBar;
    LocalRepositoriesModel model(shelf.shared(), statusBar);
    // The snapshot is put together by hand with the root, branch and remote that the entry is
    // expected to take over.
    const auto snapshot
        = std::make_shared<const Domain::RepositorySnapshot>(Domain::RepositorySnapshot { .root = work.root(),
            .branch = u"main"_s,
            .remotes = { Domain::RepositoryRemote { .name = u"origin"_s,
                .fetchAddress = u"https://example.com/team/app.git"_s,
                .pushAddress = u"https://example.com/team/app.git"_s } } });

    // One case has a folder in the file's place and another has no file yet; both count as empty
    // here instead of being read.
    const QByteArray before = QFileInfo(shelf.file()).isFile() ? bytesOf(shelf.file()) : QByteArray();

    // Opening must not fail because of the list. Even a list that cannot be read or has no room
    // ends in a normal completion, and the status bar carries the news.
    EXPECT_EQ(failureText(awaitCompletion(model.recordOpenedAsync(snapshot, {})).failure), "none");
    EXPECT_EQ(statusBar.notice(), openedCase.notice);
    if (!openedCase.listed) {
        // No row appears, not even in the case of the full list, whose file holds 500 entries.
        EXPECT_TRUE(model.items().isEmpty());
        if (QFileInfo(shelf.file()).isFile()) {
            // A corrupt list keeps its bytes: it must not be replaced by a fresh list with this
            // one repository, which would lose what the user could still recover.
            EXPECT_EQ(bytesOf(shelf.file()), before);
        }
        return;
    }
    // A new entry gets the present time for both dates. One that was listed before was stored
    // without a time added, so it keeps that default while the time it was opened, its address and
    // its branch are renewed.
    const RepositoryEntry entry { .path = work.root(),
        .name = u"app"_s,
        .addedAt = openedCase.listedBefore ? RepositoryEntry {}.addedAt : shelf.now(),
        .lastOpenedAt = shelf.now(),
        .remoteUrl = u"https://example.com/team/app.git"_s,
        .branch = u"main"_s };
    ASSERT_EQ(model.items().size(), 1);
    EXPECT_EQ(model.items().first()->entry(), entry);
    EXPECT_TRUE(model.items().first()->isValid());
    EXPECT_EQ(shelf.stored(), QList { entry });
}

INSTANTIATE_TEST_SUITE_P(LocalRepositoryCatalogTest, OpenedRepositories,
    testing::Values(OpenedCase { "IntoTheList", [](const Shelf&, const QString&) {}, QString(), true },
        OpenedCase { "AlreadyListed",
            [](const Shelf& shelf, const QString& root) {
                // The same path with an outdated branch and address: the entry has to be updated
                // from the snapshot, leaving a single row.
                shelf.store({ RepositoryEntry { .path = root,
                    .name = u"app"_s,
                    .remoteUrl = u"https://example.com/old/app.git"_s,
                    .branch = u"old"_s } });
            },
            QString(), true, true },
        OpenedCase { "IntoAFullList",
            [](const Shelf& shelf, const QString&) {
                QList<RepositoryEntry> full;
                // None of the 500 paths is that of the opened repository, so it would need a place
                // of its own and the limit applies.
                for (int index = 0; index < 500; ++index)
                    full.append(RepositoryEntry { .path = u"/r/"_s + QString::number(index), .name = u"r"_s });
                shelf.store(full);
            },
            u"Repository opened, but the repository list holds 500 repositories, the most it keeps, so it was not "
            "added. Remove one to add it."_s },
        OpenedCase { "IntoACorruptList", [](const Shelf& shelf, const QString&) { writeFile(shelf.file(), corrupt); },
            u"Repository opened, but the repository list could not be updated."_s },
        OpenedCase { "IntoAListThatCannotBeRead",
            [](const Shelf& shelf, const QString&) { ASSERT_TRUE(QDir().mkpath(shelf.file())); },
            u"Repository opened, but the repository list could not be updated."_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
