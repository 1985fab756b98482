// What keeps a conflict open: marking a file as resolved while its working file still holds a marker block, and
// finishing or continuing while a file is conflicted or a resolved file still holds markers. Real merges.

#include "Infrastructure/Git/Index/ConflictResolutionWriter.h"

#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// A merge of "side" into "main" stopped on a conflict in a.txt, with the attributes committed first.
TestRepository stoppedMerge(const QByteArray& attributes = {})
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "1\n");
    if (!attributes.isEmpty())
        repository.write(QStringLiteral(".gitattributes"), attributes);
    repository.commitAll(QStringLiteral("first"));
    // Branching here gives both sides the commit "first" as their merge base.
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(QStringLiteral("a.txt"), "side\n", QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    // Both branches replace the one line of a.txt, "1" becoming "side" on one and "main" on the
    // other, so a three-way merge cannot pick a winner.
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    // A merge that stops on a conflict exits with an error, which is the wanted result here, so
    // its outcome is not looked at.
    repository.tryGit({ "merge", "side" });
    return repository;
}

// Lists index entries at stages 1 to 3. A conflicted a.txt gives three lines (base, ours, theirs);
// empty text means no path is in conflict.
QString unmerged(const TestRepository& repository)
{
    return repository.git({ "ls-files", "--unmerged" }).text();
}

struct ResolutionCase {
    const char* name;
    // Empty means no .gitattributes is committed, so markers have git's default length of seven.
    QByteArray attributes;
    // The working file the user marks as resolved; nothing keeps the file as git left it.
    std::optional<QByteArray> content;
    // A case that expects success must also set content, because the test dereferences it to
    // compare the staged blob.
    GitWriteOutcome outcome;
    QString message;
};

// googletest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
[[maybe_unused]] void PrintTo(const ResolutionCase& test, std::ostream* out)
{
    *out << test.name;
}

class MarkingResolved : public testing::TestWithParam<ResolutionCase> { };

TEST_P(MarkingResolved, IsRefusedWhileTheWorkingFileHoldsAMarkerBlock)
{
    const ResolutionCase& test = GetParam();
    const TestRepository repository = stoppedMerge(test.attributes);
    // Stops the case if the merge did not conflict; otherwise the success cases would find no
    // unmerged entries without having resolved a thing.
    ASSERT_FALSE(unmerged(repository).isEmpty());
    if (test.content)
        repository.write(QStringLiteral("a.txt"), *test.content);
    // Taken after the working file is written and before the request runs, so a refusal can be
    // held against the exact bytes of the index.
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(StageRequest { .common = { .expected = plannedOn(repository) },
        .paths = { GitPath::fromText(QStringLiteral("a.txt")) },
        .resolution = true });

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty());
    // Checked for both outcomes: a refusal must not leave a private index behind any more than a
    // success may.
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    if (test.outcome == GitWriteOutcome::Rejected) {
        EXPECT_EQ(liveIndex(repository), index);
        EXPECT_FALSE(unmerged(repository).isEmpty());
    } else {
        EXPECT_TRUE(unmerged(repository).isEmpty());
        // Reads stage 0 of the index, so this proves that the edited bytes were staged, not just
        // that the conflict entries went away.
        EXPECT_EQ(repository.git({ "show", ":a.txt" }).standardOutput, *test.content);
    }
}

const QString markersInA = QStringLiteral(
    "a.txt still contains conflict markers. Choose a side for each block or edit the file, then mark it as resolved.");
const QString wholeFilesStaged
    = QStringLiteral("Selected whole files staged. Review the staged result before committing.");
const QByteArray longMarkers = "a.txt conflict-marker-size=12\n";

