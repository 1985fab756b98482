// The list model of value rows: its roles as a delegate reads them, and each kind of new list reaching the views by
// row signals (removed, moved, inserted, a changed value), never by a reset unless two rows cannot be told apart.

#include "ViewModels/Blocks/ValueRows.h"

#include "ViewModels/RowSignals.h"
#include "ViewModels/Sync/SyncBranchRow.h"

#include <gtest/gtest.h>

#include <QSet>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::SyncRemoteRow;
using ViewModels::ValueRows;
using ViewModels::ValueRowsOf;

using Rows = QList<SyncRemoteRow>;

// Keyed by name alone. A row whose isChosen differs is therefore the same row with a changed
// value, while two rows of one name share a key.
ValueRowsOf<SyncRemoteRow> remoteRows()
{
    return ValueRowsOf<SyncRemoteRow>([](const SyncRemoteRow& row) { return row.name; });
}

// The rows as a view reads them: each row's name, a star for the chosen one.
QStringList shown(const QAbstractItemModel& model)
{
    // Looks the roles up by name, as a delegate would, so the helper does not depend on their
    // numbers.
    const int name = model.roleNames().key("name");
    const int chosen = model.roleNames().key("isChosen");
    QStringList names;
    for (int position = 0; position < model.rowCount(); ++position) {
        const QModelIndex index = model.index(position, 0);
        names.append(index.data(name).toString() + (index.data(chosen).toBool() ? u"*"_s : QString()));
    }
    return names;
}

// The inverse of shown: "a*" becomes the name "a" with isChosen true, and "a" keeps its whole text
// with isChosen false.
Rows rowsOf(const QStringList& names)
{
    Rows rows;
    for (const QString& name : names)
        rows.append(
            SyncRemoteRow { .name = name.chopped(name.endsWith(u'*') ? 1 : 0), .isChosen = name.endsWith(u'*') });
    return rows;
}

