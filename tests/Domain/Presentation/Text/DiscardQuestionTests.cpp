/*
 * Pins the title, subtitle and description of the question asked before changes are discarded. All
 * three are derived from the file list, where the worktree letter separates untracked files, which
 * are deleted, from tracked ones, which lose their changes. The fixed questions cover an empty
 * list, one file of each kind and a mix.
 */
#include "Domain/Presentation/Text/DiscardQuestion.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// The default letter M makes a tracked, modified file; passing a question mark makes an untracked
// one.
FileStatus worktreeRow(const QString& path, QChar worktree = u'M')
{
    return FileStatus { .path = GitPath::fromText(path), .worktree = worktree };
}

DiscardQuestion question(QList<FileStatus> files)
{
    return DiscardQuestion { .set = DiscardSet { .files = std::move(files) } };
}

const DiscardQuestion none = question({});
const DiscardQuestion oneUntracked = question({ worktreeRow("new.txt", u'?') });
const DiscardQuestion oneTracked = question({ worktreeRow("a.txt") });
// Four tracked and two untracked files, interleaved so that the counts cannot depend on the order
// of the list.
const DiscardQuestion mixed = question({ worktreeRow("a.txt"), worktreeRow("b.txt"), worktreeRow("c.txt", u'?'),
    worktreeRow("d.txt"), worktreeRow("e.txt"), worktreeRow("f.txt", u'?') });

class DiscardQuestionTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(DiscardQuestionTexts, AreExactAndInvariant)
{
    check();
}

// For one file the title depends on its kind; for six it gives only the total. The subtitle names
// the first four paths in list order and counts the rest, so six files end in "and 2 more". The
// description counts each kind separately, giving 4 and 2 for the mix, and leaves out the sentence
// of a kind that is absent. An empty list gives an empty title and subtitle.
INSTANTIATE_TEST_SUITE_P(DiscardQuestion, DiscardQuestionTexts,
    testing::Values(TextCase { "TitleNone", [] { return none.title(); }, "" },
        TextCase { "SubtitleNone", [] { return none.subtitle(); }, "" },
        TextCase { "TitleOneUntracked", [] { return oneUntracked.title(); }, "Delete untracked file?" },
        TextCase { "TitleOneTracked", [] { return oneTracked.title(); }, "Discard changes?" },
        TextCase { "TitleSix", [] { return mixed.title(); }, "Discard changes in 6 files?" },
        TextCase { "SubtitleOne", [] { return oneTracked.subtitle(); }, "a.txt" },
        TextCase { "SubtitleSix", [] { return mixed.subtitle(); }, "a.txt, b.txt, c.txt, d.txt and 2 more" },
        TextCase { "DescriptionOneTracked", [] { return oneTracked.description(); },
            "The working tree change to this file is lost; what is staged stays staged. There is no undo." },
        TextCase { "DescriptionOneUntracked", [] { return oneUntracked.description(); },
            "1 untracked file is deleted from disk. There is no undo." },
        TextCase { "DescriptionMixed", [] { return mixed.description(); },
            "The working tree changes to 4 files are lost; what is staged stays staged. 2 untracked files are "
            "deleted from disk. There is no undo." }),
    Orvo::Tests::CaseName());

} // namespace
