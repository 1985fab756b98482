// Clones of real repositories: local bare remotes (with LFS files, submodules, or empty), a loopback HTTPS server,
// refused targets, a cancel while git clones, and the folder taken back after every failure.

#include "Infrastructure/Git/Catalog/GitCloneOperation.h"

#include "Domain/Errors/OrvoException.h"

#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Git/Sync/LendingSource.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/HttpsGitServer.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

GitCloneOperation cloneOperation(std::shared_ptr<const GitProcessRunner> runner = processRunner(),
    std::shared_ptr<ICredentialBrokerSource> brokers = nullptr)
{
    return GitCloneOperation(runner, std::make_shared<GitRepositoryProbe>(runner), std::move(brokers), std::nullopt);
}

CloneRequest cloneOf(const QString& address, const QString& target, bool submodules = false)
{
    return CloneRequest { .cloneUrl = address, .targetFolder = target, .submodules = submodules };
}

// The user's global configuration of the test home, plus the given lines (Git LFS's filters, file protocol).
struct GlobalConfiguration {
    explicit GlobalConfiguration(const QByteArray& extra)
    {
        writeFile(path, bytesOf(QDir::home().filePath(QStringLiteral(".gitconfig"))) + extra);
        environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(path));
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("config"));
    ScopedEnvironment environment;
};

const QByteArray lfsFilters = "[filter \"lfs\"]\n\tprocess = git-lfs filter-process\n\trequired = true\n"
                              "\tclean = git-lfs clean -- %f\n\tsmudge = git-lfs smudge -- %f\n";

struct RefusalCase {
    const char* name;
    const char* address;
    // Inside the scratch folder unless it starts with "/" or is relative on purpose; "<scratch>" stands for it.
    const char* target;
    const char* sentence;
};

[[maybe_unused]] void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class CloneRefusalTest : public testing::TestWithParam<RefusalCase> { };

TEST_P(CloneRefusalTest, RefusesBeforeAnythingTouchesTheDisk)
{
    const RefusalCase& test = GetParam();
    const QTemporaryDir scratch;
    writeFile(scratch.filePath(QStringLiteral("file")), "x");
    writeFile(scratch.filePath(QStringLiteral("full/entry")), "x");
    // The user's own link to nothing (yet): a clone must never take it for a free folder and take it back.
    ASSERT_TRUE(QFile::link(scratch.filePath(QStringLiteral("nowhere")), scratch.filePath(QStringLiteral("link"))));
    const TestRepository remote = TestRepository::bare();
    QString address = QString::fromUtf8(test.address);
    address.replace(QStringLiteral("<remote>"), remote.root());
    QString target = QString::fromUtf8(test.target);
    target.replace(QStringLiteral("<scratch>"), scratch.path());
    const QStringList before = filesBelow(scratch.path());

    const CloneResult result = cloneOperation().clone(cloneOf(address, target), {});

    EXPECT_EQ(result, (CloneResult { .succeeded = false, .message = QString::fromUtf8(test.sentence) }));
    EXPECT_EQ(filesBelow(scratch.path()), before);
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("new"))));
    EXPECT_TRUE(QFileInfo(scratch.filePath(QStringLiteral("link"))).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Cases, CloneRefusalTest,
    testing::Values(
        RefusalCase { "NotAnAddress", "not an address", "<scratch>/new", "The repository address is not valid." },
        RefusalCase { "BlankTarget", "<remote>", "  ", "Enter a local folder for the clone." },
        RefusalCase { "RelativeTarget", "<remote>", "new", "Enter the full path of a folder for the clone." },
        RefusalCase {
            "FileAtTarget", "<remote>", "<scratch>/file", "A file already exists at this path. Choose a folder." },
        RefusalCase {
            "FolderWithEntries", "<remote>", "<scratch>/full", "Choose an empty or new folder for the clone." },
        RefusalCase { "LinkToNothingAtTarget", "<remote>", "<scratch>/link",
            "A file already exists at this path. Choose a folder." }),
    CaseName());

