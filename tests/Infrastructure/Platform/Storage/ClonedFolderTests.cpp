// Taking back what a failed clone wrote, on real folders: read-only files and folders go, links are removed as
// themselves and never followed, and a file that cannot be removed makes the answer false.

#include "Infrastructure/Platform/Storage/ClonedFolder.h"

#include "Support/Files.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A clone's folder as git leaves it: read-only object files in read-only folders, and a nested folder.
QString clonedFolder(const QTemporaryDir& parent)
{
    const QString folder = parent.filePath(QStringLiteral("clone"));
    writeFile(folder + QStringLiteral("/.git/objects/ab/cdef"), "object");
    writeFile(folder + QStringLiteral("/src/deep/file.txt"), "text");
    setMode(folder + QStringLiteral("/.git/objects/ab/cdef"), 0444);
    setMode(folder + QStringLiteral("/.git/objects/ab"), 0555);
    setMode(folder + QStringLiteral("/src/deep"), 0);
    return folder;
}

TEST(ClonedFolderTest, AFolderThatNeverExistedAnswersTrueAndChangesNothing)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("never"));

    EXPECT_TRUE(ClonedFolder::takeBack(folder, false));
    EXPECT_TRUE(ClonedFolder::takeBack(folder, true));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QDir(parent.path()).isEmpty());
}

TEST(ClonedFolderTest, AFolderWithReadOnlyContentIsRemovedCompletely)
{
    QTemporaryDir parent;
    const QString folder = clonedFolder(parent);

    EXPECT_TRUE(ClonedFolder::takeBack(folder, false));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(ClonedFolderTest, KeepingTheFolderLeavesItEmpty)
{
    QTemporaryDir parent;
    const QString folder = clonedFolder(parent);
    writeFile(folder + QStringLiteral("/top.txt"), "top");

    EXPECT_TRUE(ClonedFolder::takeBack(folder, true));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

TEST(ClonedFolderTest, LinksAreRemovedAsThemselvesAndTheirTargetsStay)
{
    QTemporaryDir parent;
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    writeFile(target + QStringLiteral("/precious.txt"), "precious");
    setMode(target, 0555);
    const QString folder = parent.filePath(QStringLiteral("clone"));
    writeFile(folder + QStringLiteral("/inside.txt"), "inside");
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/folder-link")));
    ASSERT_TRUE(QFile::link(target + QStringLiteral("/precious.txt"), folder + QStringLiteral("/file-link")));

    EXPECT_TRUE(ClonedFolder::takeBack(folder, false));

    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(bytesOf(target + QStringLiteral("/precious.txt")), "precious");
    // Not even the target's mode was touched.
    EXPECT_EQ(QFileInfo(target).permissions() & QFile::WriteOwner, QFileDevice::Permissions());
    setMode(target, 0755);
}

TEST(ClonedFolderTest, ALinkInPlaceOfTheFolderIsNeverFollowed)
{
    QTemporaryDir parent;
    QTemporaryDir outside;
    writeFile(outside.filePath(QStringLiteral("precious.txt")), "precious");
    const QString folder = parent.filePath(QStringLiteral("clone"));
    ASSERT_TRUE(QFile::link(outside.path(), folder));

    EXPECT_FALSE(ClonedFolder::takeBack(folder, true));
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(ClonedFolder::takeBack(folder, false));
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_EQ(bytesOf(outside.filePath(QStringLiteral("precious.txt"))), "precious");
}

// A file that cannot be removed (immutable here, as even the superuser cannot remove it) makes the answer false;
// what could be removed is gone.
TEST(ClonedFolderTest, AFileThatCannotBeRemovedAnswersFalseAndLeavesTheRestAsFarAsItGot)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("clone"));
    const QString held = folder + QStringLiteral("/held/file.txt");
    writeFile(held, "held");
    writeFile(folder + QStringLiteral("/other/file.txt"), "other");
    if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), held }) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // Removable again however the test ends, so that its folder goes with it.
    const auto release = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), held });
    });

    const bool takenBack = ClonedFolder::takeBack(folder, false);

    EXPECT_FALSE(takenBack);
    EXPECT_EQ(bytesOf(held), "held");
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/other")));
}

} // namespace
