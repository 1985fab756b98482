// The file status page's diff panel over the real working diff of a repository: the empty state, the header of the
// selected row, the hunk button that stages exactly its block, the layout shared with every other diff view, and
// the notice of a withheld diff with its preview.

#include "Desktop/Views/ViewRig.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"
#include "ViewModels/Diff/WorkingDiffRig.h"

#include <QQmlContext>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// notes.txt changed at line 2 and line 18, staged.txt staged whole.
TestRepository panelFixture()
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    folder.commitFile(u"staged.txt"_s, "one\n", u"Staged"_s);
    folder.write(u"notes.txt"_s, numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
    folder.write(u"staged.txt"_s, "one\ntwo\n");
    folder.git({ u"add"_s, u"staged.txt"_s });
    return folder;
}

class FileDiffPanelTest : public ::testing::Test {
protected:
    QVariantMap properties()
    {
        return { { u"fileStatus"_s, QVariant::fromValue(&diff.lists()) },
            { u"workingDiff"_s, QVariant::fromValue(&diff.working()) },
            { u"layout"_s, QVariant::fromValue(&diff.shell.workbench.layout()) } };
    }
    bool shown(const QString& name) const
    {
        QQuickItem* item = rig->item(name);
        return item != nullptr && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    // Selects the row and waits for its diff to be drawn.
    void choose(bool staged, const QString& path)
    {
        diff.choose(staged, path);
        rig->settle();
    }
    QQuickItem& rows() const { return *rig->item(u"Rows"_s); }
    QPoint atRow(int row) const
    {
        return rows().mapToScene(QPointF(200, row * 22 - rows().property("contentY").toDouble() + 11)).toPoint();
    }

    TestRepository folder = panelFixture();
    WorkingDiffRig diff { folder };
    std::unique_ptr<ViewRig> rig = std::make_unique<ViewRig>(u"FileDiffPanel"_s, properties(), QSize(1000, 700));
};

TEST_F(FileDiffPanelTest, WithNoSelectedRowOnlyTheEmptyStateShows)
{
    EXPECT_EQ(shownTexts(&rig->view()),
        (QStringList { u"Select a file to review"_s, u"Choose a staged or unstaged file to see its changes."_s }));
    EXPECT_TRUE(shown(u"DiffPanelEmptyState"_s));
    for (const QString& hidden : { u"DiffPanelHeader"_s, u"DiffNotice"_s, u"DiffPanelBusy"_s, u"FileDiffView"_s })
        EXPECT_FALSE(shown(hidden)) << hidden.toStdString();
}

struct SideCase {
    std::string name;
    bool staged;
    QString path;
    QString source;
};

void PrintTo(const SideCase& sideCase, std::ostream* out)
{
    *out << sideCase.name;
}

class FileDiffPanelSides : public FileDiffPanelTest, public ::testing::WithParamInterface<SideCase> { };

TEST_P(FileDiffPanelSides, TheHeaderNamesTheFileAndItsSideOverItsDiff)
{
    choose(GetParam().staged, GetParam().path);

    EXPECT_EQ(rig->text(u"DiffPanelPath"_s), GetParam().path);
    EXPECT_EQ(rig->text(u"DiffPanelSource"_s), GetParam().source);
    EXPECT_TRUE(shown(u"DiffPanelHeader"_s));
    EXPECT_TRUE(shown(u"FileDiffView"_s));
    EXPECT_FALSE(shown(u"DiffPanelEmptyState"_s));
    EXPECT_FALSE(shown(u"DiffPanelBusy"_s));
    EXPECT_FALSE(shown(u"DiffNotice"_s));
    EXPECT_FALSE(rig->items(u"DiffRow"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sides, FileDiffPanelSides,
    testing::Values(SideCase { "Staged", true, u"staged.txt"_s, u"Staged · index"_s },
        SideCase { "Unstaged", false, u"notes.txt"_s, u"Unstaged · working tree"_s }),
    CaseName());

TEST_F(FileDiffPanelTest, TheHunkButtonOfAHoveredBlockStagesExactlyThatBlock)
{
    choose(false, u"notes.txt"_s);
    const QList<int> second = diff.block(1);

    QTest::mouseMove(&rig->window(), atRow(second.first()));
    rig->settle();
    QQuickItem* hunk = rig->item(u"HunkButton"_s);
    ASSERT_TRUE(hunk != nullptr && hunk->isVisible());
    EXPECT_EQ(QQmlProperty(hunk, u"Accessible.name"_s, qmlContext(hunk)).read().toString(), u"Stage hunk"_s);
    QTest::mouseMove(&rig->window(), centreOf(*hunk));
    rig->settle();
    ASSERT_TRUE(click(hunk, u"HunkButton"_s));
    ASSERT_TRUE(runUntil([&] { return !diff.shell.repository().isWriting(); }));

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), (QStringList { u"-line 18"_s, u"+eighteenth"_s, u"+two"_s }));
}

TEST_F(FileDiffPanelTest, TheModeChosenInThePanelIsTheLayoutsAndReachesEveryOtherDiffView)
{
    ViewRig other(u"FileDiffPanel"_s, properties(), QSize(800, 500));
    choose(false, u"notes.txt"_s);
    other.settle();
    // The user turns back to the first panel's window.
    rig->window().requestActivate();
    ASSERT_TRUE(runUntil([&] { return QGuiApplication::focusWindow() == &rig->window(); }));
    QQuickItem* selector = rig->item(u"DiffModeSelector"_s);
    ASSERT_NE(selector, nullptr);

    // Clicking opens the list and gives the selector the focus; with the list closed again, Down chooses "Split".
    ASSERT_TRUE(click(selector, u"DiffModeSelector"_s));
    rig->settle();
    rig->press(Qt::Key_Escape);
    rig->settle();
    rig->press(Qt::Key_Down);
    rig->settle();
    other.settle();

    EXPECT_EQ(diff.shell.workbench.layout().diffMode(), 1);
    EXPECT_EQ(rig->item(u"FileDiffView"_s)->property("mode").toInt(), 1);
    EXPECT_EQ(other.item(u"FileDiffView"_s)->property("mode").toInt(), 1);

    diff.shell.workbench.layout().setDiffMode(0);
    rig->settle();
    EXPECT_EQ(rig->item(u"FileDiffView"_s)->property("mode").toInt(), 0);
}

TEST(FileDiffPanelNoticeTest, AWithheldDiffShowsItsSentenceAndLoadsThePreviewOnAsking)
{
    TestRepository folder;
    folder.commitFile(u"big.txt"_s, "small\n", u"Small"_s);
    QByteArray text;
    while (text.size() <= 5 * 1024 * 1024)
        text += "a line of a large text file that grows past the limit\n";
    folder.write(u"big.txt"_s, text);
    WorkingDiffRig diff(folder);
    ViewRig rig(u"FileDiffPanel"_s,
        { { u"fileStatus"_s, QVariant::fromValue(&diff.lists()) },
            { u"workingDiff"_s, QVariant::fromValue(&diff.working()) },
            { u"layout"_s, QVariant::fromValue(&diff.shell.workbench.layout()) } },
        QSize(1000, 700));
    diff.choose(false, u"big.txt"_s);
    rig.settle();

    EXPECT_EQ(rig.text(u"DiffNoticeMessage"_s),
        u"Large file · exceeds 5 MB. Load a bounded content preview to inspect the beginning."_s);
    ASSERT_TRUE(rig.click(u"LoadPreviewButton"_s));
    const auto settled
        = [&] { return !diff.working().diff()->isBusy() && diff.working().diff()->reader().isCurrent(); };
    ASSERT_TRUE(runUntil(settled));
    // The status read again in the meantime (the watcher's first look) starts the file's diff again without the
    // preview, as a refresh does while a read runs: the notice comes back and the user asks once more.
    if (diff.document().lines().isEmpty()) {
        rig.settle();
        ASSERT_TRUE(rig.click(u"LoadPreviewButton"_s));
        ASSERT_TRUE(runUntil(settled));
    }
    ASSERT_GT(diff.document().lines().size(), 0);
    rig.settle();

    EXPECT_FALSE(rig.items(u"DiffRow"_s).isEmpty());
    EXPECT_FALSE(diff.working().takeHunkCommand()->canExecute());
}

} // namespace
} // namespace Orvo::Tests
