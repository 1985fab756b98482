/*
 * Checks the search for submodule commits that a branch records but the submodule's remotes lack,
 * which a push uses to refuse. Most tests share one path: a setup with a submodule, a new commit
 * recorded in the superproject, an optional change, then a search from the superproject's head.
 * The changes cover a pushed commit and states in which the question cannot be answered locally.
 * Two further tests look at the cost without .gitmodules and at the parser of git's raw log
 * output.
 */
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"

#include "Domain/Presentation/Text/TransportText.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/OutputStreams.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

// The superproject records a new commit of "sub" that was committed in the submodule but pushed nowhere.
QString recordUnpushedCommit(const SubmoduleSetup& setup)
{
    const QString sub = setup.super.path(u"sub"_s);
    writeFile(sub + u"/lib.txt"_s, "changed\n");
    // The -a option takes in tracked files only, so lib.txt must already belong to the submodule.
    TestRepository::runGit(sub, { u"commit"_s, u"--quiet"_s, u"-am"_s, u"unpushed"_s });
    // Committing in the superproject after the submodule moves its gitlink to the new commit. The
    // returned id is the head that the searches start from.
    return setup.super.commitAll(u"records the unpushed commit"_s);
}

TEST(UnpushedSubmodulesTest, FindsASubmoduleCommitMissingFromItsRemotesAndWordsTheRefusal)
{
    SubmoduleSetup setup;
    const QString head = recordUnpushedCommit(setup);

    const QStringList found = unpushedSubmodules().find(setup.super.root(), head, u"origin"_s, {});

    EXPECT_EQ(found, QStringList { u"sub"_s });
    EXPECT_EQ(Domain::TransportText::submodulesNotPushed(found),
        u"Push submodule sub first. This branch records a commit of it that none of its remotes has, so others "
        u"could not fetch that commit."_s);
}

TEST(UnpushedSubmodulesTest, APushedSubmoduleCommitIsNotReported)
{
    SubmoduleSetup setup;
    const QString head = recordUnpushedCommit(setup);
    // HEAD:main works whether or not the submodule is on a branch. The push also moves its
    // origin/main, which is how the commit becomes known as present on the remote.
    TestRepository::runGit(setup.super.path(u"sub"_s), { u"push"_s, u"--quiet"_s, u"origin"_s, u"HEAD:main"_s });

    EXPECT_EQ(unpushedSubmodules().find(setup.super.root(), head, u"origin"_s, {}), QStringList());
}

// The cases in which nothing is reported although the branch records a commit the submodule's remote lacks.
struct NotReportedCase {
    const char* name;
    // Changes the setup after the unpushed commit was recorded.
    void (*change)(const SubmoduleSetup&);
};

void PrintTo(const NotReportedCase& value, std::ostream* out)
{
    *out << value.name;
}

class UnpushedNotReportedTest : public testing::TestWithParam<NotReportedCase> { };

TEST_P(UnpushedNotReportedTest, ReportsNothing)
{
    SubmoduleSetup setup;
    const QString head = recordUnpushedCommit(setup);
    // The change comes after the recording, so head still names a superproject commit with the
    // unpushed gitlink.
    GetParam().change(setup);

    EXPECT_EQ(unpushedSubmodules().find(setup.super.root(), head, u"origin"_s, {}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpushedNotReportedTest,
    testing::Values(NotReportedCase { "SubmoduleWithoutWorkingCopy",
                        [](const SubmoduleSetup& setup) {
                            QDir(setup.super.path(u"sub"_s)).removeRecursively();
                            // The empty folder is put back because that is how a submodule that
                            // was not checked out looks.
                            QDir().mkpath(setup.super.path(u"sub"_s));
                        } },
        NotReportedCase { "SubmoduleWithoutRemoteTrackingBranch",
            [](const SubmoduleSetup& setup) {
                // Without origin/main nothing local tells which commits the remote has.
                TestRepository::runGit(
                    setup.super.path(u"sub"_s), { u"update-ref"_s, u"-d"_s, u"refs/remotes/origin/main"_s });
                TestRepository::runGit(
                    setup.super.path(u"sub"_s), { u"update-ref"_s, u"-d"_s, u"refs/remotes/origin/HEAD"_s });
            } },
        NotReportedCase { "RecordedCommitMissingInTheSubmodule",
            [](const SubmoduleSetup& setup) {
                const QString sub = setup.super.path(u"sub"_s);
                TestRepository::runGit(sub, { u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
                // The order matters: after the reset only the reflog still holds the commit, and
                // gc would keep it as long as an entry names it.
                TestRepository::runGit(sub, { u"reflog"_s, u"expire"_s, u"--expire=now"_s, u"--all"_s });
                TestRepository::runGit(sub, { u"gc"_s, u"--quiet"_s, u"--prune=now"_s });
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnpushedSubmodulesTest, WithoutGitmodulesNoHistoryIsWalked)
{
    TestRepository repository;
    const QString head = repository.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    const LoggingGit git;

    EXPECT_EQ(unpushedSubmodules(processRunner(git.executable())).find(repository.root(), head, u"origin"_s, {}),
        QStringList());
    // Not a single git process may be started, so repositories without submodules pay nothing for
    // the check.
    EXPECT_EQ(git.takeRuns(), QStringList());
}

TEST(UnpushedSubmodulesTest, ReadsTheGitlinksOfRawLogOutputInOrder)
{
    const QString a(40, u'a');
    const QString b(40, u'b');
    const QString c(40, u'c');
    // Each record is a header, a NUL, the path and a NUL. Mode 160000 marks a gitlink, and the new
    // mode decides: the added sü and the changed lib/x count, while file.txt is an ordinary file
    // and gone has new mode 000000.
    const QByteArray output = (u":000000 160000 "_s + QString(40, u'0') + u' ' + a + u" A"_s).toUtf8() + '\0'
        + "s\xc3\xbc" + '\0' + (u":100644 100644 "_s + a + u' ' + b + u" M"_s).toUtf8() + '\0' + "file.txt" + '\0'
        + (u":160000 160000 "_s + a + u' ' + c + u" M"_s).toUtf8() + '\0' + "lib/x" + '\0'
        + (u":160000 000000 "_s + c + u' ' + QString(40, u'0') + u" D"_s).toUtf8() + '\0' + "gone" + '\0';
    // The first header alone is 98 bytes, so in pieces of 7 it has to be joined from 14 of them.
    ChunkedStream stream(output, 7);

    const QList<std::pair<QString, QString>> gitlinks = Infrastructure::UnpushedSubmodules::readGitlinks(stream, {});

    // The new id is reported, so lib/x, which went from a to c, yields c.
    EXPECT_EQ(gitlinks, (QList<std::pair<QString, QString>> { { u"sü"_s, a }, { u"lib/x"_s, c } }));
}

} // namespace
} // namespace Orvo::Tests
