/*
 * Checks the sentences for tags, stashes, saved or restored file versions, and shortened details.
 * Three tables feed one test body through a common fixture. The stash rows first build an entry
 * with the helper below, and those that show a day also pass in a fixed "now", so their result
 * does not depend on the clock. The sample object id runs through all the tables, and the expected
 * texts show that different functions cut it to different lengths.
 */
#include "Domain/Presentation/Text/DetailsText.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Presentation/Text/StashOutcomeText.h"
#include "Domain/Presentation/Text/TagText.h"
#include "Domain/Views/History/StashText.h"

#include "Support/ObjectIds.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::sampleObjectId;
using Orvo::Tests::TextCase;

namespace {

// Makes an entry in which only the message, branch and time vary. The default time is a null
// QDateTime, which is enough for the rows that show no day; the rows for the detail line pass a
// real one because the day is derived from it.
StashEntry stash(const QString& message, std::optional<QString> branch, QDateTime when = {})
{
    // The fixed index 2 is where "stash@{2}" in the expected texts comes from; changing it breaks
    // the tooltip, drop and preview rows together.
    return StashEntry {
        .id = sampleObjectId, .index = 2, .message = message, .branch = std::move(branch), .when = when
    };
}

// A fixed local noon, so the relative day does not depend on the hour the test runs.
QDateTime localNoon()
{
    // Noon leaves twelve hours on either side, so taking an hour off stays on the same date: 12:00
    // minus 3600 seconds is 11:00, still "Today".
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0));
}

// One suite for the three tables below, whose prefixes Tag, Stash and FileVersion keep equal row
// names such as "Saved" or "Restored" apart if they are ever repeated.
class HistoryPageTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(HistoryPageTexts, AreExactAndInvariant)
{
    check();
}

// Hash length depends on the sentence: the create subtitle prints ten digits, 0123456789, and the
// other tag texts that show a commit print seven, 0123456. The subtitle also closes with a full
// stop after the commit subject, so the subject is passed without one. The signing row names gpgsm
// because the method given is X.509; the tool in the sentence follows from that argument.
INSTANTIATE_TEST_SUITE_P(Tag, HistoryPageTexts,
    testing::Values(TextCase { "CreateSubtitle", [] { return TagText::createSubtitle(sampleObjectId, "Fix it"); },
                        "Create a tag at 0123456789 · Fix it." },
        TextCase { "DeleteTitle", [] { return TagText::deleteTitle("v1.0"); }, "Delete tag v1.0?" },
        TextCase { "DeleteQuestion", [] { return TagText::deleteQuestion("v1.0", sampleObjectId); },
            "Tag v1.0 goes; commit 0123456 stays in the history." },
        TextCase { "DeleteOnHint", [] { return TagText::deleteOnHint("origin"); },
            "A tag left on origin comes back with the next fetch." },
        TextCase { "NameTaken", [] { return TagOutcomeText::nameTaken("v1.0"); },
            "A tag named v1.0 already exists. Choose another name." },
        TextCase {
            "Created", [] { return TagOutcomeText::created("v1.0", sampleObjectId); }, "Tag v1.0 created at 0123456." },
        TextCase { "NotSigned", [] { return TagOutcomeText::notSigned(CommitSigning::X509); },
            "Git could not sign the tag with your X.509 certificate. Check that gpgsm can sign outside Orvo. No tag "
            "was created." },
        TextCase {
            "Gone", [] { return TagOutcomeText::gone("v1.0"); }, "Tag v1.0 no longer exists. Refresh the tag list." },
        TextCase { "Deleted", [] { return TagOutcomeText::deleted("v1.0", sampleObjectId); },
            "Tag v1.0 deleted. It marked 0123456." },
        TextCase { "InvalidName", [] { return TagOutcomeText::invalidName(); },
            "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'." },
        TextCase { "CommitGone", [] { return TagOutcomeText::commitGone(); },
            "This commit is no longer available. Refresh the history and choose it again." },
        TextCase { "NeedsMessage", [] { return TagOutcomeText::needsMessage(); },
            "Tags are signed in this repository, so a tag needs a message." },
        TextCase { "NotCreated", [] { return TagOutcomeText::notCreated(); },
            "Git could not create the tag. Review the details below." },
        TextCase { "CreateInterrupted", [] { return TagOutcomeText::createInterrupted(); },
            "Creating the tag was interrupted before anything changed." },
        TextCase { "NotVerified", [] { return TagOutcomeText::notVerified(); },
            "The tag could not be verified. Refresh the history before continuing." },
        TextCase { "NotDeleted", [] { return TagOutcomeText::notDeleted(); },
            "Git could not delete the tag. Review the details below." },
        TextCase { "DeleteInterrupted", [] { return TagOutcomeText::deleteInterrupted(); },
            "Deleting the tag was interrupted before anything changed." },
        TextCase { "DeletionNotVerified", [] { return TagOutcomeText::deletionNotVerified(); },
            "The tag deletion could not be verified. Refresh the tag list before continuing." }),
    Orvo::Tests::CaseName {});

