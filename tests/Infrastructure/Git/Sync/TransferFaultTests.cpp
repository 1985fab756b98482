// LFS downloads and submodule updates whose git is killed with SIGKILL at random moments (the cancellation ends
// git's whole process group): after every kill the repository reads back whole, nothing the user had is lost,
// and a first clone of a submodule is taken back.

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/FaultLoop.h"
#include "Support/Files.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

// The files of the LFS object folder whose content does not hash to their name: a half-written object.
QStringList brokenObjects(const TestRepository& repository)
{
    QStringList broken;
    for (const QString& file : filesBelow(QDir(repository.gitDir()).filePath(u"lfs/objects"_s))) {
        if (lfsOid(bytesOf(file)) != QFileInfo(file).fileName())
            broken.append(file);
    }
    return broken;
}

// What the user has in the superproject: its head, index and working tree status, and an edited file.
struct UserState {
    QString head;
    QByteArray index;
    QString status;
    QByteArray edited;
    bool operator==(const UserState&) const = default;
};

UserState userState(const TestRepository& repository)
{
    return UserState {
        .head = repository.head(),
        .index = bytesOf(QDir(repository.gitDir()).filePath(u"index"_s)),
        .status = repository.git({ u"status"_s, u"--porcelain"_s, u"--ignore-submodules=all"_s }).text(),
        .edited = repository.read(u"top.txt"_s),
    };
}

TEST(TransferFaultTest, LfsDownloadKilledAtRandomMomentsLosesNothing)
{
    LfsRemote remote;
    QList<QByteArray> contents;
    for (int n = 0; n < 24; ++n)
        contents.append(lfsContent(100 + n, 300000));
    TestRepository clone;
    useLfs(clone);
    clone.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.bare.root() });
    const QString incoming = remote.publish(contents);
    clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    clone.git({ u"-c"_s, u"filter.lfs.smudge=git-lfs smudge --skip -- %f"_s, u"-c"_s,
        u"filter.lfs.process=git-lfs filter-process --skip"_s, u"reset"_s, u"--quiet"_s, u"--hard"_s, incoming });
    // What the user had before: one object of their own and an edit.
    const QByteArray own = lfsContent(999);
    writeFile(lfsObjectPath(clone.gitDir(), own), own);
    clone.write(u"plain.txt"_s, "edited by the user\n");
    const QString head = clone.head();
    const QByteArray index = bytesOf(QDir(clone.gitDir()).filePath(u"index"_s));
    const QString status = clone.git({ u"status"_s, u"--porcelain"_s }).text();

    bool stopped = false;

    FaultLoop loop { .name = "LFS download", .seed = 20240917, .repository = &clone, .kills = 12 };
    loop.prepare = [&](int) {
        // Each run starts again without the downloaded objects.
        for (const QByteArray& content : contents)
            QFile::remove(lfsObjectPath(clone.gitDir(), content));
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        stopped = false;
        try {
            const std::optional<Infrastructure::GitResult> failure
                = lfsTransfer().download(clone.root(), readRemote(clone), incoming, nullptr, token);
            EXPECT_FALSE(failure) << failure->standardError.toStdString();
            return Domain::GitWriteResult { .outcome
                = failure ? Domain::GitWriteOutcome::Rejected : Domain::GitWriteOutcome::Succeeded };
        } catch (const Domain::OperationCanceledException&) {
            // A stopped download answers nothing.
            stopped = true;
            return Domain::GitWriteResult { .outcome = Domain::GitWriteOutcome::Uncertain };
        }
    };
    loop.check = [&](const Domain::GitWriteResult&) {
        bool all = true;
        for (const QByteArray& content : contents)
            all = all && bytesOf(lfsObjectPath(clone.gitDir(), content)) == content;
        if (!stopped) {
            for (const QByteArray& content : contents)
                EXPECT_EQ(bytesOf(lfsObjectPath(clone.gitDir(), content)), content);
        }
        EXPECT_EQ(brokenObjects(clone), QStringList());
        EXPECT_EQ(bytesOf(lfsObjectPath(clone.gitDir(), own)), own);
        EXPECT_EQ(clone.head(), head);
        EXPECT_EQ(bytesOf(QDir(clone.gitDir()).filePath(u"index"_s)), index);
        EXPECT_EQ(clone.git({ u"status"_s, u"--porcelain"_s }).text(), status);
        EXPECT_EQ(clone.read(u"plain.txt"_s), "edited by the user\n");
        EXPECT_TRUE(readsBackWholeAfterTransfer(clone));
        return FaultFinding { all ? WriteEffect::Done : WriteEffect::Between, stopped ? "stopped" : "downloaded" };
    };
    loop.run();

    // A download after all the kills still brings everything.
    for (const QByteArray& content : contents)
        QFile::remove(lfsObjectPath(clone.gitDir(), content));
    ASSERT_FALSE(lfsTransfer().download(clone.root(), readRemote(clone), incoming, nullptr, {}));
    for (const QByteArray& content : contents)
        EXPECT_EQ(bytesOf(lfsObjectPath(clone.gitDir(), content)), content);
}

