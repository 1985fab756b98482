// The repository list over a real repositories.json in a temporary settings folder, reached through the
// application's own catalog adapter; a second list over the same file stands for another running instance.

#include "Application/Catalog/RepositoryCatalogList.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TaskOutcomes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::RepositoryCatalogList;
using Domain::RepositoryEntry;
using namespace Qt::StringLiterals;

// repositories.json of a temporary settings folder and the catalog adapters over it.
class ListFile {
public:
    QString path() const { return Infrastructure::StorageJsonContext::catalogFile(settings_.path()); }

    // A fresh adapter over the file, as another instance of the application would have.
    std::shared_ptr<Application::IRepositoryCatalogStore> store() const
    {
        return std::make_shared<Desktop::RepositoryCatalogPort>(
            std::make_shared<Infrastructure::RepositoryCatalogFacade>(processRunner(),
                std::make_shared<Infrastructure::RepositoryCatalogStore>(path()), nullptr, std::nullopt));
    }

    QList<RepositoryEntry> stored() const { return Infrastructure::RepositoryCatalogStore(path()).load({}); }
    void store(const QList<RepositoryEntry>& entries) const
    {
        Infrastructure::RepositoryCatalogStore(path()).update([&](const auto&) { return entries; }, {});
    }

private:
    QTemporaryDir settings_;
};

RepositoryEntry entry(const QString& path, const QString& branch = u"main"_s)
{
    return RepositoryEntry { .path = path, .name = RepositoryEntry::displayName(path), .branch = branch };
}

void load(RepositoryCatalogList& list)
{
    ASSERT_EQ(failureText(awaitCompletion(list.ensureLoadedAsync({})).failure), "none");
}

void save(RepositoryCatalogList& list)
{
    ASSERT_EQ(failureText(awaitCompletion(list.saveAsync({})).failure), "none");
}

TEST(RepositoryCatalogListTest, ASaveReplaysOnlyItsOwnNewEditsOnWhatOtherInstancesStored)
{
    const ListFile file;
    file.store({ entry(u"/r/one"_s) });
    RepositoryCatalogList mine(file.store());
    RepositoryCatalogList theirs(file.store());
    load(mine);
    load(theirs);

    // Another instance adds a repository after this one read the list.
    theirs.addOrReplace(entry(u"/r/theirs"_s));
    save(theirs);
    mine.addOrReplace(entry(u"/r/mine"_s));
    EXPECT_EQ(mine.entries(), (QList { entry(u"/r/one"_s), entry(u"/r/mine"_s) }));
    save(mine);
    const QList both { entry(u"/r/one"_s), entry(u"/r/theirs"_s), entry(u"/r/mine"_s) };
    EXPECT_EQ(file.stored(), both);
    EXPECT_EQ(mine.entries(), both);
    EXPECT_EQ(mine.pendingEdits(), 0);

    // The other instance removes what this one added; this one's next save must not bring it back.
    load(theirs);
    theirs.remove(u"/r/mine"_s);
    save(theirs);
    mine.replace(entry(u"/r/one"_s, u"next"_s));
    save(mine);
    const QList later { entry(u"/r/one"_s, u"next"_s), entry(u"/r/theirs"_s) };
    EXPECT_EQ(file.stored(), later);
    EXPECT_EQ(mine.entries(), later);
}

// One edit of a stored list.
struct EditCase {
    std::string name;
    std::function<void(RepositoryCatalogList&)> edit;
    QList<RepositoryEntry> expected;
};

void PrintTo(const EditCase& editCase, std::ostream* out)
{
    *out << editCase.name;
}

const QList<RepositoryEntry> listed { entry(u"/r/a"_s), entry(u"/r/b"_s), entry(u"/r/c"_s) };

class ListEdits : public testing::TestWithParam<EditCase> { };

TEST_P(ListEdits, ChangeTheListAtOnceAndTheFileOnSave)
{
    const EditCase& editCase = GetParam();
    const ListFile file;
    file.store(listed);
    RepositoryCatalogList list(file.store());
    load(list);

    editCase.edit(list);
    EXPECT_EQ(list.entries(), editCase.expected);
    EXPECT_EQ(list.pendingEdits(), 1);
    EXPECT_EQ(file.stored(), listed);
    save(list);
    EXPECT_EQ(list.pendingEdits(), 0);
    EXPECT_EQ(file.stored(), editCase.expected);
    EXPECT_EQ(list.entries(), editCase.expected);
}

