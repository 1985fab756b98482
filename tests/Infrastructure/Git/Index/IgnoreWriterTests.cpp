// Adding a pattern to the repository's .gitignore through the write router on real repositories: the line goes in
// the file's own line endings and never twice, git is asked whether the file is ignored now, and a .gitignore that
// is a link is never written through.

#include "FileWriteRepositories.h"

#include "Infrastructure/Git/Index/IgnoreWriter.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// Asks for a pattern to be added to .gitignore and compares the outcome, the message and the exact
// bytes left behind. The parameterised test and the link test go through execute, and their
// request takes its expected state from the repository when it is built, so the files must be in
// place before that call. The last test calls the writer directly, with a snapshot it reads itself
// and a request that carries no expected state.
IgnoreRequest ignoreOf(const TestRepository& repository, const QString& path, const QString& pattern)
{
    return IgnoreRequest {
        .common = { .expected = plannedOn(repository) }, .path = GitPath::fromText(path), .pattern = pattern
    };
}

// An absent before means that no .gitignore exists, which is not the same as an empty one.
struct IgnoreCase {
    std::string name;
    // The .gitignore before, or none.
    std::optional<QByteArray> before;
    // Another .gitignore in the folder of the file, or none.
    std::optional<QByteArray> inFolder;
    // Rejected does not imply an untouched file: FolderLetsItIn expects it although the line was
    // appended.
    GitWriteOutcome outcome;
    const char* message;
    QByteArray after;
};

void PrintTo(const IgnoreCase& test, std::ostream* out)
{
    *out << test.name;
}

class IgnorePattern : public testing::TestWithParam<IgnoreCase> { };

TEST_P(IgnorePattern, AppendsTheLineOnceAndAsksGit)
{
    const IgnoreCase& test = GetParam();
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    if (test.before)
        repository.write(QStringLiteral(".gitignore"), *test.before);
    if (test.inFolder)
        repository.write(QStringLiteral("logs/.gitignore"), *test.inFolder);
    // Stays uncommitted, because ignore patterns have no effect on a file Git tracks.
    repository.write(QStringLiteral("logs/run.log"), "log\n");

    const GitWriteResult result
        = execute(ignoreOf(repository, QStringLiteral("logs/run.log"), QStringLiteral("*.log")));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    // Comparing whole contents catches a doubled line, a wrong line ending and a lost final line
    // alike.
    EXPECT_EQ(repository.read(QStringLiteral(".gitignore")), test.after);
}

// When the last line has no end, one is added before the pattern: "build/\r\ntmp/" becomes
// "build/\r\ntmp/\r\n*.log\r\n". PatternAlreadyThere finds "*.log" although its line ends in a
// carriage return, and leaves the file byte for byte alone, yet still succeeds with the "Added"
// message. In the two folder cases "!run.log" in logs/.gitignore beats "*.log" at the root,
// because the deeper file takes precedence.
INSTANTIATE_TEST_SUITE_P(Files, IgnorePattern,
    testing::Values(IgnoreCase { "NoFileYet", std::nullopt, std::nullopt, GitWriteOutcome::Succeeded,
                        "Added *.log to .gitignore.", "*.log\n" },
        IgnoreCase { "LineFeedsWithoutFinalLineFeed", "build/\ntmp/", std::nullopt, GitWriteOutcome::Succeeded,
            "Added *.log to .gitignore.", "build/\ntmp/\n*.log\n" },
        IgnoreCase { "CarriageReturnsWithoutFinalLineEnd", "build/\r\ntmp/", std::nullopt, GitWriteOutcome::Succeeded,
            "Added *.log to .gitignore.", "build/\r\ntmp/\r\n*.log\r\n" },
        IgnoreCase { "CarriageReturnsWithFinalLineEnd", "build/\r\n", std::nullopt, GitWriteOutcome::Succeeded,
            "Added *.log to .gitignore.", "build/\r\n*.log\r\n" },
        IgnoreCase { "PatternAlreadyThere", "*.log\r\nbuild/", std::nullopt, GitWriteOutcome::Succeeded,
            "Added *.log to .gitignore.", "*.log\r\nbuild/" },
        IgnoreCase { "FolderLetsItIn", "build/\n", "!run.log\n", GitWriteOutcome::Rejected,
            "Added *.log to .gitignore, but Git still lists the file: a .gitignore in one of its folders lets it in.",
            "build/\n*.log\n" },
        IgnoreCase { "AlreadyThereAndFolderLetsItIn", "*.log\n", "!run.log\n", GitWriteOutcome::Rejected,
            "Git still lists the file: .gitignore has the line already, and a later line or a .gitignore in one of its "
            "folders lets it in.",
            "*.log\n" }),
    CaseName());

TEST(IgnoreWriter, GitignoreThatIsALinkIsNotWrittenThrough)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    // The link's target lies outside the repository, so a write through the link would change a
    // file that is not part of it.
    const QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("shared-ignore"));
    writeFile(target, "shared\n");
    // Without the link the rest would prove nothing, so the test ends here if it cannot be made.
    ASSERT_TRUE(QFile::link(target, repository.path(QStringLiteral(".gitignore"))));
    repository.write(QStringLiteral("run.log"), "log\n");

    const GitWriteResult result = execute(ignoreOf(repository, QStringLiteral("run.log"), QStringLiteral("*.log")));

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral("The repository's .gitignore is a link to another place. Git does not "
                                                "read it, and Orvo does not write through it.")))
        << result.toString().toStdString();
    // The refusal alone does not show that the target was spared; its bytes do.
    EXPECT_EQ(bytesOf(target), "shared\n");
}

// The writer itself refuses a pattern that is more than one line, whatever checked the request before.
TEST(IgnoreWriter, PatternWithALineBreakOrNulIsRefusedAndNothingIsWritten)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    repository.write(QStringLiteral(".gitignore"), "build/\n");
    // Built by hand so that the request reaches the writer without passing through execute.
    const IgnoreWriter writer(WriteCommandRunner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff())));
    // Read after .gitignore is written, and shared by the three attempts; it stays valid because a
    // refused pattern changes nothing.
    const RepositorySnapshot state = fullRead(repository);

    // The first pattern would become two lines, and its second, "!a.txt", would let a file back in
    // that the user never named. The others hold a lone carriage return at the end and a NUL in
    // the middle.
    for (const QString& pattern : { QStringLiteral("*.log\n!a.txt"), QStringLiteral("*.log\r"),
             QStringLiteral("*.log") + QChar(u'\0') + QStringLiteral("x") }) {
        const GitWriteResult result = writer.ignore(
            IgnoreRequest { .path = GitPath::fromText(QStringLiteral("a.txt")), .pattern = pattern }, state, {});
        EXPECT_EQ(result,
            GitWriteResult::rejected(QStringLiteral("A line of .gitignore cannot be empty or hold a line break.")));
    }
    // One check after the loop is enough, since a line added by any of the three attempts would
    // still be there.
    EXPECT_EQ(repository.read(QStringLiteral(".gitignore")), "build/\n");
}

} // namespace
