// The catalog facade over real folders and stores: new repositories, the list, the probe, and the remote directory
// without an account service.

#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

RepositoryCatalogFacade facadeOver(std::shared_ptr<RepositoryCatalogStorage> catalog)
{
    return RepositoryCatalogFacade(processRunner(), std::move(catalog), nullptr, std::nullopt);
}

TEST(RepositoryCatalogFacadeTest, InitialisesARepositoryInANewNestedFolder)
{
    const QTemporaryDir scratch;
    const RepositoryCatalogFacade facade = facadeOver(std::make_shared<MemoryRepositoryCatalogStore>());
    const QString folder = scratch.filePath(QStringLiteral("a/b/new"));

    facade.initialize(folder, {});

    EXPECT_EQ(facade.probe(folder, {}),
        (RepositoryProbe { .status = RepositoryLinkStatus::Valid, .branch = QStringLiteral("main"), .root = folder }));
}

TEST(RepositoryCatalogFacadeTest, AFolderThatCannotBeMadeIsAnIoFailure)
{
    const QTemporaryDir scratch;
    writeFile(scratch.filePath(QStringLiteral("file")), "x");
    const RepositoryCatalogFacade facade = facadeOver(std::make_shared<MemoryRepositoryCatalogStore>());
    EXPECT_THROW(facade.initialize(scratch.filePath(QStringLiteral("file/inside")), {}), IOException);
}

TEST(RepositoryCatalogFacadeTest, TheListGoesToItsStore)
{
    const QTemporaryDir scratch;
    auto facade = facadeOver(std::make_shared<RepositoryCatalogStore>(StorageJsonContext::catalogFile(scratch.path())));
    const auto stored = facade.update(
        [](const RepositoryCatalogStorage::Entries&) {
            return RepositoryCatalogStorage::Entries { RepositoryEntry { .path = QStringLiteral("/r/app") } };
        },
        {});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().name, "app");
    EXPECT_EQ(facade.load({}), stored);
    EXPECT_TRUE(QFileInfo(StorageJsonContext::catalogFile(scratch.path())).isFile());
}

TEST(RepositoryCatalogFacadeTest, WithoutAccountsTheRemoteDirectoryIsEmpty)
{
    const RepositoryCatalogFacade facade = facadeOver(std::make_shared<MemoryRepositoryCatalogStore>());
    EXPECT_TRUE(facade.accounts({}).isEmpty());
    EXPECT_EQ(facade.listRemote(QStringLiteral("any"), {}), RemoteRepositoryList {});
    EXPECT_TRUE(facade.owners(QStringLiteral("any"), {}).isEmpty());
}

} // namespace