INSTANTIATE_TEST_SUITE_P(RepositoryCatalogListTest, ListEdits,
    testing::Values(EditCase { "AddingANewFolderAppendsIt",
                        [](RepositoryCatalogList& list) { list.addOrReplace(entry(u"/r/d"_s)); },
                        { entry(u"/r/a"_s), entry(u"/r/b"_s), entry(u"/r/c"_s), entry(u"/r/d"_s) } },
        EditCase { "AddingAListedFolderReplacesItWhereItStands",
            [](RepositoryCatalogList& list) { list.addOrReplace(entry(u"/r/b/"_s, u"next"_s)); },
            { entry(u"/r/a"_s), entry(u"/r/b/"_s, u"next"_s), entry(u"/r/c"_s) } },
        EditCase { "RemovingTakesTheFolderOut", [](RepositoryCatalogList& list) { list.remove(u"/r/a/"_s); },
            { entry(u"/r/b"_s), entry(u"/r/c"_s) } },
        EditCase { "ReplacingAListedFolderKeepsItsPlace",
            [](RepositoryCatalogList& list) { list.replace(entry(u"/r/c"_s, u"next"_s)); },
            { entry(u"/r/a"_s), entry(u"/r/b"_s), entry(u"/r/c"_s, u"next"_s) } },
        EditCase { "ReplacingAFolderNotListedChangesNothing",
            [](RepositoryCatalogList& list) { list.replace(entry(u"/r/x"_s)); }, listed }),
    CaseName());

TEST(RepositoryCatalogListTest, FailedSavesKeepTheirEditsForTheNextOneAndACancelledLoadReadsAgain)
{
    const ListFile file;
    file.store(listed);
    RepositoryCatalogList list(file.store());
    const Domain::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_EQ(failureText(awaitCompletion(list.ensureLoadedAsync(cancelled.token())).failure),
        failureText([] { throw Domain::OperationCanceledException(); }));
    EXPECT_FALSE(list.isLoaded());
    load(list);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(list.entries(), listed);

    // A folder where the file should be: the list can be neither read nor written.
    list.remove(u"/r/a"_s);
    ASSERT_TRUE(QFile::remove(file.path()));
    ASSERT_TRUE(QDir().mkdir(file.path()));
    EXPECT_NE(failureText(awaitCompletion(list.saveAsync({})).failure), "none");
    list.addOrReplace(entry(u"/r/d"_s));
    EXPECT_NE(failureText(awaitCompletion(list.saveAsync({})).failure), "none");
    EXPECT_EQ(list.pendingEdits(), 2);
    const QList edited { entry(u"/r/b"_s), entry(u"/r/c"_s), entry(u"/r/d"_s) };
    EXPECT_EQ(list.entries(), edited);

    // The folder gone, the next save writes both edits on the list as it is now stored (none).
    ASSERT_TRUE(QDir().rmdir(file.path()));
    save(list);
    EXPECT_EQ(file.stored(), QList { entry(u"/r/d"_s) });
    EXPECT_EQ(list.entries(), QList { entry(u"/r/d"_s) });
    EXPECT_EQ(list.pendingEdits(), 0);
}

TEST(RepositoryCatalogListTest, IsFullAtFiveHundredEntries)
{
    const ListFile file;
    QList<RepositoryEntry> entries;
    for (int index = 0; index < 499; ++index)
        entries.append(entry(u"/r/"_s + QString::number(index)));
    file.store(entries);
    RepositoryCatalogList list(file.store());
    EXPECT_FALSE(list.isFull());
    load(list);
    EXPECT_EQ(list.entries().size(), 499);
    EXPECT_FALSE(list.isFull());
    list.addOrReplace(entry(u"/r/last"_s));
    EXPECT_TRUE(list.isFull());
    save(list);
    EXPECT_EQ(file.stored().size(), 500);
}

} // namespace
} // namespace Orvo::Tests
