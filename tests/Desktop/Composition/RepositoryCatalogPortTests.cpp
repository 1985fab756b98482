// The catalog facade as the application reaches it: the list in its file, the probe, new and cloned repositories
// on real folders, and the facade's failures handed on as it throws them.

#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Orvo::Domain;
using Orvo::Desktop::RepositoryCatalogPort;
using Orvo::Infrastructure::RepositoryCatalogFacade;
using Orvo::Infrastructure::RepositoryCatalogStore;
using Orvo::Tests::awaitCompletion;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::failureText;
using Orvo::Tests::TestRepository;

namespace {

// The facade over the list file of a temporary settings folder, without an account service.
struct CatalogOverAFolder {
    QString catalogFile() const { return Orvo::Infrastructure::StorageJsonContext::catalogFile(settings.path()); }

    // Declared before the facade on purpose: the facade's initialiser calls catalogFile(), which
    // reads the path of this folder.
    QTemporaryDir settings;
    QTemporaryDir scratch;
    // The null argument stands for the absent account service. The account, remote and owner
    // queries at the end of the first test are expected to come back empty because of it, even for
    // an id that nobody knows.
    std::shared_ptr<RepositoryCatalogFacade> facade = std::make_shared<RepositoryCatalogFacade>(
        Orvo::Tests::processRunner(), std::make_shared<RepositoryCatalogStore>(catalogFile()), nullptr, std::nullopt);
    RepositoryCatalogPort port { facade };
};

RepositoryProbe validProbe(const QString& root)
{
    return RepositoryProbe { .status = RepositoryLinkStatus::Valid, .branch = u"main"_s, .root = root };
}

// The port's results are checked in turn against literal values, against the facade's own blocking
// calls and against the files on disk, so a port that answered without doing the work would be
// noticed.
TEST(RepositoryCatalogPortTest, ListsProbesInitialisesAndClonesOnTheAwaitersThread)
{
    CatalogOverAFolder catalog;
    const TestRepository origin;
    origin.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    // The parent folder "made" does not exist either, so initialising has to create both levels.
    const QString made = catalog.scratch.filePath(u"made/new"_s);
    const QString cloned = catalog.scratch.filePath(u"cloned"_s);

    const auto probed = awaitOnThisThread(catalog.port.probeAsync(origin.root(), {}));
    EXPECT_EQ(probed.value, validProbe(origin.root()));
    EXPECT_EQ(probed.resumedOn, QThread::currentThread());
    // The update function receives the current document and returns the one to store. It runs
    // before the awaited call settles, so capturing locals by reference works here.
    const auto stored = awaitOnThisThread(catalog.port.updateAsync(
        [&](const RepositoryCatalogDocument& current) {
            // A list that was never written arrives as a present but empty list, not as an empty
            // optional.
            EXPECT_EQ(current, RepositoryCatalogDocument { .repositories = QList<RepositoryEntry>() });
            return RepositoryCatalogDocument { .repositories = QList<RepositoryEntry> { RepositoryEntry {
                                                   .path = origin.root(), .branch = probed.value->branch } } };
        },
        {}));
    ASSERT_EQ(failureText(stored.failure), "none");
    ASSERT_EQ(stored.value->repositories->size(), 1);
    // The entry was returned without a name. The stored one has the display name derived from its
    // path, so the update's result can differ from what the function returned.
    EXPECT_EQ(stored.value->repositories->first().name, RepositoryEntry::displayName(origin.root()));
    EXPECT_EQ(awaitOnThisThread(catalog.port.loadAsync({})).value, stored.value);
    EXPECT_EQ(catalog.facade->load({}), *stored.value->repositories);

    EXPECT_TRUE(awaitCompletion(catalog.port.initializeAsync(made, {})).value);
    // Probes the new folder directly through the facade. It must already be a valid repository on
    // main, though it has no commit yet.
    EXPECT_EQ(catalog.facade->probe(made, {}), validProbe(made));

    // The clone address is simply the origin's folder, which git accepts as a source, so no
    // network is involved.
    const auto clone = awaitOnThisThread(
        catalog.port.cloneAsync(CloneRequest { .cloneUrl = origin.root(), .targetFolder = cloned }, {}));
    EXPECT_EQ(clone.value, (CloneResult { .succeeded = true, .message = u"Repository cloned."_s }));
    // The file's bytes show that the clone also checked out its working tree.
    EXPECT_EQ(Orvo::Tests::bytesOf(QDir(cloned).filePath(u"a.txt"_s)), "a\n");

    EXPECT_EQ(awaitOnThisThread(catalog.port.accountsAsync({})).value, QList<AccountInfo>());
    EXPECT_EQ(awaitOnThisThread(catalog.port.listRemoteAsync(u"any"_s, {})).value, RemoteRepositoryList {});
    EXPECT_EQ(awaitOnThisThread(catalog.port.ownersAsync(u"any"_s, {})).value, QList<PublishOwner>());
}

TEST(RepositoryCatalogPortTest, TheFacadesFailuresReachTheAwaiterUnchangedAndTheListStaysAsItWas)
{
    // The list is filled through the facade first, so the refused update below has something it
    // could damage.
    CatalogOverAFolder catalog;
    catalog.facade->update(
        [](const QList<RepositoryEntry>&) { return QList { RepositoryEntry { .path = u"/r/app"_s } }; }, {});
    const QList<RepositoryEntry> before = catalog.facade->load({});
    // The raw bytes are kept beside the loaded list, because a rewrite of the file could change it
    // and still load as the same entries.
    const QByteArray file = Orvo::Tests::bytesOf(catalog.catalogFile());

    // The lambda spells out its return type because its body has nothing but a throw, from which
    // void would be deduced. The exception leaves the update function before there is a document
    // to store.
    const auto refused = awaitOnThisThread(catalog.port.updateAsync(
        [](const RepositoryCatalogDocument&) -> RepositoryCatalogDocument {
            throw InvalidOperationException(u"The list is busy."_s);
        },
        {}));
    EXPECT_EQ(
        failureText(refused.failure), failureText([] { throw InvalidOperationException(u"The list is busy."_s); }));
    EXPECT_EQ(refused.resumedOn, QThread::currentThread());
    EXPECT_EQ(catalog.facade->load({}), before);
    EXPECT_EQ(Orvo::Tests::bytesOf(catalog.catalogFile()), file);

    // A plain file now sits where the parent folder would have to be, so the folder below it
    // cannot be created.
    Orvo::Tests::writeFile(catalog.scratch.filePath(u"file"_s), "x");
    const QString underAFile = catalog.scratch.filePath(u"file/inside"_s);
    EXPECT_EQ(failureText(awaitCompletion(catalog.port.initializeAsync(underAFile, {})).failure),
        failureText([&] { catalog.facade->initialize(underAFile, {}); }));
    // The comparison above would still hold if the facade's message changed, since both sides
    // would change together. This one pins the message itself.
    EXPECT_EQ(failureText(awaitCompletion(catalog.port.initializeAsync(underAFile, {})).failure),
        failureText([&] { throw IOException(u"Cannot create the folder \""_s + underAFile + u"\"."_s); }));
}

} // namespace
