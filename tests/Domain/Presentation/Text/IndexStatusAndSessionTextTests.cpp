/*
 * Covers the short texts that describe the state of a repository: results of index actions,
 * session errors, live refresh, file status and submodules. Patch results are checked through a
 * parameter table, and the rest by direct calls. The status tests build their rows with a small
 * helper, because the summary and the per-file words are both derived from the index letter, the
 * worktree letter and the conflict flag.
 */
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/SessionText.h"
#include "Domain/Presentation/Text/StatusText.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

// Expected texts are kept as UTF-8 literals and turned into QString only when compared. With lines
// false the sentences say "hunk", with true they say "lines".
struct PatchCase {
    const char* name;
    PatchAction action;
    bool lines;
    const char* taken;
    const char* notTaken;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, and
// without it would fall back to dumping the bytes of the struct. The call comes from template
// code, so maybe_unused keeps the compiler quiet where no use is seen.
[[maybe_unused]] void PrintTo(const PatchCase& test, std::ostream* out)
{
    *out << test.name;
}

class IndexOutcomeTextTest : public ::testing::TestWithParam<PatchCase> { };

// Both outcomes are asked for with the same action and scope, so a row fails if either the success
// or the refusal sentence drifts.
TEST_P(IndexOutcomeTextTest, NamesTheActionAndWhatWasTaken)
{
    EXPECT_EQ(IndexOutcomeText::taken(GetParam().action, GetParam().lines), QString::fromUtf8(GetParam().taken));
    EXPECT_EQ(IndexOutcomeText::notTaken(GetParam().action, GetParam().lines), QString::fromUtf8(GetParam().notTaken));
}

INSTANTIATE_TEST_SUITE_P(Actions, IndexOutcomeTextTest,
    ::testing::Values(
        PatchCase { "StageHunk", PatchAction::Stage, false, "Hunk staged; the rest of the file is unchanged.",
            "Git could not apply that hunk to the index; the file changed since its diff was shown. "
            "Refresh and try again." },
        PatchCase { "UnstageLines", PatchAction::Unstage, true, "Lines unstaged; the working file is kept.",
            "Git could not apply those lines to the index; the file changed since its diff was shown. Refresh and "
            "try again." },
        PatchCase { "DiscardLines", PatchAction::Discard, true,
            "Lines discarded; the rest of the file and what is staged are kept.",
            "Git could not take those lines out of the working file; the file changed since its diff was shown. "
            "Refresh and try again." }),
    [](const ::testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.name); });

TEST(IndexOutcomeTextTest, CountsDiscardedFilesAndSaysWhatWasKept)
{
    EXPECT_EQ(IndexOutcomeText::discarded(1, false), "Discarded changes in 1 file. Staged content was kept.");
    // Three files with the flag set give the plural and the extra sentence on untracked files; the
    // closing words on staged content appear either way.
    EXPECT_EQ(IndexOutcomeText::discarded(3, true),
        "Discarded changes in 3 files. Untracked files were deleted. Staged content was kept.");
}

TEST(SessionTextTest, NamesTheMinimumGitAndFallsBackToTheReadingSentence)
{
    EXPECT_EQ(SessionText::error(RepositoryError::GitTooOld),
        "This Git version is too old. Install Git 2.43 or newer, or choose a newer git in Settings → Git.");
    const QString reading
        = "Git could not read this repository. Check folder access and Git configuration, then refresh.";
    EXPECT_EQ(SessionText::error(std::nullopt), reading);
    EXPECT_EQ(SessionText::error(RepositoryError::ReadFailed), reading);
    // The cast yields a value with no sentence of its own, and the reading sentence is expected
    // for it as it is for no error at all.
    EXPECT_EQ(SessionText::error(static_cast<RepositoryError>(42)), reading);
}

TEST(LiveRefreshTextTest, SaysWhetherItWatchesOrPolls)
{
    EXPECT_EQ(LiveRefreshText::watching(false), "Watching for changes");
    EXPECT_EQ(LiveRefreshText::watching(true), "Checking every 5 seconds · watcher unavailable");
}

} // namespace

