/*
 * Puts names and refs to a GitRefNameValidator that runs a real git against temporary
 * repositories, and compares its yes or no with the expected answer. The validator helper wraps a
 * git executable in a process runner, so a test decides which git is asked and whether two
 * validators share one. The caching test relies on that: it counts the runs logged by a wrapped
 * git to tell a fresh question from a remembered answer. Cancellation and a git that cannot be
 * started must surface as exceptions, not as "invalid".
 */
#include "Infrastructure/Git/State/GitRefNameValidator.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// Without an argument each call makes its own GitExecutable. Pass the same one twice when two
// validators are to share answers.
GitRefNameValidator validator(std::shared_ptr<GitExecutable> executable = std::make_shared<GitExecutable>())
{
    return GitRefNameValidator(processRunner(std::move(executable)));
}

struct NameCase {
    const char* name;
    QString value;
    bool valid;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case. No code here calls it by name, hence the maybe_unused.
[[maybe_unused]] void PrintTo(const NameCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.value);
}

class GitRefNameValidatorBranchTest : public testing::TestWithParam<NameCase> { };

TEST_P(GitRefNameValidatorBranchTest, AcceptsExactlyWhatGitPrintsBack)
{
    // Static, so the cases run in one process share one repository. That holds as long as they
    // only ask questions and never change it.
    static const TestRepository repository;
    EXPECT_EQ(
        validator().isValidBranchName(repository.root(), GetParam().value, CancellationToken()), GetParam().valid);
}

// The length limit is inclusive: 255 characters pass and 256 are refused.
INSTANTIATE_TEST_SUITE_P(Names, GitRefNameValidatorBranchTest,
    testing::Values(NameCase { "PlainWord", "feature", true }, NameCase { "WithFolder", "topic/one", true },
        NameCase { "At", "@", false }, NameCase { "LeadingDash", "-x", false }, NameCase { "Empty", "", false },
        NameCase { "TooLong", QString(256, u'a'), false }, NameCase { "AtLimit", QString(255, u'a'), true },
        NameCase { "DoubleDot", "a..b", false }, NameCase { "LockSuffix", "a.lock", false },
        NameCase { "TrailingSlash", "a/", false }),
    Orvo::Tests::CaseName());

TEST(GitRefNameValidatorTest, NameThatGitExpandsIsRefused)
{
    const TestRepository repository;
    // The commit gives "main" a real ref. On an unborn branch, switching back to "main" below
    // would fail.
    repository.commitFile("a.txt", "1\n", "one");
    repository.git({ "switch", "-c", "other" });
    repository.git({ "switch", "main" });
    // Shows that git itself accepts "@{-1}" and prints the previous branch, "other". The refusal
    // below therefore comes from the printed name differing from the one asked about, not from a
    // git failure.
    EXPECT_EQ(repository.git({ "check-ref-format", "--branch", "@{-1}" }).text(), "other");
    EXPECT_FALSE(validator().isValidBranchName(repository.root(), "@{-1}", CancellationToken()));
}

TEST(GitRefNameValidatorTest, RefsAndPatterns)
{
    const TestRepository repository;
    const GitRefNameValidator check = validator();
    const CancellationToken none;
    EXPECT_TRUE(check.isValidRef(repository.root(), "refs/heads/main", false, none));
    EXPECT_FALSE(check.isValidRef(repository.root(), "refs/heads/*", false, none));
    // Only the pattern flag differs from the check before: it is what makes the asterisk
    // acceptable.
    EXPECT_TRUE(check.isValidRef(repository.root(), "refs/heads/*", true, none));
    EXPECT_FALSE(check.isValidRef(repository.root(), "refs/heads/a\tb", false, none));
    // A ref that looks like an option of check-ref-format must be refused rather than change what
    // git is asked.
    EXPECT_FALSE(check.isValidRef(repository.root(), "--branch", false, none));
    // The prefix "refs/heads/" has 11 characters, so this ref is 1025 long and refused, while the
    // next one, 11 + 1013 = 1024, is still accepted.
    EXPECT_FALSE(check.isValidRef(repository.root(), "refs/heads/" + QString(1014, u'a'), false, none));
    EXPECT_TRUE(check.isValidRef(repository.root(), "refs/heads/" + QString(1013, u'a'), false, none));
}

