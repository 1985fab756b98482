// The blame view alone over the head-less shell's real blame view model: a long file shows its first rows while the
// rest is read, and the rest joins them without moving the lines the reader has scrolled to.

#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Orvo::Tests {
namespace BlameViewSuite {
namespace {

using namespace Qt::StringLiterals;

// The line drawn in the row at that place of the list, or nothing when no row is made there.
QString lineAt(QQuickItem& lines, int index)
{
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(&lines, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    QQuickItem* code = row ? findItem(row, u"BlameCode"_s) : nullptr;
    return code ? code->property("code").toString() : QString();
}

TEST(BlameViewTest, TheRestOfALongFileJoinsTheFirstRowsWithoutMovingTheView)
{
    TestRepository folder;
    QByteArray text;
    for (int line = 1; line <= 600; ++line)
        text += "line " + QByteArray::number(line) + '\n';
    const QString head = folder.commitFile(u"long.txt"_s, text, u"Add"_s);
    HeadlessShell shell;
    shell.open(folder.root());
    if (!shell.repository().hasRepository() || !shell.current.blame)
        throw std::runtime_error("the repository did not open with its blame");
    ViewModels::BlameViewModel& blame = *shell.current.blame;
    ViewRig rig(u"BlameView"_s, { { u"blame"_s, QVariant::fromValue(&blame) } }, QSize(900, 600));
    QQuickItem* lines = rig.item(u"BlameLines"_s);
    ASSERT_NE(lines, nullptr);
    // The reader scrolls down as soon as the first rows show, before the rest of the file is read.
    QList<int> counts;
    QObject::connect(blame.rowList(), &ViewModels::BlameRowList::countChanged, [&] {
        counts.append(blame.rowList()->count());
        if (counts.size() == 1)
            lines->setProperty("contentY", 1000.0);
    });

    finish(blame.openAsync(u"long.txt"_s, head));
    ASSERT_TRUE(runUntil([&] { return !blame.isBusy(); }));
    settleWindow(rig.window());

    EXPECT_EQ(counts, (QList<int> { 200, 600 }));
    EXPECT_DOUBLE_EQ(lines->property("contentY").toDouble(), 1000.0);
    // Rows of 20 pixels: the 51st line is at the top, where the reader left it.
    EXPECT_EQ(lineAt(*lines, 50), u"line 51"_s);
    QQuickItem* top = nullptr;
    QMetaObject::invokeMethod(
        lines, "itemAt", Q_RETURN_ARG(QQuickItem*, top), Q_ARG(qreal, 10.0), Q_ARG(qreal, 1010.0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(findItem(top, u"BlameCode"_s)->property("code").toString(), u"line 51"_s);
    EXPECT_EQ(blame.message(), QString());
}

} // namespace
} // namespace BlameViewSuite
} // namespace Orvo::Tests