namespace {

// A dot stands for no change on that side. The conflict flag is passed separately, so the letters
// alone do not make a row a conflict.
FileStatus row(const char* path, QChar index, QChar worktree, bool conflict = false)
{
    return FileStatus {
        .path = GitPath::fromText(QString::fromUtf8(path)), .index = index, .worktree = worktree, .isConflict = conflict
    };
}

TEST(StatusTextTest, SummarisesStagedUnstagedAndConflictedRows)
{
    RepositorySnapshot snapshot;
    EXPECT_EQ(StatusText::line(snapshot), "Working tree clean");
    // Row c has a letter on both sides and is counted twice: a, b and c make 3 staged, and c makes
    // 1 unstaged. Rows d and e carry letters on both sides as well, but count only as conflicts.
    snapshot.files = { row("a", u'M', u'.'), row("b", u'A', u'.'), row("c", u'D', u'M'), row("d", u'U', u'U', true),
        row("e", u'U', u'U', true) };
    EXPECT_EQ(StatusText::line(snapshot), "3 staged · 1 unstaged · 2 conflicts");
    // Dropping d and e removes the conflict part altogether instead of leaving "0 conflicts".
    snapshot.files.removeLast();
    snapshot.files.removeLast();
    EXPECT_EQ(StatusText::line(snapshot), "3 staged · 1 unstaged");
}

TEST(StatusTextTest, NamesEachSideAndConflicts)
{
    // The file is renamed in the index and modified in the worktree, so the two sides must give
    // different words. The boolean argument chooses the side: true reads the index, false the
    // worktree.
    const FileStatus renamed
        = edited(row("new", u'R', u'M'), [](FileStatus& status) { status.originalPath = GitPath::fromText("old"); });
    EXPECT_EQ(StatusText::code(renamed, true), "R");
    EXPECT_EQ(StatusText::description(renamed, true), "Renamed");
    EXPECT_EQ(StatusText::description(renamed, false), "Modified");
    EXPECT_EQ(StatusText::originalPath(renamed), "old");
    // A file without an original path shows a dash, not an empty string.
    EXPECT_EQ(StatusText::originalPath(row("a", u'M', u'.')), "—");
    // A conflict takes precedence over the letters: both sides hold U, yet the code is an
    // exclamation mark.
    EXPECT_EQ(StatusText::code(row("c", u'U', u'U', true), false), "!");
    EXPECT_EQ(StatusText::description(row("c", u'U', u'U', true), false), "Unresolved conflict");
    // A letter without its own word falls back to a general one.
    EXPECT_EQ(StatusText::word(u'X'), "Changed");
}

TEST(SubmoduleTextTest, NamesOneOrCountsSeveral)
{
    // A single submodule is named within the sentence, while several are counted first and then
    // listed with commas.
    EXPECT_EQ(SubmoduleText::notAtRecorded({ "lib" }),
        "Submodule lib is not at the commit this branch records. Update checks that commit out; staging lib keeps "
        "its new commit instead.");
    EXPECT_EQ(SubmoduleText::notAtRecorded({ "a", "b" }),
        "2 submodules are not at the commits this branch records: a, b. Update checks those commits out; staging one "
        "keeps its new commit instead.");
    EXPECT_EQ(SubmoduleText::notInitialised({ "lib" }),
        "Submodule lib is not initialised. Update submodules initialises it and checks out the commit this branch "
        "records.");
    EXPECT_EQ(SubmoduleText::notInitialised({ "a", "b" }),
        "2 submodules are not initialised: a, b. Update submodules initialises them and checks out the commits this "
        "branch records.");
    // With both lists empty there is nothing to update and the text is empty. With only the second
    // list filled, the result equals the notInitialised sentence.
    EXPECT_EQ(SubmoduleText::toUpdate({}, {}), "");
    EXPECT_EQ(SubmoduleText::toUpdate({}, { "lib" }), SubmoduleText::notInitialised({ "lib" }));
    EXPECT_EQ(SubmoduleText::updateRefused(),
        "The repository changed or has an unsupported state. Refresh and review before updating submodules.");
}

} // namespace
