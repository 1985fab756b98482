#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/LendingSource.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/Files.h"
#include "Support/HttpsGitServer.h"
#include "Support/LoggingGit.h"
#include "Support/RecordingProgressSink.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::CredentialBroker;
using Infrastructure::SubmoduleTransfer;

TEST(SubmoduleTransferTest, UpdatesOneSubmodulePathAndLeavesTheOthersAlone)
{
    SubmoduleSetup setup;
    // A second submodule that this update is not asked about.
    setup.super.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"--quiet"_s,
        setup.libraryRemote.root(), u"other"_s });
    setup.super.commitAll(u"second submodule"_s);
    setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository clone = setup.freshClone();
    const QString status = clone.git({ u"status"_s, u"--porcelain"_s }).text();

    RecordingProgressSink progress;
    const QString details = submoduleTransfer().update(clone.root(), { u"sub"_s }, {}, &progress, {});

    EXPECT_EQ(details, QString());
    EXPECT_EQ(clone.read(u"sub/lib.txt"_s), "library\n");
    EXPECT_EQ(TestRepository::runGit(clone.path(u"sub"_s), { u"rev-parse"_s, u"HEAD"_s }).text(), setup.library.head());
    EXPECT_TRUE(QDir(clone.path(u"other"_s)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(clone.gitDir()).filePath(u"modules/other"_s)));
    EXPECT_EQ(clone.git({ u"status"_s, u"--porcelain"_s }).text(), status);
}

TEST(SubmoduleTransferTest, AFailingPathIsReportedAndTheNextPathIsStillUpdated)
{
    SubmoduleSetup setup;
    setup.super.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"--quiet"_s,
        setup.libraryRemote.root(), u"other"_s });
    setup.super.commitAll(u"second submodule"_s);
    setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository clone = setup.freshClone();
    // The first submodule's address leads nowhere and carries a password.
    clone.git({ u"config"_s, u"submodule.sub.url"_s, u"https://me:s3cr%3Et@127.0.0.1:9/missing.git"_s });

    const QString details = submoduleTransfer().update(clone.root(), { u"sub"_s, u"other"_s }, {}, nullptr, {});

    EXPECT_FALSE(details.isEmpty());
    EXPECT_FALSE(details.contains(u"s3cr"_s)) << details.toStdString();
    EXPECT_EQ(clone.read(u"other/lib.txt"_s), "library\n");
}

// Two submodules whose addresses lead to git's smart HTTP over TLS behind the lent token ("sub" to the library,
// "other" to a repository that does not exist under a folder named after the token), in a superproject clone
// whose own remote is on the same host; the update's broker factory asks the transport for the host's broker.
struct HttpsSubmodules {
    HttpsSubmodules()
    {
        TestRepository::runGit(
            folder.path(), { u"clone"_s, u"-q"_s, u"--bare"_s, setup.libraryRemote.root(), u"lib.git"_s });
        server = std::make_unique<HttpsGitServer>(folder.path(), user, lentToken);
        clone.git({ u"submodule"_s, u"init"_s });
        clone.git({ u"config"_s, u"submodule.sub.url"_s, server->address(u"lib.git"_s) });
        clone.git({ u"config"_s, u"submodule.other.url"_s,
            server->address(QString::fromLatin1(lentToken) + u"/missing.git"_s) });
        clone.git({ u"remote"_s, u"set-url"_s, u"origin"_s, server->address(u"super.git"_s) });
    }

    // The broker factory of a synchronisation: the transport's broker for the host of the superproject's remote.
    SubmoduleTransfer::BrokerFactory brokers() const
    {
        return [this](const Domain::CancellationToken& token) {
            auto configuration = readRemote(clone);
            configuration.accountId = account;
            return transport.hostBroker(clone.root(), configuration, token);
        };
    }

    // The superproject with a second submodule, "other", before it is cloned.
    static bool addOther(const SubmoduleSetup& setup)
    {
        setup.super.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"--quiet"_s,
            setup.libraryRemote.root(), u"other"_s });
        setup.super.commitAll(u"second submodule"_s);
        setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
        return true;
    }

    PrivateRuntimeFolder runtime;
    SubmoduleSetup setup;
    bool otherAdded = addOther(setup);
    QTemporaryDir folder;
    std::unique_ptr<HttpsGitServer> server;
    TestRepository clone = setup.freshClone();
    std::shared_ptr<LendingSource> source = std::make_shared<LendingSource>();
    Infrastructure::GitTransport transport { processRunner(), nullptr, source, askPassHelper() };
};

