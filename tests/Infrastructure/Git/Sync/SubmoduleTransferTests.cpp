#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/RecordingProgressSink.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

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

// A lent credential that hides a word, counting how many are lent at once.
class CountedCredential : public Infrastructure::LentCredential {
public:
    explicit CountedCredential(int& alive, int& mostAlive)
        : alive_(alive)
    {
        mostAlive = std::max(mostAlive, ++alive_);
    }
    ~CountedCredential() override { --alive_; }
    Infrastructure::GitEnvironment environment(const QString& askPassPath) const override
    {
        return { { u"ORVO_LENT_ASKPASS"_s, askPassPath } };
    }
    QStringList arguments() const override { return { u"-c"_s, u"credential.lent=yes"_s }; }
    QString redact(const QString& text) const override { return QString(text).replace(u"missing-lent"_s, u"[lent]"_s); }

private:
    int& alive_;
};

TEST(SubmoduleTransferTest, EachPathGetsItsOwnLentCredentialDisposedWhenItsGitHasEnded)
{
    SubmoduleSetup setup;
    setup.super.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"--quiet"_s,
        setup.libraryRemote.root(), u"other"_s });
    setup.super.commitAll(u"second submodule"_s);
    setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository clone = setup.freshClone();
    clone.git({ u"submodule"_s, u"init"_s });
    clone.git({ u"config"_s, u"submodule.sub.url"_s, clone.path(u"missing-lent"_s) });
    clone.git({ u"config"_s, u"submodule.other.url"_s, clone.path(u"missing-lent-too"_s) });
    int alive = 0;
    int mostAlive = 0;
    int calls = 0;
    const Infrastructure::CredentialBrokerFactory brokers = [&](const Domain::CancellationToken&) {
        ++calls;
        return std::make_unique<CountedCredential>(alive, mostAlive);
    };
    RecordingProgressSink progress;
    const LoggingGit git;

    const QString details = Infrastructure::SubmoduleTransfer(processRunner(git.executable()), u"/opt/orvo/orvo"_s)
                                .update(clone.root(), { u"sub"_s, u"other"_s }, brokers, &progress, {});

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(mostAlive, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(details.split(u'\n').filter(u"[lent]"_s).size() >= 2, true) << details.toStdString();
    EXPECT_FALSE(details.contains(u"missing-lent"_s)) << details.toStdString();
    EXPECT_EQ(progress.lines, QStringList());
    const QStringList runs = git.takeRuns().filter(u"submodule update"_s);
    ASSERT_EQ(runs.size(), 2);
    for (const QString& run : runs)
        EXPECT_TRUE(run.contains(u"-c credential.lent=yes"_s)) << run.toStdString();
}

TEST(SubmoduleTransferTest, ALentCredentialWithoutTheAskpassProgramIsRefused)
{
    SubmoduleSetup setup;
    const TestRepository clone = setup.freshClone();
    int alive = 0;
    int mostAlive = 0;
    const Infrastructure::CredentialBrokerFactory brokers
        = [&](const Domain::CancellationToken&) { return std::make_unique<CountedCredential>(alive, mostAlive); };

    try {
        submoduleTransfer().update(clone.root(), { u"sub"_s }, brokers, nullptr, {});
        ADD_FAILURE() << "the update ran";
    } catch (const Domain::AccountException& error) {
        EXPECT_EQ(error.message(), u"The Orvo askpass executable is unavailable. Restart the published application."_s);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(clone.gitDir()).filePath(u"modules/sub"_s)));
}

TEST(SubmoduleTransferTest, HidesEveryPasswordOfASubmoduleAddress)
{
    SubmoduleSetup setup;
    setup.super.git({ u"config"_s, u"submodule.sub.url"_s, u"https://me:p%40ss@host.example/lib.git"_s });
    setup.super.git({ u"config"_s, u"submodule.x.url"_s, u"https://other:word2@host.example/x.git"_s });
    const QString basic = QString::fromLatin1(QByteArray("me:p@ss").toBase64());
    const QString text
        = u"fatal: https://me:p%40ss@host.example/lib.git said p@ss; Basic "_s + basic + u"; word2 too; me stays"_s;

    EXPECT_EQ(submoduleTransfer().addressPasswordsHidden(setup.super.root(), text, {}),
        u"fatal: https://me:[credential]@host.example/lib.git said [credential]; Basic [credential]; [credential] "
        u"too; me stays"_s);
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