TEST(GitCloneOperationTest, ClonesALocalRepositoryWithItsLfsContent)
{
    LfsRemote remote;
    const QByteArray content = lfsContent(1);
    remote.publish({ content });
    const GlobalConfiguration global(lfsFilters);
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("a/b/clone"));

    const CloneResult result = cloneOperation().clone(cloneOf(remote.bare.root(), target), {});

    EXPECT_EQ(result, (CloneResult { .succeeded = true, .message = QStringLiteral("Repository cloned.") }));
    EXPECT_EQ(bytesOf(target + QStringLiteral("/data0.bin")), content);
    EXPECT_EQ(bytesOf(target + QStringLiteral("/plain.txt")), "plain\n");
}

TEST(GitCloneOperationTest, WithoutGitLfsSetUpNoLfsStepRuns)
{
    LfsRemote remote;
    const QByteArray content = lfsContent(2);
    remote.publish({ content });
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("clone"));

    const CloneResult result = cloneOperation().clone(cloneOf(remote.bare.root(), target), {});

    EXPECT_TRUE(result.succeeded) << result.message.toStdString();
    // The pointer stays: nothing pulled the content.
    EXPECT_TRUE(bytesOf(target + QStringLiteral("/data0.bin")).startsWith("version https://git-lfs"));
}

TEST(GitCloneOperationTest, AnEmptyRepositoryClonesIntoAnExistingEmptyFolder)
{
    const TestRepository remote = TestRepository::bare();
    const GlobalConfiguration global(lfsFilters);
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("empty"));
    QDir().mkpath(target);

    const CloneResult result = cloneOperation().clone(cloneOf(remote.root(), target + u'/'), {});

    EXPECT_EQ(result, (CloneResult { .succeeded = true, .message = QStringLiteral("Repository cloned.") }));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/.git")).isDir());
}

TEST(GitCloneOperationTest, AMissingRepositoryOnTheHostTakesTheFolderBackAndHidesThePassword)
{
    const QByteArray password = "clone-secret";
    const QTemporaryDir served;
    const HttpsGitServer server(served.path(), QStringLiteral("orvo"), password);
    QUrl address(server.address(QStringLiteral("missing.git")));
    address.setUserName(QStringLiteral("orvo"));
    address.setPassword(QString::fromLatin1(password));
    const QTemporaryDir scratch;
    const QString created = scratch.filePath(QStringLiteral("made/clone"));
    const QString existing = scratch.filePath(QStringLiteral("existing"));
    QDir().mkpath(existing);

    for (const QString& target : { created, existing }) {
        SCOPED_TRACE(target.toStdString());
        const CloneResult result = cloneOperation().clone(cloneOf(address.toString(), target), {});

        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.message,
            "The host has no repository at this address, or the account in use cannot see it. Check the address and "
            "the account, then retry.");
        ASSERT_TRUE(result.details);
        EXPECT_FALSE(result.details->contains(QString::fromLatin1(password))) << result.details->toStdString();
    }
    // The folder the clone made is gone; the folder that was there is empty again.
    EXPECT_FALSE(QFileInfo::exists(created));
    EXPECT_TRUE(QFileInfo(existing).isDir());
    EXPECT_TRUE(QDir(existing).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

TEST(GitCloneOperationTest, AnAccountLendsItsTokenForAnHttpsAddress)
{
    const QTemporaryDir served;
    const HttpsGitServer server(served.path(), user, lentToken);
    const PrivateRuntimeFolder runtime;
    const TestRepository author;
    author.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    TestRepository::runGit(served.path(), { "clone", "--quiet", "--bare", author.root(), "team.git" });
    const auto brokers = std::make_shared<LendingSource>();
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("clone"));
    const auto runner = processRunner();
    GitCloneOperation operation(runner, std::make_shared<GitRepositoryProbe>(runner), brokers, askPassHelper());
    CloneRequest request = cloneOf(server.address(QStringLiteral("team.git")), target);
    request.accountId = account;

    const CloneResult result = operation.clone(request, {});

    EXPECT_TRUE(result.succeeded) << result.message.toStdString() << " " << result.details.value_or("").toStdString();
    EXPECT_EQ(bytesOf(target + QStringLiteral("/a.txt")), "a\n");
    ASSERT_EQ(brokers->requests.size(), 1);
    EXPECT_EQ(brokers->requests.first().second, server.address(QStringLiteral("team.git")));
    EXPECT_TRUE(brokers->allDisposed());
}