TEST(SubmoduleTransferTest, EachPathGetsItsOwnBrokerFromTheTransportDisposedWhenItsGitHasEnded)
{
    const HttpsSubmodules submodules;
    RecordingProgressSink progress;
    const LoggingGit git;

    const QString details
        = SubmoduleTransfer(processRunner(git.executable()), askPassHelper())
              .update(submodules.clone.root(), { u"sub"_s, u"other"_s }, submodules.brokers(), &progress, {});

    // "sub" was cloned with the lent token; "other" failed, and its output names the token only as hidden.
    EXPECT_EQ(submodules.clone.read(u"sub/lib.txt"_s), "library\n");
    EXPECT_GE(submodules.server->acceptedRequests(), 1);
    EXPECT_FALSE(details.isEmpty());
    EXPECT_TRUE(details.contains(u"[credential]/missing.git"_s)) << details.toStdString();
    EXPECT_FALSE(details.contains(QString::fromLatin1(lentToken))) << details.toStdString();
    EXPECT_TRUE(progress.lines.isEmpty()) << progress.lines.join(u'\n').toStdString();
    // One broker per path, for the root of the superproject's host, never two lending at once, all disposed.
    const std::pair<QString, QString> request { account, submodules.server->address() };
    EXPECT_EQ(submodules.source->requests, (QList<std::pair<QString, QString>> { request, request }));
    EXPECT_EQ(submodules.source->mostAlive, 1);
    EXPECT_TRUE(submodules.source->allDisposed());
    EXPECT_TRUE(submodules.runtime.entries().isEmpty()) << submodules.runtime.entries().join(u' ').toStdString();
    const QStringList runs = git.takeRuns().filter(u"submodule update"_s);
    ASSERT_EQ(runs.size(), 2);
    for (qsizetype n = 0; n < runs.size(); ++n) {
        const Infrastructure::GitCredentialArguments& lent = submodules.source->brokers.at(n)->arguments();
        QStringList expected = Infrastructure::GitCredentialArguments::isolatedHelperArguments();
        expected.append(lent.endpointArguments());
        EXPECT_TRUE(runs.at(n).contains(expected.join(u' '))) << runs.at(n).toStdString();
        EXPECT_FALSE(runs.at(n).contains(QString::fromLatin1(lentToken))) << runs.at(n).toStdString();
    }
}

TEST(SubmoduleTransferTest, ABrokerWithoutTheAskpassProgramIsRefusedAndDisposed)
{
    const HttpsSubmodules submodules;

    try {
        submoduleTransfer().update(submodules.clone.root(), { u"sub"_s }, submodules.brokers(), nullptr, {});
        ADD_FAILURE() << "the update ran";
    } catch (const Domain::AccountException& error) {
        EXPECT_EQ(error.message(), u"The Orvo askpass executable is unavailable. Restart the published application."_s);
    }
    EXPECT_EQ(submodules.source->brokers.size(), 1);
    EXPECT_TRUE(submodules.source->allDisposed());
    EXPECT_TRUE(submodules.runtime.entries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(submodules.clone.gitDir()).filePath(u"modules/sub"_s)));
}

TEST(SubmoduleTransferTest, ACancelWhileATokenIsLentTakesBackTheCloneAndDisposesTheBroker)
{
    const HttpsSubmodules submodules;
    // git that, once the submodule is cloned, stays in the update until it is stopped.
    QTemporaryDir scripts;
    const QString marker = scripts.filePath(u"cloned"_s);
    const QString stalling = scripts.filePath(u"git"_s);
    makeExecutable(stalling,
        "#!/bin/sh\n'" + QFile::encodeName(realGit())
            + "' \"$@\"\nstatus=$?\ncase \"$*\" in *'submodule update'*) : > '" + QFile::encodeName(marker)
            + "'; sleep 60;; esac\nexit $status\n");
    Domain::CancellationSource source;
    std::thread stopper([&] {
        while (!QFileInfo::exists(marker))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        source.cancel();
    });

    EXPECT_THROW(
        SubmoduleTransfer(processRunner(stalling), askPassHelper())
            .update(submodules.clone.root(), { u"sub"_s, u"other"_s }, submodules.brokers(), nullptr, source.token()),
        Domain::OperationCanceledException);
    stopper.join();

    EXPECT_GE(submodules.server->acceptedRequests(), 1);
    EXPECT_EQ(submodules.source->brokers.size(), 1);
    EXPECT_TRUE(submodules.source->allDisposed());
    EXPECT_TRUE(submodules.runtime.entries().isEmpty()) << submodules.runtime.entries().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(submodules.clone.gitDir()).filePath(u"modules/sub"_s)));
    EXPECT_TRUE(QDir(submodules.clone.path(u"sub"_s)).isEmpty());
}

