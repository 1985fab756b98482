// The road from a changed file to one hunk of it discarded, in the composed window: the row clicked in the unstaged
// list, its diff drawn beside it, the block under the pointer offering its discard, the question, and the working
// file without exactly that block afterwards.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Diff/WorkingDiffRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(DiffJourney, AHunkChosenInTheWindowsDiffIsDiscardedAfterTheQuestion)
{
    TestRepository repository;
    repository.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    repository.write(u"notes.txt"_s, numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] {
        return rig.shell().repository() != nullptr && rig.shell().repository()->hasRepository()
            && !rig.shell().repository()->isBusy()
            && rig.item(u"LiveRefreshText"_s)->property("text").toString() == u"Watching for changes"_s;
    }));
    QQuickWindow& window = rig.window().window();

    // The row of the unstaged list.
    QQuickItem* list = rig.item(u"UnstagedList"_s);
    ASSERT_NE(list, nullptr);
    settleWindow(window);
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    ASSERT_TRUE(click(row, u"notes.txt row"_s));
    ViewModels::WorkingDiffViewModel& working = *rig.shell().workingDiff();
    ASSERT_TRUE(runUntil([&] { return !working.diff()->isBusy() && working.diff()->document().lines().size() > 0; }));
    settleWindow(window);
    EXPECT_EQ(rig.item(u"DiffPanelPath"_s)->property("text").toString(), u"notes.txt"_s);
    EXPECT_EQ(rig.item(u"DiffPanelSource"_s)->property("text").toString(), u"Unstaged · working tree"_s);

    // The first block under the pointer offers its discard.
    QQuickItem* rows = findItem(rig.item(u"FileDiffView"_s), u"Rows"_s);
    ASSERT_NE(rows, nullptr);
    int first = -1;
    const Domain::DisplayLines& lines = working.diff()->document().lines();
    for (int at = 0; at < lines.size() && first < 0; ++at)
        if (lines.at(at).text == u"-line 2"_s)
            first = at;
    ASSERT_GE(first, 0);
    const QPoint over
        = rows->mapToScene(QPointF(200, first * 22 - rows->property("contentY").toDouble() + 11)).toPoint();
    QTest::mouseMove(&window, over);
    settleWindow(window);
    QQuickItem* discard = findItem(rig.item(u"FileDiffView"_s), u"DiscardHunkButton"_s);
    ASSERT_TRUE(discard != nullptr && discard->isVisible());
    QTest::mouseMove(&window, centreOf(*discard));
    settleWindow(window);
    ASSERT_TRUE(click(discard, u"DiscardHunkButton"_s));
    settleWindow(window);

    QQuickItem* overlay = rig.item(u"DiscardHunkOverlay"_s);
    ASSERT_TRUE(overlay != nullptr && overlay->isVisible());
    EXPECT_TRUE(shownTexts(overlay).contains(u"Discard this hunk?"_s))
        << shownTexts(overlay).join(u" | "_s).toStdString();
    EXPECT_EQ(repository.read(u"notes.txt"_s), numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
    ASSERT_TRUE(click(findItem(overlay, u"ConfirmDiscardHunkButton"_s), u"ConfirmDiscardHunkButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isWriting() && !working.hunkDiscard()->isOpen(); }));

    EXPECT_EQ(repository.read(u"notes.txt"_s), numberedLines({ { 18, "eighteenth" } }));
}

} // namespace
} // namespace Orvo::Tests
