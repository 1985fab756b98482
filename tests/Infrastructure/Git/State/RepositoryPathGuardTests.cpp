/*
 * Pins how a path is resolved against a repository root and how links below that root are noticed.
 * The first suite works on path text with a root that the tests do not create; the second builds a
 * small tree with a linked folder in a temporary directory and asks about paths through and around
 * the link.
 */
#include "Infrastructure/Git/State/RepositoryPathGuard.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

namespace {

struct PathCase {
    const char* name;
    QString relative;
    QString expected; // empty: outside the repository
};

[[maybe_unused]] void PrintTo(const PathCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.relative);
}

class RepositoryPathGuardSafePathTest : public testing::TestWithParam<PathCase> { };

TEST_P(RepositoryPathGuardSafePathTest, ResolvesInsideOrRefuses)
{
    const QString root = QStringLiteral("/work/repo");
    const PathCase& c = GetParam();
    // The root is tried with and without a trailing slash; both must give the same answer, with no
    // doubled slash in the result.
    for (const QString& form : { root, root + "/" }) {
        if (c.expected.isEmpty()) {
            try {
                RepositoryPathGuard::safePath(form, c.relative);
                // Reached only if the path was accepted. The failure is recorded without leaving
                // the test, so the other form of the root is still tried.
                ADD_FAILURE() << "accepted " << c.relative.toStdString();
            } catch (const Orvo::Domain::IOException& error) {
                EXPECT_EQ(error.message(), "Path outside repository.");
            }
        } else {
            EXPECT_EQ(RepositoryPathGuard::safePath(form, c.relative), c.expected);
        }
    }
}

// A path is judged by where it ends up, not by how it is written: d/../a.txt becomes a.txt and is
// accepted, and so is an absolute path below the root. The path ../repo2/x becomes /work/repo2/x,
// which starts with the text /work/repo yet lies outside, so comparing prefixes needs the
// separator. The root itself is refused as well.
INSTANTIATE_TEST_SUITE_P(Paths, RepositoryPathGuardSafePathTest,
    testing::Values(PathCase { "Plain", "a.txt", "/work/repo/a.txt" },
        PathCase { "Nested", "d/e/f", "/work/repo/d/e/f" },
        PathCase { "DotsThatStayInside", "d/../a.txt", "/work/repo/a.txt" }, PathCase { "Parent", "../x", "" },
        PathCase { "SiblingWithSamePrefix", "../repo2/x", "" }, PathCase { "Absolute", "/etc/passwd", "" },
        PathCase { "AbsoluteInside", "/work/repo/a", "/work/repo/a" }, PathCase { "RootItself", ".", "" },
        PathCase { "Empty", "", "" }, PathCase { "Nul", QStringLiteral("a") + QChar(u'\0') + "b", "" },
        PathCase { "BackslashIsAName", "..\\x", "/work/repo/..\\x" },
        PathCase { "OtherLetterCaseIsAnotherFolder", "../REPO/x", "" }),
    Orvo::Tests::CaseName());

class RepositoryPathGuardLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("repo/real/inner"));
        root = folder.filePath("repo");
        // QFile::link takes the target first and the name of the link second, so linked points at
        // real and a.txt can be reached with and without a link.
        ASSERT_TRUE(QFile::link(root + "/real", root + "/linked"));
        QFile file(root + "/real/inner/a.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
    QString root;
};

TEST_F(RepositoryPathGuardLinkTest, FileBelowALinkedFolderHasALink)
{
    // The link sits in the middle of this path. Looking at the last part alone would find an
    // ordinary file and miss it.
    EXPECT_TRUE(RepositoryPathGuard::hasLink(root, root + "/linked/inner/a.txt"));
    EXPECT_TRUE(RepositoryPathGuard::hasLink(root, root + "/linked"));
    EXPECT_FALSE(RepositoryPathGuard::hasLink(root, root + "/real/inner/a.txt"));
}

TEST_F(RepositoryPathGuardLinkTest, LinkedFileAndDanglingLinkCount)
{
    ASSERT_TRUE(QFile::link(root + "/real/inner/a.txt", root + "/file-link"));
    // The target does not exist, so a check that follows links, as QFile::exists does, would take
    // this path for missing.
    ASSERT_TRUE(QFile::link(root + "/nowhere", root + "/dangling"));
    EXPECT_TRUE(RepositoryPathGuard::hasLink(root, root + "/file-link"));
    EXPECT_TRUE(RepositoryPathGuard::hasLink(root, root + "/dangling"));
}

TEST_F(RepositoryPathGuardLinkTest, RootAndItsParentsAreNotLookedAt)
{
    const QString linkedRoot = folder.filePath("linked-repo");
    ASSERT_TRUE(QFile::link(root, linkedRoot));
    // The root is itself a link here, but the parts below it are not.
    EXPECT_FALSE(RepositoryPathGuard::hasLink(linkedRoot, linkedRoot + "/real/inner/a.txt"));
    // Both arguments name the root, apart from the slash, so no part is left to check although the
    // path is a link.
    EXPECT_FALSE(RepositoryPathGuard::hasLink(linkedRoot + "/", linkedRoot));
}

TEST_F(RepositoryPathGuardLinkTest, MissingPartsAreCheckedFromTheFirstExistingParent)
{
    // The folders new and deeper do not exist in either path, so the answer depends on the
    // existing part: real is a folder, linked is a link.
    EXPECT_FALSE(RepositoryPathGuard::hasLink(root, root + "/real/new/deeper/file"));
    EXPECT_TRUE(RepositoryPathGuard::hasLink(root, root + "/linked/new/deeper/file"));
}

} // namespace