TEST(SubmoduleTransferTest, HidesEveryPasswordOfASubmoduleAddress)
{
    SubmoduleSetup setup;
    setup.super.git({ u"config"_s, u"submodule.sub.url"_s, u"https://me:p%40ss@host.example/lib.git"_s });
    setup.super.git({ u"config"_s, u"submodule.x.url"_s, u"https://other:word2@host.example/x.git"_s });
    const QString basic = QString::fromLatin1(QByteArray("me:p@ss").toBase64());
    const QString text = u"fatal: said p@ss; Basic "_s + basic + u"; word2 too; me stays"_s;

    EXPECT_EQ(submoduleTransfer().addressPasswordsHidden(setup.super.root(), text, {}),
        u"fatal: said [credential]; Basic [credential]; [credential] too; me stays"_s);
    // The address as written, escapes and all, is hidden with the rest of the output's credentials.
    const QString written = Infrastructure::GitOutputRedaction::redact(submoduleTransfer().addressPasswordsHidden(
        setup.super.root(), u"fatal: https://me:p%40ss@host.example/lib.git"_s, {}));
    EXPECT_FALSE(written.contains(u"p%40ss"_s)) << written.toStdString();
    EXPECT_FALSE(written.contains(u"p@ss"_s)) << written.toStdString();
}

// The file protocol setting reaches the update as configured, "user" when there is none.
struct FileProtocolCase {
    const char* name;
    std::optional<const char*> configured;
    const char* passed;
};

void PrintTo(const FileProtocolCase& value, std::ostream* out)
{
    *out << value.name;
}

class SubmoduleFileProtocolTest : public testing::TestWithParam<FileProtocolCase> { };