TEST(GitCloneOperationTest, SubmodulesAreClonedAndAFailedUpdateStillClonesAndSaysWhy)
{
    const SubmoduleSetup setup;
    const QTemporaryDir scratch;
    const QString first = scratch.filePath(QStringLiteral("first"));
    const CloneResult cloned = cloneOperation().clone(cloneOf(setup.superRemote.root(), first, true), {});
    EXPECT_EQ(cloned, (CloneResult { .succeeded = true, .message = QStringLiteral("Repository cloned.") }));
    EXPECT_EQ(bytesOf(first + QStringLiteral("/sub/lib.txt")), "library\n");

    // The library's remote is gone: the update of "sub" fails, the clone itself stands.
    ASSERT_TRUE(QDir(setup.libraryRemote.root()).removeRecursively());
    const QString second = scratch.filePath(QStringLiteral("second"));
    const CloneResult partial = cloneOperation().clone(cloneOf(setup.superRemote.root(), second, true), {});
    EXPECT_TRUE(partial.succeeded);
    EXPECT_EQ(partial.message, "Repository cloned.");
    ASSERT_TRUE(partial.details);
    EXPECT_TRUE(partial.details->contains(QStringLiteral("sub"))) << partial.details->toStdString();
    EXPECT_TRUE(QFileInfo(second + QStringLiteral("/top.txt")).isFile());
}

TEST(GitCloneOperationTest, ACancelWhileGitClonesRemovesWhatItWrote)
{
    const TestRepository remote;
    for (int file = 0; file < 200; ++file)
        remote.write(QStringLiteral("f%1.txt").arg(file), QByteArray(4096, 'x') + QByteArray::number(file));
    remote.commitAll(QStringLiteral("many"));
    const StandInPrograms programs;
    const QString marker = programs.path(QStringLiteral("cloning"));
    const auto git = programs.script(QStringLiteral("git"),
        "for argument in \"$@\"; do [ \"$argument\" = clone ] && touch '" + QFile::encodeName(marker)
            + "' && sleep 1; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("clone"));
    CancellationSource source;

    CloneResult result;
    {
        const CancelOnMarker stopper(marker, source);
        result = cloneOperation(processRunner(git)).clone(cloneOf(remote.root(), target), source.token());
    }

    EXPECT_EQ(result, (CloneResult { .succeeded = false, .message = QStringLiteral("Clone canceled.") }));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(GitCloneOperationTest, AnUnreachableAddressIsWordedAndItsPasswordNeverShown)
{
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("clone"));
    const CloneResult result
        = cloneOperation().clone(cloneOf(QStringLiteral("https://ann:pa55word@127.0.0.1:9/r.git"), target), {});
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(
        result.message, "The repository address could not be reached. Check your network and the address, then retry.");
    EXPECT_FALSE(result.details.value_or(QString()).contains(QStringLiteral("pa55word")));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(GitCloneOperationTest, ACancelledTokenStartsNothing)
{
    const TestRepository remote = TestRepository::bare();
    const QTemporaryDir scratch;
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(cloneOperation().clone(cloneOf(remote.root(), scratch.filePath(QStringLiteral("c"))), source.token()),
        OperationCanceledException);
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("c"))));
}

} // namespace