TEST(GitRefNameValidatorTest, RemoteNamesAreCheckedAsRemoteTrackingRefs)
{
    const TestRepository repository;
    const GitRefNameValidator check = validator();
    const CancellationToken none;
    EXPECT_TRUE(check.isValidRemoteName(repository.root(), "origin", none));
    // A slash is allowed in a remote name, as it is in a ref.
    EXPECT_TRUE(check.isValidRemoteName(repository.root(), "up/stream", none));
    EXPECT_FALSE(check.isValidRemoteName(repository.root(), "a..b", none));
    EXPECT_FALSE(check.isValidRemoteName(repository.root(), "x.lock", none));
    EXPECT_FALSE(check.isValidRemoteName(repository.root(), "", none));
}

TEST(GitRefNameValidatorTest, AFullRefNameIsAskedOfTheSameGitOnce)
{
    const TestRepository repository;
    const Orvo::Tests::LoggingGit logging;
    const GitRefNameValidator first = validator(logging.executable());
    const GitRefNameValidator second = validator(logging.executable());
    const CancellationToken none;
    // Taking the runs also empties the log, so each count covers just the runs since the previous
    // count.
    const auto checks = [&] { return logging.takeRuns().filter("check-ref-format").size(); };

    EXPECT_TRUE(first.isValidRef(repository.root(), "refs/heads/asked-once", false, none));
    EXPECT_FALSE(first.isValidRef(repository.root(), "refs/heads/asked..once", false, none));
    EXPECT_TRUE(first.isValidRemoteName(repository.root(), "asked-once", none));
    // Two refs and one remote name, each asked for the first time. The refused ref costs a run as
    // well.
    EXPECT_EQ(checks(), 3);
    EXPECT_TRUE(second.isValidRef(repository.root(), "refs/heads/asked-once", false, none));
    EXPECT_FALSE(second.isValidRef(repository.root(), "refs/heads/asked..once", false, none));
    EXPECT_TRUE(first.isValidRemoteName(repository.root(), "asked-once", none));
    // The second validator runs nothing, so answers are shared through the executable and not held
    // per validator. Both the accepted and the refused answer are remembered.
    EXPECT_EQ(checks(), 0);
    // The same text as a pattern is another question.
    EXPECT_TRUE(first.isValidRef(repository.root(), "refs/heads/asked-once", true, none));
    EXPECT_EQ(checks(), 1);
    // Another git is asked again.
    const Orvo::Tests::LoggingGit other;
    EXPECT_TRUE(validator(other.executable()).isValidRef(repository.root(), "refs/heads/asked-once", false, none));
    EXPECT_EQ(other.takeRuns().filter("check-ref-format").size(), 1);
    // A branch name's answer depends on the repository and is asked every time.
    EXPECT_TRUE(first.isValidBranchName(repository.root(), "asked-once", none));
    EXPECT_TRUE(first.isValidBranchName(repository.root(), "asked-once", none));
    EXPECT_EQ(checks(), 2);
    CancellationSource cancelled;
    cancelled.cancel();
    // The answer to this question is already remembered, yet a cancelled token still throws.
    EXPECT_THROW(first.isValidRef(repository.root(), "refs/heads/asked-once", false, cancelled.token()),
        Orvo::Domain::OperationCanceledException);
}

TEST(GitRefNameValidatorTest, CancellationAndMissingGitPropagate)
{
    const TestRepository repository;
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(validator().isValidBranchName(repository.root(), "main", source.token()),
        Orvo::Domain::OperationCanceledException);
    QTemporaryDir empty;
    // The path points into an empty folder, so there is no program to start. The error has to
    // reach the caller, because false would read as "git refused the name".
    const GitRefNameValidator missing = validator(std::make_shared<GitExecutable>(empty.filePath("git")));
    EXPECT_THROW(
        missing.isValidRef(repository.root(), "refs/heads/x", false, CancellationToken()), Orvo::Domain::OrvoException);
}

} // namespace