TEST(TransferFaultTest, SubmoduleUpdateKilledAtRandomMomentsTakesBackTheFirstCloneAndLosesNothing)
{
    SubmoduleSetup setup;
    // A library with enough history that cloning it takes a while.
    for (int n = 0; n < 40; ++n)
        setup.library.write(u"src/file%1.txt"_s.arg(n), lfsContent(n, 20000));
    setup.library.commitAll(u"library sources"_s);
    setup.library.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    TestRepository::runGit(setup.super.path(u"sub"_s), { u"pull"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    setup.super.commitAll(u"newer library"_s);
    setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository clone = setup.freshClone();
    clone.write(u"top.txt"_s, "edited by the user\n");
    clone.write(u"notes.txt"_s, "untracked notes\n");
    const UserState before = userState(clone);
    const QString module = QDir(clone.gitDir()).filePath(u"modules/sub"_s);
    const QString working = clone.path(u"sub"_s);

    bool stopped = false;
    const Infrastructure::SubmoduleTransfer::NewClone again { .module = module, .folder = working };

    FaultLoop loop { .name = "submodule update", .seed = 20240918, .repository = &clone, .kills = 12 };
    loop.prepare = [&](int run) {
        // Every run clones it for the first time again.
        if (run > 0) {
            ASSERT_TRUE(again.takeBack());
        }
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        stopped = false;
        try {
            const QString details = submoduleTransfer().update(clone.root(), { u"sub"_s }, {}, nullptr, token);
            EXPECT_EQ(details, QString());
            return Domain::GitWriteResult { .outcome
                = details.isEmpty() ? Domain::GitWriteOutcome::Succeeded : Domain::GitWriteOutcome::Rejected };
        } catch (const Domain::OperationCanceledException&) {
            // A stopped update answers nothing.
            stopped = true;
            return Domain::GitWriteResult { .outcome = Domain::GitWriteOutcome::Uncertain };
        }
    };
    loop.check = [&](const Domain::GitWriteResult&) {
        std::string state;
        bool cloned = false;
        if (!stopped) {
            EXPECT_EQ(TestRepository::runGit(working, { u"rev-parse"_s, u"HEAD"_s }).text(), setup.library.head());
            EXPECT_EQ(TestRepository::runGit(working, { u"status"_s, u"--porcelain"_s }).text(), QString());
            cloned = TestRepository::runGit(working, { u"rev-parse"_s, u"HEAD"_s }).text() == setup.library.head();
            state = "cloned";
        } else {
            // The first clone is taken back: no module folder, an empty working folder.
            EXPECT_FALSE(QFileInfo::exists(module));
            EXPECT_TRUE(QFileInfo(working).isDir());
            EXPECT_TRUE(QDir(working).isEmpty());
            state = "stopped, taken back";
        }
        EXPECT_EQ(userState(clone), before);
        EXPECT_EQ(clone.read(u"notes.txt"_s), "untracked notes\n");
        EXPECT_FALSE(QFileInfo::exists(QDir(clone.gitDir()).filePath(u"config.lock"_s)));
        EXPECT_TRUE(readsBackWholeAfterTransfer(clone));
        return FaultFinding { cloned ? WriteEffect::Done : WriteEffect::Between, state };
    };
    loop.run();
    ASSERT_TRUE(again.takeBack());
}

} // namespace
} // namespace Orvo::Tests
