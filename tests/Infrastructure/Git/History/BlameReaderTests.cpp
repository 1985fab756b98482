/*
 * Runs real git blame on temporary repositories and checks which commit each line is given to. The
 * helpers always read the file a.txt, and most tests compare just the list of commit ids, one for
 * each line. Later tests cover a file too long for one collected output and the callback that
 * receives the first lines of a long file before the whole result is returned.
 */
#include "Infrastructure/Git/History/BlameReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Orvo::Infrastructure;
using Orvo::Domain::BlameOptions;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::FileBlame;
using Orvo::Tests::TestRepository;

namespace {

// The executable can be replaced, which lets a test prove that git is never started.
BlameReader blameReader(std::shared_ptr<GitExecutable> executable = std::make_shared<GitExecutable>())
{
    return BlameReader(
        PresetGitRunner(Orvo::Tests::processRunner(std::move(executable)), LocalGitPreset::fsmonitorOff()));
}

// Without a revision the working tree is blamed, including changes that are not committed.
FileBlame blame(
    const TestRepository& repository, const std::optional<QString>& revision, const BlameOptions& options = {})
{
    return blameReader().readBlame(repository.root(), revision, "a.txt", options, CancellationToken::none());
}

QStringList ids(const FileBlame& blame)
{
    QStringList list;
    for (const auto& line : blame.lines)
        list += line.commit.id;
    return list;
}

} // namespace

TEST(BlameReaderTest, WorkingTreeBlameGivesUncommittedLinesTheZeroId)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "one\ntwo\n", "First");
    repository.write("a.txt", "one\nchanged\n");
    const FileBlame working = blame(repository, std::nullopt);
    ASSERT_EQ(working.lines.size(), 2);
    EXPECT_EQ(working.lines[0].commit.id, first);
    EXPECT_EQ(working.lines[0].commit.summary, "First");
    EXPECT_EQ(working.lines[0].commit.author, "Test Author");
    EXPECT_TRUE(working.lines[1].commit.isUncommitted());
    EXPECT_EQ(working.lines[1].text, "changed");
    EXPECT_EQ(working.lines[1].number, 2);

    // Blaming the commit itself ignores the edited working file, so both lines belong to it.
    const FileBlame committed = blame(repository, first);
    EXPECT_EQ(ids(committed), QStringList({ first, first }));
}

TEST(BlameReaderTest, OnlyConfiguredIgnoreFilesThatExistTakeEffect)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "one\ntwo\n", "First");
    const QString second = repository.commitFile("a.txt", "one\nTWO\n", "Second");
    // Git blame fails when a file named by this setting cannot be opened, so the entry must have
    // no effect for the blame below to work.
    repository.git({ "config", "--add", "blame.ignoreRevsFile", "missing-revs" });
    EXPECT_EQ(ids(blame(repository, second)), QStringList({ first, second }));
    EXPECT_TRUE(blameReader().ignoreFiles(repository.root(), CancellationToken::none()).isEmpty());

    repository.write(".revs-a", second.toLatin1() + "\n");
    // An empty file exists and is therefore still passed on; only missing ones are left out.
    repository.write(".revs-b", "");
    repository.git({ "config", "--add", "blame.ignoreRevsFile", ".revs-a" });
    repository.git({ "config", "--add", "blame.ignoreRevsFile", ".revs-b" });
    EXPECT_EQ(blameReader().ignoreFiles(repository.root(), CancellationToken::none()),
        QStringList({ "--ignore-revs-file=.revs-a", "--ignore-revs-file=.revs-b" }));
    // With the second commit ignored, its change of the second line is passed on to the commit
    // that had the line before.
    EXPECT_EQ(ids(blame(repository, second)), QStringList({ first, first }));
}

TEST(BlameReaderTest, IgnoringWhitespace)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "one\ntwo\n", "First");
    const QString second = repository.commitFile("a.txt", "one\n  two\n", "Indent");
    EXPECT_EQ(ids(blame(repository, second)), QStringList({ first, second }));
    // The second commit only indents the line, so without regard to whitespace the line goes back
    // to the first.
    EXPECT_EQ(ids(blame(repository, second, BlameOptions { .ignoreWhitespace = true })), QStringList({ first, first }));
}

TEST(BlameReaderTest, InvalidRevisionIsRefusedBeforeGitRuns)
{
    TestRepository repository;
    // The executable does not exist, so starting it could only fail in another way. A format error
    // shows that the name HEAD was refused before that.
    EXPECT_THROW(blameReader(std::make_shared<GitExecutable>(QStringLiteral("/nonexistent/git")))
                     .readBlame(repository.root(), QStringLiteral("HEAD"), "a.txt", {}, CancellationToken::none()),
        Orvo::Domain::FormatException);
}

