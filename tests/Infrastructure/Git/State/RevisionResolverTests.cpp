/*
 * Pins what revisions resolve to in real temporary repositories: objectId gives a full object id,
 * fullName a full ref name. Both answer nullopt when git itself cannot resolve the revision, while
 * cancellation and a git program that cannot be started surface as exceptions.
 */
#include "Infrastructure/Git/State/RevisionResolver.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

TEST(RevisionResolverTest, ObjectIdIsTheFullIdOrNothing)
{
    const TestRepository repository;
    const PresetGitRunner runner = plainRunner();
    // An unborn HEAD names nothing yet.
    EXPECT_EQ(RevisionResolver::objectId(runner, repository.root(), QStringLiteral("HEAD"), {}), std::nullopt);

    const QString first = repository.commitFile("a.txt", "1\n", "first");
    const QString second = repository.commitFile("a.txt", "2\n", "second");
    // An annotated tag is an object of its own, so v1 has to give the id of the tag, and only
    // v1^{commit} leads on to the commit.
    repository.git({ "tag", "-a", "-m", "annotated", "v1", first });
    const QString tagObject = repository.git({ "rev-parse", "v1" }).text();
    // With two commits, HEAD~1 is the first one and HEAD~5 runs past the start of history, so it
    // has no id. The ten-digit prefix must come back as the full id.
    const struct {
        QString revision;
        std::optional<QString> expected;
    } cases[] = {
        { "HEAD", second },
        { "main", second },
        { "refs/heads/main", second },
        { "HEAD~1", first },
        { "v1", tagObject },
        { "v1^{commit}", first },
        { second.left(10), second },
        { "missing", std::nullopt },
        { "HEAD~5", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision.toStdString());
        EXPECT_EQ(RevisionResolver::objectId(runner, repository.root(), c.revision, {}), c.expected);
    }
}

TEST(RevisionResolverTest, FullNameIsTheRefTheRevisionNames)
{
    // The remote is bare because git refuses a push to the branch that a non-bare repository has
    // checked out.
    const TestRepository remote = TestRepository::bare();
    const TestRepository repository;
    const PresetGitRunner runner = plainRunner();
    repository.commitFile("a.txt", "1\n", "first");
    EXPECT_EQ(RevisionResolver::fullName(runner, repository.root(), QStringLiteral("@{upstream}"), {}), std::nullopt);

    repository.git({ "remote", "add", "origin", remote.root() });
    // The push creates refs/remotes/origin/main and -u records it as the upstream of main;
    // @{upstream} needs both.
    repository.git({ "push", "-q", "-u", "origin", "main" });
    EXPECT_EQ(RevisionResolver::fullName(runner, repository.root(), QStringLiteral("@{upstream}"), {}),
        QStringLiteral("refs/remotes/origin/main"));
    EXPECT_EQ(RevisionResolver::fullName(runner, repository.root(), QStringLiteral("main"), {}),
        QStringLiteral("refs/heads/main"));
    EXPECT_EQ(RevisionResolver::fullName(runner, repository.root(), QStringLiteral("missing"), {}), std::nullopt);
}

TEST(RevisionResolverTest, OnlyGitsOwnFailureIsNothing)
{
    const PresetGitRunner runner = plainRunner();
    QTemporaryDir plain;
    // Git does run here and fails because the folder is no repository, which counts as no result
    // and not as an error.
    EXPECT_EQ(RevisionResolver::objectId(runner, plain.path(), QStringLiteral("HEAD"), {}), std::nullopt);

    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    CancellationSource source;
    source.cancel();
    // HEAD has a commit, so the cancelled token is the only reason for this call to fail.
    EXPECT_THROW(RevisionResolver::objectId(runner, repository.root(), QStringLiteral("HEAD"), source.token()),
        Orvo::Domain::OperationCanceledException);
    // No program exists at this path. Returning nullopt here would make a broken setup look like a
    // missing revision.
    EXPECT_THROW(RevisionResolver::objectId(plainRunner(plain.path() + QStringLiteral("/no-git")), repository.root(),
                     QStringLiteral("HEAD"), {}),
        Orvo::Domain::SystemException);
}
