/*
 * Fixes the messages shown after staging, unstaging or discarding, together with the session error
 * and live refresh texts. The patch messages run from a table in which each row supplies the
 * action, the scope and both expected outcomes, while the other texts are checked by direct calls.
 */
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/SessionText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// One row covers success and failure of the same request. The flag lines picks the wording: false
// speaks of a hunk, true of selected lines. The name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
struct PatchCase {
    const char* name;
    PatchAction action;
    bool lines;
    const char* taken;
    const char* notTaken;
};

class IndexOutcomeTextTest : public ::testing::TestWithParam<PatchCase> { };

TEST_P(IndexOutcomeTextTest, NamesTheActionAndWhatWasTaken)
{
    EXPECT_EQ(IndexOutcomeText::taken(GetParam().action, GetParam().lines), QString::fromUtf8(GetParam().taken));
    EXPECT_EQ(IndexOutcomeText::notTaken(GetParam().action, GetParam().lines), QString::fromUtf8(GetParam().notTaken));
}

// The failure text depends on the action too: stage and unstage speak of the index, discard of the
// working file.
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
    // The second argument adds the sentence about deleted untracked files; the number chooses
    // between "file" and "files".
    EXPECT_EQ(IndexOutcomeText::discarded(3, true),
        "Discarded changes in 3 files. Untracked files were deleted. Staged content was kept.");
}

TEST(SessionTextTest, NamesTheMinimumGitAndFallsBackToTheReadingSentence)
{
    EXPECT_EQ(SessionText::error(RepositoryError::GitTooOld),
        "This Git version is too old. Install Git 2.43 or newer, or choose a newer git.exe in Settings → Git.");
    const QString reading
        = "Git could not read this repository. Check folder access and Git configuration, then refresh.";
    EXPECT_EQ(SessionText::error(std::nullopt), reading);
    EXPECT_EQ(SessionText::error(RepositoryError::ReadFailed), reading);
    // A missing error, ReadFailed and a value cast from 42 all end in the same general sentence,
    // so the caller gets readable text for each of them.
    EXPECT_EQ(SessionText::error(static_cast<RepositoryError>(42)), reading);
}

TEST(LiveRefreshTextTest, SaysWhetherItWatchesOrPolls)
{
    EXPECT_EQ(LiveRefreshText::watching(false), "Watching for changes");
    // True means the watcher is unavailable and the repository is polled instead.
    EXPECT_EQ(LiveRefreshText::watching(true), "Checking every 5 seconds · watcher unavailable");
}

} // namespace
