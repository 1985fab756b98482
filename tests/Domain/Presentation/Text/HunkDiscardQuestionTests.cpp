/*
 * Checks the wording of the question asked before part of a file is discarded. A small patch is
 * built from a string of kind characters, a list of row indexes stands for the selection, and each
 * case reads one text from the resulting question. Title and description both depend on which rows
 * are selected.
 */
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// One display line per kind character.
QList<PatchLine> linesOf(const QString& kinds)
{
    QList<PatchLine> lines;
    for (const QChar kind : kinds)
        lines.append(PatchLine { .kind = kind, .text = QStringLiteral("line") });
    return lines;
}

// The kinds give row 0 as context, rows 1 and 2 as removed, rows 3 and 4 as added, and row 5 as
// context. The indexes in the cases below refer to this layout, so changing the string changes
// their expected counts.
HunkDiscardQuestion hunkQuestion(QList<int> rows)
{
    return HunkDiscardQuestion {
        .row = FileStatus { .path = GitPath::fromText("src/main.cpp"), .worktree = u'M' },
        .lines = linesOf(" --++ "),
        .rows = std::move(rows),
    };
}

class HunkDiscardQuestionTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(HunkDiscardQuestionTexts, AreExactAndInvariant)
{
    check();
}

// Rows 4, 1, 2, 3 cover every changed line, so the title speaks of the whole hunk although they
// are out of order and leave out the context rows. Rows 1, 2, 3 hold two removals and one
// addition, hence "loses 1" and "gets 2 back".
INSTANTIATE_TEST_SUITE_P(HunkDiscardQuestion, HunkDiscardQuestionTexts,
    testing::Values(TextCase { "TitleWholeHunk",
                        [] {
                            return hunkQuestion({ 4, 1, 2, 3 }).title();
                        },
                        "Discard this hunk?" },
        TextCase { "TitleLines",
            [] {
                return hunkQuestion({ 1, 3 }).title();
            },
            "Discard the selected lines?" },
        TextCase { "Subtitle", [] { return hunkQuestion({ 1 }).subtitle(); }, "src/main.cpp" },
        TextCase { "DescriptionBoth",
            [] {
                return hunkQuestion({ 1, 2, 3 }).description();
            },
            "The working file loses 1 added line and gets 2 removed lines back; the rest of it and what is staged "
            "stay as they are. There is no undo." },
        TextCase { "DescriptionAddedOnly",
            [] {
                return hunkQuestion({ 3, 4 }).description();
            },
            "The working file loses 2 added lines; the rest of it and what is staged stay as they are. There is no "
            "undo." },
        TextCase { "CountOne", [] { return HunkDiscardQuestion::count(1, "removed"); }, "1 removed line" }),
    Orvo::Tests::CaseName());

} // namespace