// The numbers count signals, not rows. Three neighbouring rows inserted together are one
// insertion.
struct ChangeCase {
    const char* name;
    QStringList before;
    QStringList after;
    qsizetype inserted;
    qsizetype removed;
    qsizetype moved;
    qsizetype changed;
    qsizetype reset;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

class ValueRowsChangeTest : public testing::TestWithParam<ChangeCase> { };

TEST_P(ValueRowsChangeTest, ANewListArrivesByTheRowSignalsItNeeds)
{
    const ChangeCase& change = GetParam();
    ValueRowsOf<SyncRemoteRow> model = remoteRows();
    model.setRows(rowsOf(change.before));
    ASSERT_EQ(shown(model), change.before);
    // Attached only after the first list is in, so that filling the model is not counted.
    const RowSignals seen(model);
    QSignalSpy counted(&model, &ValueRows::countChanged);

    // The return value tells whether the new list differs from the old one, so setting an equal
    // list gives false and no signals.
    EXPECT_EQ(model.setRows(rowsOf(change.after)), change.before != change.after);

    EXPECT_EQ(shown(model), change.after);
    EXPECT_EQ(model.rows(), rowsOf(change.after));
    EXPECT_EQ(seen.inserted.count(), change.inserted);
    EXPECT_EQ(seen.removed.count(), change.removed);
    EXPECT_EQ(seen.moved.count(), change.moved);
    EXPECT_EQ(seen.changed.count(), change.changed);
    EXPECT_EQ(seen.reset.count(), change.reset);
    EXPECT_EQ(seen.layout.count(), 0);
    // Follows the size and not the row signals: going from two rows to two others inserts and
    // removes, yet the count stays 2 and is not announced.
    EXPECT_EQ(counted.count(), change.before.size() != change.after.size() ? 1 : 0);
}

// In AllAtOnce, b leaves, c moves before a, d is inserted between them and c changes to chosen:
// one signal of each kind. Turning a, b, c round takes two moves, as the third row is then in
// place. In RunsOfNeighbours, b and c form one run and e another, hence two insertions. Changed
// values are signalled row by row, even for neighbours. A key shared within the new list forces
// the reset; one shared only within the old list does not.
INSTANTIATE_TEST_SUITE_P(Lists, ValueRowsChangeTest,
    testing::Values(
        ChangeCase { "TheSameList", { u"origin*"_s, u"fork"_s }, { u"origin*"_s, u"fork"_s }, 0, 0, 0, 0, 0 },
        ChangeCase { "ARowAddedBetween", { u"a"_s, u"c"_s }, { u"a"_s, u"b"_s, u"c"_s }, 1, 0, 0, 0, 0 },
        ChangeCase { "ARowLeaves", { u"a"_s, u"b"_s, u"c"_s }, { u"a"_s, u"c"_s }, 0, 1, 0, 0, 0 },
        ChangeCase { "AValueChangesInPlace", { u"a*"_s, u"b"_s }, { u"a"_s, u"b*"_s }, 0, 0, 0, 2, 0 },
        ChangeCase { "TheOrderTurns", { u"a"_s, u"b"_s, u"c"_s }, { u"c"_s, u"b"_s, u"a"_s }, 0, 0, 2, 0, 0 },
        ChangeCase { "AllAtOnce", { u"a"_s, u"b"_s, u"c"_s }, { u"c*"_s, u"d"_s, u"a"_s }, 1, 1, 1, 1, 0 },
        ChangeCase { "FromNone", {}, { u"a"_s, u"b"_s, u"c"_s }, 1, 0, 0, 0, 0 },
        ChangeCase { "ToNone", { u"a"_s, u"b"_s, u"c"_s }, {}, 0, 1, 0, 0, 0 },
        ChangeCase {
            "RunsOfNeighbours", { u"a"_s, u"d"_s }, { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }, 2, 0, 0, 0, 0 },
        ChangeCase { "RunsLeave", { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }, { u"a"_s, u"d"_s }, 0, 2, 0, 0, 0 },
        ChangeCase { "TwoRowsShareAKey", { u"a"_s }, { u"a"_s, u"a*"_s }, 0, 0, 0, 0, 1 },
        // Old rows that share a key (the list such a reset left): the first of them stays, the others leave.
        ChangeCase { "SharedKeysLeaveButOne", { u"a"_s, u"a*"_s }, { u"a"_s }, 0, 1, 0, 0, 0 },
        ChangeCase {
            "OneOfTwoAlikeLeaves", { u"a"_s, u"v"_s, u"v"_s, u"w"_s }, { u"a"_s, u"v"_s, u"w"_s }, 0, 1, 0, 0, 0 },
        ChangeCase { "SharedKeysAllLeave", { u"v"_s, u"v"_s }, {}, 0, 1, 0, 0, 0 },
        ChangeCase { "SharedKeysAndTheOrderTurns", { u"v"_s, u"v*"_s, u"w"_s }, { u"w"_s, u"v*"_s }, 0, 1, 1, 1, 0 },
        ChangeCase { "SharedKeysAndANewRow", { u"v"_s, u"v"_s }, { u"v"_s, u"x"_s }, 1, 1, 0, 0, 0 }),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ValueRowsTest, EachPropertyOfTheRowIsARoleAndTheRowItselfIsTheRowRole)
{
    ValueRowsOf<SyncRemoteRow> model = remoteRows();
    model.setRows({ SyncRemoteRow { .name = u"origin"_s, .isChosen = true } });
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(ValueRows::RowRole), "row");
    // Compared as sets, because a hash gives its entries in no fixed order. The comparison also
    // fails on a role too many.
    EXPECT_EQ(QSet<QByteArray>(roles.cbegin(), roles.cend()), (QSet<QByteArray> { "row", "name", "isChosen" }));

    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data(ValueRows::RowRole).value<SyncRemoteRow>(), model.rows().front());
    EXPECT_EQ(model.rowAt(0).value<SyncRemoteRow>(), model.rows().front());
    EXPECT_EQ(first.data(roles.key("name")).toString(), u"origin"_s);
    EXPECT_TRUE(first.data(roles.key("isChosen")).toBool());
    // One past the last row gives an invalid value, both from rowAt and through an index.
    EXPECT_FALSE(model.rowAt(1).isValid());
    EXPECT_FALSE(model.index(1, 0).data(ValueRows::RowRole).isValid());
    EXPECT_EQ(model.count(), 1);
}

} // namespace
} // namespace Orvo::Tests
