// What the probe tells of real folders: missing ones, plain folders, working copies (on a branch, detached, with
// and without an origin, probed from a subfolder), bare repositories, git data folders, and repositories git
// refuses (another owner, an unknown extension).

#include "Infrastructure/Git/Catalog/CatalogAddressRedactor.h"
#include "Infrastructure/Git/Catalog/GitRepositoryProbe.h"

#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <unistd.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

using Status = RepositoryLinkStatus;

RepositoryProbe probeOf(const QString& folder)
{
    return GitRepositoryProbe(processRunner()).probe(folder, {});
}

TEST(GitRepositoryProbeTest, AWorkingCopyOnABranchWithAnOrigin)
{
    const TestRepository repository;
    repository.commitFile(QStringLiteral("src/a.txt"), "a\n", QStringLiteral("first"));
    repository.git({ "remote", "add", "origin", "https://alice:s3cret@example.test/team/app.git" });
    const RepositoryProbe found = probeOf(repository.path(QStringLiteral("src")));
    EXPECT_EQ(found,
        (RepositoryProbe { .status = Status::Valid,
            .branch = QStringLiteral("main"),
            .remoteUrl = QStringLiteral("https://example.test/team/app.git"),
            .root = repository.root() }));
}

TEST(GitRepositoryProbeTest, ADetachedWorkingCopyWithoutOriginHasNoBranchAndNoAddress)
{
    const TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    repository.git({ "checkout", "--quiet", "--detach" });
    EXPECT_EQ(probeOf(repository.root()), (RepositoryProbe { .status = Status::Valid, .root = repository.root() }));
}

struct ProbeCase {
    const char* name;
    // Makes the folder to probe inside the temporary folder and returns it.
    std::function<QString(const QString& scratch)> make;
    Status expected;
};

[[maybe_unused]] void PrintTo(const ProbeCase& test, std::ostream* out)
{
    *out << test.name;
}

class ProbeStatusTest : public testing::TestWithParam<ProbeCase> { };

TEST_P(ProbeStatusTest, AnswersTheFoldersStatus)
{
    const QTemporaryDir scratch;
    const QString folder = GetParam().make(scratch.path());
    EXPECT_EQ(probeOf(folder), (RepositoryProbe { .status = GetParam().expected }));
}

QString initialised(const QString& folder, const QStringList& extra = {})
{
    QDir().mkpath(folder);
    TestRepository::runGit(folder, QStringList { QStringLiteral("init"), QStringLiteral("--quiet") } + extra);
    return folder;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProbeStatusTest,
    testing::Values(ProbeCase { "Empty", [](const QString&) { return QString(); }, Status::Missing },
        ProbeCase { "Blank", [](const QString&) { return QStringLiteral("  "); }, Status::Missing },
        ProbeCase { "NoSuchFolder", [](const QString& s) { return s + QStringLiteral("/gone"); }, Status::Missing },
        ProbeCase { "AFile",
            [](const QString& s) {
                writeFile(s + QStringLiteral("/file"), "x");
                return s + QStringLiteral("/file");
            },
            Status::Missing },
        ProbeCase { "PlainFolder",
            [](const QString& s) {
                QDir().mkpath(s + QStringLiteral("/plain"));
                return s + QStringLiteral("/plain");
            },
            Status::NotRepository },
        ProbeCase { "Bare",
            [](const QString& s) { return initialised(s + QStringLiteral("/bare.git"), { QStringLiteral("--bare") }); },
            Status::Bare },
        ProbeCase { "GitFolder",
            [](const QString& s) { return initialised(s + QStringLiteral("/w")) + QStringLiteral("/.git"); },
            Status::GitDirectory },
        ProbeCase { "InsideTheGitFolder",
            [](const QString& s) { return initialised(s + QStringLiteral("/w")) + QStringLiteral("/.git/refs/heads"); },
            Status::GitDirectory },
        ProbeCase { "AGitSegmentInAnyCaseWhereGitFails",
            [](const QString& s) {
                QDir().mkpath(s + QStringLiteral("/x/.GIT/y"));
                return s + QStringLiteral("/x/.GIT/y");
            },
            Status::GitDirectory },
        ProbeCase { "UnknownExtension",
            [](const QString& s) {
                const QString folder = initialised(s + QStringLiteral("/ext"));
                TestRepository::runGit(folder, { "config", "core.repositoryformatversion", "1" });
                TestRepository::runGit(folder, { "config", "extensions.futurething", "yes" });
                return folder;
            },
            Status::NeedsNewerGit }),
    CaseName());

TEST(GitRepositoryProbeTest, ABareRepositoryGitRefusesToUseIsBare)
{
    const QTemporaryDir scratch;
    const QString folder = initialised(scratch.path() + QStringLiteral("/refused.git"), { QStringLiteral("--bare") });
    // Git refuses a bare repository found by discovery when the user's configuration says so.
    const QString global = scratch.path() + QStringLiteral("/global-config");
    writeFile(global, "[safe]\n\tbareRepository = explicit\n");
    ScopedEnvironment environment;
    environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(global));
    EXPECT_EQ(probeOf(folder), (RepositoryProbe { .status = Status::Bare }));
}

TEST(GitRepositoryProbeTest, ARepositoryOfAnotherOwnerIsUntrusted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another owner needs root";
    const QTemporaryDir scratch;
    const QString folder = initialised(scratch.path() + QStringLiteral("/theirs"));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    EXPECT_EQ(probeOf(folder), (RepositoryProbe { .status = Status::Untrusted }));
}

TEST(CatalogAddressRedactorTest, KeepsOnlyAddressesTheListMayHold)
{
    EXPECT_EQ(CatalogAddressRedactor::redact(QStringLiteral("https://bob:pw@h.test/r.git")),
        QStringLiteral("https://h.test/r.git"));
    EXPECT_EQ(CatalogAddressRedactor::redact(QStringLiteral("git@h.test:r.git")), QStringLiteral("git@h.test:r.git"));
    EXPECT_EQ(CatalogAddressRedactor::redact(QString()), std::nullopt);
    EXPECT_EQ(CatalogAddressRedactor::redact(QStringLiteral("https://h.test/r\n.git")), std::nullopt);
    const QString longest = QStringLiteral("https://h.test/") + QString(2048 - 15, u'a');
    EXPECT_EQ(CatalogAddressRedactor::redact(longest), longest);
    EXPECT_EQ(CatalogAddressRedactor::redact(longest + u'a'), std::nullopt);
}

} // namespace
