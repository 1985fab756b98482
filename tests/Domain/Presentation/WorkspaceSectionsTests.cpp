#include "Domain/Presentation/WorkspaceSections.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

using Op = RepositoryOperation;
using Section = WorkspaceSection;

TEST(WorkspaceSectionsTest, OpenPicksTheOperationsSection)
{
    const std::pair<Op, Section> table[] = {
        { Op::None, Section::FileStatus },
        { Op::Merge, Section::Merge },
        { Op::Rebase, Section::Rebase },
        { Op::CherryPick, Section::Pick },
        { Op::Revert, Section::Pick },
        { Op::Bisect, Section::FileStatus },
        { Op::ApplyMailbox, Section::FileStatus },
        { Op::Sequencer, Section::FileStatus },
        { Op::Conflict, Section::FileStatus },
        { static_cast<Op>(42), Section::FileStatus },
    };
    for (const auto& [operation, section] : table)
        EXPECT_EQ(WorkspaceSections::open(operation), section) << static_cast<int>(operation);
}

TEST(WorkspaceSectionsTest, OperationSectionsExistOnlyInTheirOperation)
{
    const Op operations[] = { Op::None, Op::Merge, Op::Rebase, Op::CherryPick, Op::Revert, Op::Bisect, Op::ApplyMailbox,
        Op::Sequencer, Op::Conflict };
    // Rows: sections in enumeration order; columns: the operations above.
    const bool table[8][9] = {
        { 1, 1, 1, 1, 1, 1, 1, 1, 1 }, // FileStatus
        { 1, 1, 1, 1, 1, 1, 1, 1, 1 }, // History
        { 1, 1, 1, 1, 1, 1, 1, 1, 1 }, // Search
        { 0, 1, 0, 0, 0, 0, 0, 0, 0 }, // Merge
        { 0, 0, 1, 0, 0, 0, 0, 0, 0 }, // Rebase
        { 1, 1, 1, 1, 1, 1, 1, 1, 1 }, // Repositories
        { 0, 0, 0, 0, 0, 0, 0, 0, 1 }, // Conflicts
        { 0, 0, 0, 1, 1, 0, 0, 0, 0 }, // Pick
    };
    for (int section = 0; section < 8; ++section) {
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(
                WorkspaceSections::exists(static_cast<Section>(section), operations[column]), table[section][column])
                << "section " << section << ", operation " << static_cast<int>(operations[column]);
    }
    EXPECT_FALSE(WorkspaceSections::exists(static_cast<Section>(99), Op::None));
}

TEST(WorkspaceSectionsTest, DecidedDiffInMergeRebaseAndPick)
{
    for (int section = 0; section < 8; ++section) {
        const Section value = static_cast<Section>(section);
        EXPECT_EQ(WorkspaceSections::showsDecidedDiff(value),
            value == Section::Merge || value == Section::Rebase || value == Section::Pick)
            << section;
    }
    EXPECT_FALSE(WorkspaceSections::showsDecidedDiff(static_cast<Section>(-1)));
}

} // namespace