// The two cases with longMarkers pin both directions: the twelve-character markers git wrote must
// block, and seven-character lines must not. In OneBlockLeftAfterEditing the added "kept" line
// shows that an edit alone is not enough while a complete block remains.
INSTANTIATE_TEST_SUITE_P(Files, MarkingResolved,
    testing::Values(ResolutionCase { "MarkersAsGitLeftThem", {}, std::nullopt, GitWriteOutcome::Rejected, markersInA },
        ResolutionCase { "OneBlockLeftAfterEditing", {}, "kept\n<<<<<<< HEAD\nmain\n=======\nside\n>>>>>>> side\n",
            GitWriteOutcome::Rejected, markersInA },
        ResolutionCase { "Edited", {}, "resolved\n", GitWriteOutcome::Succeeded, wholeFilesStaged },
        ResolutionCase { "LongMarkersAsGitLeftThem", longMarkers, std::nullopt, GitWriteOutcome::Rejected, markersInA },
        // Lines of seven "<" are text where the attribute makes markers twelve characters long.
        ResolutionCase { "ShortLinesUnderLongMarkers", longMarkers, "<<<<<<< text\n=======\n>>>>>>> text\n",
            GitWriteOutcome::Succeeded, wholeFilesStaged }),
    CaseName());

struct BlockedCase {
    const char* name;
    // What the user did before going on: nothing, staged the file with its markers, or staged a resolution.
    std::optional<QByteArray> stagedContent;
    // The sentence the user is shown, or no value when going on is allowed.
    std::optional<QString> blocked;
};

[[maybe_unused]] void PrintTo(const BlockedCase& test, std::ostream* out)
{
    *out << test.name;
}

class StillBlocked : public testing::TestWithParam<BlockedCase> { };

TEST_P(StillBlocked, NamesConflictsAndResolvedFilesWithMarkers)
{
    const BlockedCase& test = GetParam();
    const TestRepository repository = stoppedMerge();
    // No value leaves a.txt unmerged. An empty value skips the write and stages what the merge
    // left, and other content replaces the file first.
    if (test.stagedContent) {
        if (!test.stagedContent->isEmpty())
            repository.write(QStringLiteral("a.txt"), *test.stagedContent);
        // Plain git add clears the conflict stages without looking for markers, which is how a
        // resolved file can still hold them.
        repository.git({ "add", "a.txt" });
    }
    const ConflictResolutionWriter writer { WriteCommandRunner(
                                                PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff())),
        IndexPublisher(ExpectedStateCheck(realWriteStateReader())), MergeResolutionReader(plainRunner()),
        ConflictMarkerSizes(plainRunner()) };

    // The first sentence comes back word for word when a conflict is open, even though this
    // repository is merging and not rebasing. The word "Continue" opens the other sentence, the
    // one about markers in a resolved file.
    const std::optional<QString> blocked = writer.stillBlocked(*plannedOn(repository),
        QStringLiteral("Resolve and mark every conflicted file as resolved before continuing the rebase."),
        QStringLiteral("Continue"), {});

    EXPECT_EQ(blocked, test.blocked);
}

INSTANTIATE_TEST_SUITE_P(States, StillBlocked,
    testing::Values(BlockedCase { "ConflictOpen", std::nullopt,
                        QStringLiteral("Resolve and mark every conflicted file as resolved before continuing the "
                                       "rebase.") },
        // An empty content stages the file as git left it, markers and all.
        BlockedCase { "ResolvedWithMarkers", QByteArray(),
            QStringLiteral("Continue would commit conflict markers in a.txt. Mark the file as unresolved and resolve "
                           "it again.") },
        BlockedCase { "Resolved", QByteArray("resolved\n"), std::nullopt }),
    CaseName());

TEST(ConflictResolutionWriterTest, FinishingAMergeWhoseResolvedFileHoldsMarkersIsRefused)
{
    const TestRepository repository = stoppedMerge();
    // Staging the file with its markers leaves no unmerged entry, so git itself would accept the
    // commit.
    repository.git({ "add", "a.txt" });
    const QString before = repository.head();

    const GitWriteResult result = execute(CommitRequest { .common = { .expected = plannedOn(repository) },
        .message = QStringLiteral("Merge side"),
        .finishesMerge = true });

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral(
            "Finish would commit conflict markers in a.txt. Mark the file as unresolved and resolve it again.")))
        << result.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    // Git keeps MERGE_HEAD while a merge is in progress; with it still there, the user can resolve
    // the file again and finish later.
    EXPECT_TRUE(QFile::exists(QDir(repository.gitDir()).filePath(QStringLiteral("MERGE_HEAD"))));
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

} // namespace
