// The branch picker's flat list of rows over a real repository, as the search text changes: the rows it shows, and
// how it tells a list view so: typing on removes the rows left out, erasing inserts them back, and the rows that
// stay keep their places; a text replaced, or a change in more separate runs than a list view handles cheaply,
// replaces the rows at once.

#include "ViewModels/Branches/BranchPickerRows.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Shell/PickerRig.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::BranchPickerRows;

enum class Change { Removed, Inserted, Replaced };

struct SearchStep {
    QString typed;
    Change change;
    // The row count, and the rows from the top (all of them when as many).
    int count;
    QStringList first;
};

QString textAt(const BranchPickerRows& rows, int row)
{
    return rows.data(rows.index(row), BranchPickerRows::TextRole).toString();
}

TEST(BranchPickerRowsTest, TypingRemovesTheRowsLeftOutAndErasingInsertsThemBack)
{
    const TestRepository folder = pickerRepository();
    const TestRepository origin = TestRepository::bare();
    QByteArray updates;
    for (const QByteArray name : { "feature/alpha", "feature/beta", "fix/alpha" })
        updates += "create refs/heads/" + name + ' ' + folder.head().toUtf8() + '\n';
    // Seventy branches, every other one "even": a search for it leaves out 35 separate rows.
    for (int index = 0; index < 70; ++index)
        updates += "create refs/heads/item-" + QByteArray::number(index).rightJustified(2, '0')
            + (index % 2 == 0 ? "-even " : "-odd ") + folder.head().toUtf8() + '\n';
    folder.git({ u"update-ref"_s, u"--stdin"_s }, updates);
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    folder.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s, u"feature/alpha"_s });
    PickerRig picker(folder);
    ViewModels::BranchesViewModel& branches = *picker.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    BranchPickerRows& rows = *branches.visibleRows();
    const QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rows.count(), 78);
    EXPECT_EQ(rows.data(rows.index(0), BranchPickerRows::KindRole).toString(), u"current"_s);

    const std::vector<SearchStep> steps {
        { u"a"_s, Change::Removed, 8,
            { u"main"_s, u"LOCAL"_s, u"feature/alpha"_s, u"feature/beta"_s, u"fix/alpha"_s, u"REMOTE · origin"_s,
                u"origin/feature/alpha"_s, u"origin/main"_s } },
        { u"Al"_s, Change::Removed, 5,
            { u"LOCAL"_s, u"feature/alpha"_s, u"fix/alpha"_s, u"REMOTE · origin"_s, u"origin/feature/alpha"_s } },
        { u"a"_s, Change::Inserted, 8, { u"main"_s, u"LOCAL"_s, u"feature/alpha"_s, u"feature/beta"_s } },
        { QString(), Change::Inserted, 78,
            { u"main"_s, u"LOCAL"_s, u"feature/alpha"_s, u"feature/beta"_s, u"fix/alpha"_s, u"item-00-even"_s,
                u"item-01-odd"_s } },
        { u"even"_s, Change::Replaced, 36, { u"LOCAL"_s, u"item-00-even"_s, u"item-02-even"_s } },
        { u"xyz"_s, Change::Removed, 0, {} },
        { u" "_s, Change::Inserted, 78, { u"main"_s, u"LOCAL"_s } },
        { u"main"_s, Change::Removed, 3, { u"main"_s, u"REMOTE · origin"_s, u"origin/main"_s } },
        { u"feature"_s, Change::Replaced, 5,
            { u"LOCAL"_s, u"feature/alpha"_s, u"feature/beta"_s, u"REMOTE · origin"_s, u"origin/feature/alpha"_s } },
    };
    for (const SearchStep& step : steps) {
        const std::string label = "after \"" + step.typed.toStdString() + "\"";
        QList<QPersistentModelIndex> before;
        QStringList beforeTexts;
        for (int row = 0; row < rows.count(); ++row) {
            before.append(QPersistentModelIndex(rows.index(row)));
            beforeTexts.append(textAt(rows, row));
        }
        const QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        const QSignalSpy removals(&rows, &QAbstractItemModel::rowsRemoved);
        const QSignalSpy insertions(&rows, &QAbstractItemModel::rowsInserted);

        branches.setBranchSearch(step.typed);

        ASSERT_EQ(rows.count(), step.count) << label;
        QStringList shown;
        for (int row = 0; row < std::min<int>(rows.count(), static_cast<int>(step.first.size())); ++row)
            shown.append(textAt(rows, row));
        EXPECT_EQ(shown, step.first) << label;
        EXPECT_EQ(branches.hasAnyVisible(), step.count > 0) << label;
        EXPECT_EQ(resets.count(), step.change == Change::Replaced ? 1 : 0) << label;
        EXPECT_EQ(removals.count() > 0, step.change == Change::Removed) << label;
        EXPECT_EQ(insertions.count() > 0, step.change == Change::Inserted) << label;
        // A row that stays keeps its place in the model (a list view keeps its delegate); one that goes has none.
        QStringList after;
        for (int row = 0; row < rows.count(); ++row)
            after.append(textAt(rows, row));
        for (qsizetype index = 0; index < before.size(); ++index) {
            const bool stays = step.change != Change::Replaced && after.contains(beforeTexts.at(index));
            EXPECT_EQ(before.at(index).isValid(), stays) << label << ", " << beforeTexts.at(index).toStdString();
            if (stays) {
                EXPECT_EQ(textAt(rows, before.at(index).row()), beforeTexts.at(index)) << label;
            }
        }
    }
}

} // namespace
} // namespace Orvo::Tests
