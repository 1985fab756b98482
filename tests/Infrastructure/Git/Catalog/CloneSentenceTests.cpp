// The sentences a clone ends with, each reached with the real git: a folder that is no repository, a folder name
// longer than the file system takes, refused and missing credentials at git's smart HTTP over TLS, a parent path
// through a file, Git LFS content missing on the remote, a hook of the user's that leaves no working copy, and a
// folder another program fills while git starts.

#include "Infrastructure/Git/Catalog/GitCloneOperation.h"

#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/HttpsGitServer.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;

namespace Orvo::Tests {
namespace {

CloneResult clonedWith(const CloneRequest& request, std::shared_ptr<const GitProcessRunner> runner = processRunner())
{
    return GitCloneOperation(runner, std::make_shared<GitRepositoryProbe>(runner), nullptr, std::nullopt)
        .clone(request, {});
}

// The test home's global configuration followed by the given lines, in force while it lives.
struct ExtraGlobalConfiguration {
    explicit ExtraGlobalConfiguration(const QByteArray& extra)
    {
        writeFile(path, bytesOf(QDir::home().filePath(u".gitconfig"_s)) + extra);
        environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(path));
    }

    QTemporaryDir folder;
    QString path = folder.filePath(u"config"_s);
    ScopedEnvironment environment;
};

// A clone git refuses; "<scratch>" stands for a scratch folder holding "file" (a file) and "plain" (a folder with a
// file that is no repository); "<served>" for the address of a repository served over HTTPS.
struct FailedCloneCase {
    std::string name;
    QString address;
    QString target;
    QString sentence;
};

[[maybe_unused]] void PrintTo(const FailedCloneCase& test, std::ostream* out)
{
    *out << test.name;
}

class FailedCloneSentenceTest : public testing::TestWithParam<FailedCloneCase> { };

TEST_P(FailedCloneSentenceTest, SaysWhyAndLeavesNoFolder)
{
    const FailedCloneCase& test = GetParam();
    const QTemporaryDir scratch;
    writeFile(scratch.filePath(u"file"_s), "x");
    writeFile(scratch.filePath(u"plain/readme.txt"_s), "not a repository\n");
    const QTemporaryDir served;
    const TestRepository source;
    source.commitFile(u"a.txt"_s, "served\n", u"served"_s);
    TestRepository::runGit(served.path(), { "clone", "-q", "--bare", source.root(), "served.git" });
    const HttpsGitServer server(served.path(), u"orvo"_s, "clone-password");
    QString address = test.address;
    address.replace(u"<served>"_s, server.address(u"served.git"_s).mid(QStringLiteral("https://").size()));
    address.replace(u"<scratch>"_s, scratch.path());
    QString target = test.target;
    target.replace(u"<scratch>"_s, scratch.path());

    const CloneResult result = clonedWith(CloneRequest { .cloneUrl = address, .targetFolder = target });

    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, test.sentence) << result.details.value_or(QString()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(result.details.value_or(QString()).contains(u"clone-password"_s));
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedCloneSentenceTest,
    testing::Values(FailedCloneCase { "AFolderThatIsNoRepository", u"<scratch>/plain"_s, u"<scratch>/clone"_s,
                        u"Git could not clone this repository. Review the details below, then retry."_s },
        FailedCloneCase { "AFolderNameLongerThanTheFileSystemTakes", u"https://<served>"_s,
            u"<scratch>/"_s + QString(300, u'n'),
            u"Git could not create the folder for the clone. Choose another folder, then retry."_s },
        FailedCloneCase { "AWrongPassword", u"https://orvo:wrong-password@<served>"_s, u"<scratch>/clone"_s,
            u"Git authentication failed. Check the account in Settings and its repository permissions, or your "
            u"existing Git credentials and SSH agent."_s },
        FailedCloneCase { "NoCredentialsAtAll", u"https://<served>"_s, u"<scratch>/clone"_s,
            u"Git authentication failed. Check the account in Settings and its repository permissions, or your "
            u"existing Git credentials and SSH agent."_s },
        FailedCloneCase { "AParentPathThroughAFile", u"https://<served>"_s, u"<scratch>/file/inner/clone"_s,
            u"Clone could not start or finish. Check the folder, the address, your network and the Git "
            u"installation."_s }),
    CaseName());

TEST(CloneSentenceTest, ReportsThatItClonesBeforeGitReportsAnything)
{
    const TestRepository remote = TestRepository::bare();
    const TestRepository author;
    author.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    author.git({ u"push"_s, u"-q"_s, remote.root(), u"main"_s });
    const QTemporaryDir scratch;
    const auto progress = std::make_shared<RecordedWriteProgress>();

    const CloneResult result = clonedWith(
        CloneRequest { .cloneUrl = remote.root(), .targetFolder = scratch.filePath(u"clone"_s), .progress = progress });

    EXPECT_EQ(result, (CloneResult { .succeeded = true, .message = u"Repository cloned."_s }));
    ASSERT_FALSE(progress->texts().isEmpty());
    EXPECT_EQ(progress->texts().first(), u"Cloning repository…"_s);
}

TEST(CloneSentenceTest, LfsContentMissingOnTheRemoteRemovesTheClone)
{
    LfsRemote remote;
    remote.publish({ lfsContent(7) });
    ASSERT_TRUE(QDir(remote.bare.root() + u"/lfs"_s).removeRecursively());
    const ExtraGlobalConfiguration global("[filter \"lfs\"]\n\tprocess = git-lfs filter-process\n\trequired = true\n"
                                          "\tclean = git-lfs clean -- %f\n\tsmudge = git-lfs smudge -- %f\n");
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(u"clone"_s);

    const CloneResult result = clonedWith(CloneRequest { .cloneUrl = remote.bare.root(), .targetFolder = target });

    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
        u"Git LFS could not download the content of the repository's files, so the clone was removed. Git LFS's "
        u"details are below."_s);
    EXPECT_TRUE(result.details.has_value());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(CloneSentenceTest, AHookThatLeavesABareRepositoryIsNoUsableWorkingCopy)
{
    const TestRepository remote = TestRepository::bare();
    const TestRepository author;
    author.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    author.git({ u"push"_s, u"-q"_s, remote.root(), u"main"_s });
    // The user's hooks for every repository; the one run after the checkout marks the repository bare.
    const QTemporaryDir hooks;
    makeExecutable(hooks.filePath(u"post-checkout"_s), "#!/bin/sh\ngit config core.bare true\n");
    const ExtraGlobalConfiguration global("[core]\n\thooksPath = " + QFile::encodeName(hooks.path()) + "\n");
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(u"clone"_s);

    const CloneResult result = clonedWith(CloneRequest { .cloneUrl = remote.root(), .targetFolder = target });

    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
        u"Git finished, but the cloned folder is not a usable working copy. Review it in your Git tools."_s);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(CloneSentenceTest, AFolderAnotherProgramFillsAsGitStartsIsRefusedAndKept)
{
    const TestRepository remote = TestRepository::bare();
    const TestRepository author;
    author.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    author.git({ u"push"_s, u"-q"_s, remote.root(), u"main"_s });
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(u"clone"_s);
    const QByteArray folder = QFile::encodeName(target);
    // Another program writes its own file into the folder after Orvo found it free, just before git looks.
    const StandInPrograms programs;
    const auto git = programs.script(u"git"_s,
        "for argument in \"$@\"; do [ \"$argument\" = clone ] && mkdir -p '" + folder + "' && echo theirs > '" + folder
            + "/notes.txt'; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");

    const CloneResult result
        = clonedWith(CloneRequest { .cloneUrl = remote.root(), .targetFolder = target }, processRunner(git));

    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, u"The target folder already exists and is not empty. Choose another folder."_s);
    // Git wrote nothing there: the other program's file is not the clone's to take back.
    EXPECT_EQ(bytesOf(target + u"/notes.txt"_s), QByteArray("theirs\n"));
}

} // namespace
} // namespace Orvo::Tests