// A long file of ordinary code, whose blame output is larger than one run's output limit, is read as it comes: every
// line with its commit, in order.
TEST(BlameReaderTest, AFileOfAHundredThousandLinesIsBlamedWhole)
{
    TestRepository repository;
    constexpr int lineCount = 100'000;
    QByteArray first;
    QByteArray second;
    for (int line = 1; line <= lineCount; ++line) {
        const QByteArray text = "    total += values[" + QByteArray::number(line) + "] * weight; // step\n";
        first += text;
        // Every thousandth line is changed, so 100 of the 100,000 lines belong to the newer commit
        // and cut the older one's lines into many groups.
        second += line % 1000 == 0 ? "    total -= " + QByteArray::number(line) + ";\n" : text;
    }
    const QString older = repository.commitFile("a.txt", first, "First");
    const QString newer = repository.commitFile("a.txt", second, "Second");

    const FileBlame blamed = blame(repository, newer);

    ASSERT_EQ(blamed.lines.size(), lineCount);
    // Takes both ends of the file, the two sides of the first change and a line in the middle. Of
    // these 1000, 50,000 and 100,000 belong to the newer commit.
    for (const int line : { 1, 999, 1000, 50'000, lineCount }) {
        SCOPED_TRACE(line);
        // Line numbers start at 1 and the list at 0.
        const auto& shown = blamed.lines[line - 1];
        EXPECT_EQ(shown.number, line);
        EXPECT_EQ(shown.commit.id, line % 1000 == 0 ? newer : older);
        EXPECT_EQ(shown.text.toUtf8() + '\n',
            line % 1000 == 0 ? "    total -= " + QByteArray::number(line) + ";\n"
                             : "    total += values[" + QByteArray::number(line) + "] * weight; // step\n");
    }
}

namespace BlameReaderFirstLines {

struct FirstLinesCase {
    const char* name;
    // The length of the file in lines.
    int lines;
    // How many lines the first lines hand over held, each time they were handed over.
    std::vector<qsizetype> handed;
};

void PrintTo(const FirstLinesCase& value, std::ostream* out)
{
    *out << value.name;
}

class BlameFirstLinesTest : public ::testing::TestWithParam<FirstLinesCase> { };

// A long file hands its first lines over once, as the whole read then gives them, lines of two commits alike; a file
// no longer than they are hands nothing over.
TEST_P(BlameFirstLinesTest, ALongFileHandsItsFirstLinesOverOnce)
{
    const FirstLinesCase& the = GetParam();
    TestRepository repository;
    QByteArray older;
    QByteArray newer;
    for (int line = 1; line <= the.lines; ++line) {
        // Every third line is the same in both versions and stays with the older commit, so the
        // first lines already mix both commits. A result handed over early must have the details
        // of each.
        older += (line % 3 == 0 ? "kept " : "old ") + QByteArray::number(line) + '\n';
        newer += (line % 3 == 0 ? "kept " : "new ") + QByteArray::number(line) + '\n';
    }
    repository.commitFile("a.txt", older, "Older");
    const QString head = repository.commitFile("a.txt", newer, "Newer");
    std::vector<FileBlame> handed;

    // The callback gets a reference, so each result is copied to be compared once the whole read
    // is done.
    const FileBlame whole = blameReader().readBlame(repository.root(), head, "a.txt", {}, CancellationToken::none(),
        [&handed](const FileBlame& first) { handed.push_back(first); });

    ASSERT_EQ(whole.lines.size(), the.lines);
    std::vector<qsizetype> sizes;
    for (const FileBlame& first : handed) {
        sizes.push_back(first.lines.size());
        // What was handed over must equal the beginning of the final result, commits included, and
        // not only have the right length.
        EXPECT_EQ(first.lines, whole.lines.first(first.lines.size()));
    }
    // Comparing the list of sizes also checks how often the callback ran: { 200 } means exactly
    // once and an empty list never.
    EXPECT_EQ(sizes, the.handed);
}

// The cases surround the limit of 200 lines: a file of 201 is the shortest to hand lines over,
// while at exactly 200 the first lines would already be the whole file.
INSTANTIATE_TEST_SUITE_P(Files, BlameFirstLinesTest,
    ::testing::Values(FirstLinesCase { "Long", 1000, { 200 } }, FirstLinesCase { "OneMore", 201, { 200 } },
        FirstLinesCase { "AsLongAsTheFirstLines", 200, {} }, FirstLinesCase { "Short", 2, {} }),
    Orvo::Tests::CaseName());

} // namespace BlameReaderFirstLines