// The same message is shown in two ways: for "On main: saved" the tooltip keeps the full text,
// while the drop question leaves out the "On main: " that Git puts in front and shows only
// "saved". A message without such a prefix, "my work", appears unchanged. A new stash is always
// reported as stash@{0}, since Git puts the newest entry first. The flag passed to the stashed
// text tells whether untracked files were included; false adds the sentence that they stayed. The
// dropped text prints eight digits of the id.
INSTANTIATE_TEST_SUITE_P(Stash, HistoryPageTexts,
    testing::Values(TextCase { "DefaultHintOnBranch", [] { return StashText::defaultHint(QString("main")); },
                        "Left empty, Git names it \"WIP on main\"." },
        TextCase { "DefaultHintDetached", [] { return StashText::defaultHint(std::nullopt); },
            "Left empty, Git names it \"WIP on the current branch\"." },
        TextCase { "DetailWithBranch",
            [] {
                // Both times derive from the same fixed noon, so the entry is exactly one hour
                // older than "now". The branch comes from its own field and not from the message,
                // which the detail line leaves out; without a branch, as in the next row, the
                // separator goes too.
                return StashText::detail(
                    stash("WIP on main: abc Fix", QString("main"), localNoon().addSecs(-3600)), localNoon());
            },
            "main · Today 11:00" },
        TextCase { "DetailWithoutBranch",
            [] { return StashText::detail(stash("my work", std::nullopt, localNoon().addDays(-1)), localNoon()); },
            "Yesterday 12:00" },
        TextCase { "Tooltip", [] { return StashText::tooltip(stash("On main: saved", QString("main"))); },
            "stash@{2} · On main: saved" },
        TextCase { "DropQuestion", [] { return StashText::dropQuestion(stash("On main: saved", QString("main"))); },
            "Remove stash@{2} · saved" },
        TextCase { "PreviewTitleOwnMessage", [] { return StashText::previewTitle(stash("my work", std::nullopt)); },
            "Stash stash@{2} · my work" },
        TextCase { "StashedWithUntracked", [] { return StashOutcomeText::stashed(true); },
            "Stashed the changes as stash@{0}." },
        TextCase { "StashedWithoutUntracked", [] { return StashOutcomeText::stashed(false); },
            "Stashed the changes as stash@{0}. Untracked files stayed in place." },
        TextCase { "Applied", [] { return StashOutcomeText::applied("stash@{1}"); },
            "Applied stash@{1}. What was staged is unstaged now, except new files. The entry stays in the stash list "
            "until you drop it." },
        TextCase { "AppliedWithConflicts", [] { return StashOutcomeText::appliedWithConflicts("stash@{1}"); },
            "Applied stash@{1} with conflicts. Resolve them in Conflicts; the stash entry is kept." },
        TextCase { "Dropped", [] { return StashOutcomeText::dropped("stash@{1}", sampleObjectId); },
            "Dropped stash@{1} (01234567). Git keeps its commit unreferenced for a while." },
        TextCase { "MessageRule", [] { return StashOutcomeText::messageRule(); },
            "Use a stash message of at most 1,024 characters without control characters, not starting with '-'." }),
    Orvo::Tests::CaseName {});

// Paths are printed as given, and the files in the way arrive as one text already joined with
// commas, so the function does no list formatting or shortening. The omitted count, 12345, appears
// without a thousands separator.
INSTANTIATE_TEST_SUITE_P(FileVersion, HistoryPageTexts,
    testing::Values(
        TextCase { "Saved", [] { return FileVersionText::saved("src/a.txt", sampleObjectId, "/tmp/a.txt"); },
            "Saved src/a.txt from 0123456 as /tmp/a.txt." },
        TextCase { "NotSaved", [] { return FileVersionText::notSaved("src/a.txt"); }, "src/a.txt could not be saved." },
        TextCase { "Restored", [] { return FileVersionText::restored("src/a.txt", sampleObjectId); },
            "Restored src/a.txt from 0123456." },
        TextCase { "FilesInTheWay", [] { return FileVersionText::filesInTheWay("a.txt, b.txt"); },
            "Files with changes are where the restored file goes: a.txt, b.txt. Git would delete them; move or "
            "delete them first." },
        TextCase { "Reverted", [] { return FileVersionText::reverted("src/a.txt", sampleObjectId); },
            "Undid the changes 0123456 made to src/a.txt." },
        TextCase { "RestoreQuestion", [] { return FileVersionText::restoreQuestion("src/a.txt", sampleObjectId); },
            "src/a.txt has changes that are not committed. Restoring it from 0123456 replaces them." },
        TextCase { "Omitted", [] { return DetailsText::omitted(12345); }, "[… 12345 characters omitted …]" }),
    Orvo::Tests::CaseName {});

} // namespace