TEST_P(SubmoduleFileProtocolTest, IsPassedToTheUpdate)
{
    const FileProtocolCase& testCase = GetParam();
    SubmoduleSetup setup;
    const TestRepository clone = setup.freshClone();
    clone.git({ u"config"_s, u"--unset"_s, u"protocol.file.allow"_s });
    if (testCase.configured)
        clone.git({ u"config"_s, u"protocol.file.allow"_s, QString::fromUtf8(*testCase.configured) });
    // Without the test environment's own global setting.
    QTemporaryDir home;
    ScopedEnvironment environment;
    environment.set("HOME", QFile::encodeName(home.path()));
    const LoggingGit git;

    submoduleTransfer(processRunner(git.executable())).update(clone.root(), { u"sub"_s }, {}, nullptr, {});

    const QStringList runs = git.takeRuns().filter(u"submodule update"_s);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().contains(u"-c protocol.file.allow="_s + QString::fromUtf8(testCase.passed)
        + u" submodule update --init --recursive --progress -- sub"_s))
        << runs.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SubmoduleFileProtocolTest,
    testing::Values(FileProtocolCase { "Unset", std::nullopt, "user" },
        FileProtocolCase { "Always", "always", "always" }, FileProtocolCase { "Never", "never", "never" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubmoduleTransferTest, ACancelledFirstCloneIsTakenBackAndNothingElseIsTouched)
{
    SubmoduleSetup setup;
    const TestRepository clone = setup.freshClone();
    const QString head = clone.head();
    const QByteArray index = bytesOf(QDir(clone.gitDir()).filePath(u"index"_s));
    // git that, once the submodule is cloned, stays in the update until it is stopped.
    QTemporaryDir folder;
    const QString marker = folder.filePath(u"cloned"_s);
    const QString stalling = folder.filePath(u"git"_s);
    makeExecutable(stalling,
        "#!/bin/sh\n'" + QFile::encodeName(realGit())
            + "' \"$@\"\nstatus=$?\ncase \"$*\" in *'submodule update'*) : > '" + QFile::encodeName(marker)
            + "'; sleep 60;; esac\nexit $status\n");
    Domain::CancellationSource source;
    std::thread stopper([&] {
        while (!QFileInfo::exists(marker))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        source.cancel();
    });

    EXPECT_THROW(
        submoduleTransfer(processRunner(stalling)).update(clone.root(), { u"sub"_s }, {}, nullptr, source.token()),
        Domain::OperationCanceledException);
    stopper.join();

    EXPECT_FALSE(QFileInfo::exists(QDir(clone.gitDir()).filePath(u"modules/sub"_s)));
    EXPECT_TRUE(QFileInfo(clone.path(u"sub"_s)).isDir());
    EXPECT_TRUE(QDir(clone.path(u"sub"_s)).isEmpty());
    EXPECT_EQ(clone.head(), head);
    EXPECT_EQ(bytesOf(QDir(clone.gitDir()).filePath(u"index"_s)), index);
    EXPECT_EQ(clone.read(u"top.txt"_s), "top\n");
    // A later update clones it whole.
    EXPECT_EQ(submoduleTransfer().update(clone.root(), { u"sub"_s }, {}, nullptr, {}), QString());
    EXPECT_EQ(clone.read(u"sub/lib.txt"_s), "library\n");
}

TEST(SubmoduleTransferTest, ACancelledUpdateOfAnExistingSubmoduleRemovesNothing)
{
    SubmoduleSetup setup;
    const TestRepository clone = setup.freshClone();
    ASSERT_EQ(submoduleTransfer().update(clone.root(), { u"sub"_s }, {}, nullptr, {}), QString());
    Domain::CancellationSource source;
    source.cancel();

    EXPECT_THROW(submoduleTransfer().update(clone.root(), { u"sub"_s }, {}, nullptr, source.token()),
        Domain::OperationCanceledException);

    EXPECT_TRUE(QFileInfo::exists(QDir(clone.gitDir()).filePath(u"modules/sub/HEAD"_s)));
    EXPECT_EQ(clone.read(u"sub/lib.txt"_s), "library\n");
}

// Whether an update is a first clone: only when the module folder is missing and the working folder is missing
// or empty.
struct NewCloneCase {
    const char* name;
    bool moduleExists;
    bool folderExists;
    bool folderHoldsAnEntry;
    bool newClone;
};

void PrintTo(const NewCloneCase& value, std::ostream* out)
{
    *out << value.name;
}

class NewCloneTest : public testing::TestWithParam<NewCloneCase> { };

TEST_P(NewCloneTest, IsFoundOnlyForAnUntouchedSubmodule)
{
    const NewCloneCase& testCase = GetParam();
    QTemporaryDir folder;
    const QString module = folder.filePath(u"git/modules/lib"_s);
    const QString working = folder.filePath(u"lib"_s);
    if (testCase.moduleExists)
        QDir().mkpath(module);
    if (testCase.folderExists)
        QDir().mkpath(working);
    if (testCase.folderHoldsAnEntry)
        writeFile(working + u"/.hidden"_s, "x");

    const std::optional<SubmoduleTransfer::NewClone> found = SubmoduleTransfer::NewClone::of(module, working);

    if (testCase.newClone)
        EXPECT_EQ(found, (SubmoduleTransfer::NewClone { .module = module, .folder = working }));
    else
        EXPECT_EQ(found, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewCloneTest,
    testing::Values(NewCloneCase { "NothingThere", false, false, false, true },
        NewCloneCase { "EmptyWorkingFolder", false, true, false, true },
        NewCloneCase { "WorkingFolderWithAnEntry", false, true, true, false },
        NewCloneCase { "ModuleFolderExists", true, true, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubmoduleTransferTest, TakingBackANewCloneRemovesTheModuleAndEmptiesTheWorkingFolder)
{
    QTemporaryDir folder;
    const QString module = folder.filePath(u"git/modules/lib"_s);
    const QString working = folder.filePath(u"lib"_s);
    const std::optional<SubmoduleTransfer::NewClone> clone = SubmoduleTransfer::NewClone::of(module, working);
    ASSERT_TRUE(clone);
    writeFile(module + u"/objects/pack/x.pack"_s, "pack");
    writeFile(working + u"/src/a.txt"_s, "a");
    writeFile(folder.filePath(u"git/modules/kept/HEAD"_s), "ref: refs/heads/main\n");

    EXPECT_TRUE(clone->takeBack());

    EXPECT_FALSE(QFileInfo::exists(module));
    EXPECT_TRUE(QFileInfo(working).isDir());
    EXPECT_TRUE(QDir(working).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"git/modules/kept/HEAD"_s)));
}

} // namespace
} // namespace Orvo::Tests
