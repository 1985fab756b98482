// The whole window over merges git left stopped on conflicts, driven by real clicks: a block card shows the block it
// takes once a block alike was taken before it, a double click on a whole-file side resolves one file only, a side
// over the user's own choices asks first and keeps them as a named copy, a resolved file edited outside and brought
// back into conflict leaves the edit as a named copy, and after the finish a commit of everything takes no copy Orvo
// kept.

#include "Desktop/Views/ShellWindowRig.h"
#include "ViewModels/Merge/MergeRig.h"

#include "ViewModels/Conflicts/ResolutionViewModel.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtTest/qtestmouse.h>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

// The window open on the repository, once it shows the merge page.
[[nodiscard]] testing::AssertionResult openOnMerge(ShellWindowRig& rig, const TestRepository& folder)
{
    rig.remember(folder.root());
    rig.composition->show();
    if (!runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }))
        return testing::AssertionFailure() << "the repository did not open";
    if (!runUntil([&] { return rig.shell().showsMerge(); }))
        return testing::AssertionFailure() << "the merge page did not show";
    settleWindow(rig.window().window());
    return testing::AssertionSuccess();
}

bool settled(ShellWindowRig& rig)
{
    const bool done
        = runUntil([&] { return !rig.shell().repository()->isWriting() && !rig.shell().repository()->isBusy(); });
    settleWindow(rig.window().window());
    return done;
}

// The block cards the window shows, in file order.
QList<QQuickItem*> cards(const ShellWindowRig& rig)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* card : findItems(rig.window().window().contentItem(), u"ConflictCard"_s)) {
        bool visible = true;
        for (QQuickItem* each = card; each != nullptr && visible; each = each->parentItem())
            visible = each->isVisible();
        if (visible)
            shown.append(card);
    }
    return shown;
}

QStringList titlesOf(const QList<QQuickItem*>& shown)
{
    QStringList titles;
    for (QQuickItem* card : shown)
        titles << findItem(card, u"BlockTitle"_s)->property("text").toString();
    return titles;
}

// Lines enough between the changes that git keeps three blocks apart, few enough that all three cards show.
QByteArray threeChanges(const char* first, const char* second, const char* third)
{
    return QByteArray("top\n") + first + "\n1\n2\n3\n4\n" + second + "\n5\n6\n7\n8\n" + third + "\nend\n";
}

// f.txt in conflict with three blocks, the first two alike.
void threeBlockMerge(const TestRepository& folder)
{
    folder.write(u"f.txt"_s, threeChanges("v=BASE", "v=BASE", "w=BASE"));
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    folder.write(u"f.txt"_s, threeChanges("v=THEIRS", "v=THEIRS", "w=THEIRS"));
    folder.commitAll(u"Feature"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    folder.write(u"f.txt"_s, threeChanges("v=MINE", "v=MINE", "w=MINE"));
    folder.commitAll(u"Main"_s);
    folder.tryGit({ u"merge"_s, u"feature"_s });
}

TEST(ConflictChoicesWindow, ACardAfterABlockAlikeWasTakenTakesTheBlockItShows)
{
    TestRepository folder;
    threeBlockMerge(folder);
    ShellWindowRig rig;
    ASSERT_TRUE(openOnMerge(rig, folder));
    ASSERT_TRUE(runUntil([&] { return cards(rig).size() == 3; })) << titlesOf(cards(rig)).join(u", "_s).toStdString();
    settleWindow(rig.window().window());

    QList<QQuickItem*> shown = cards(rig);
    ASSERT_TRUE(click(findItem(shown.at(0), u"TakeYoursLink"_s), u"TakeYoursLink"_s));
    ASSERT_TRUE(runUntil([&] { return !folder.read(u"f.txt"_s).startsWith("top\n<<<<<<<"); }));
    ASSERT_TRUE(settled(rig));
    // The cards are shown again once the conflict's new reading lands, after the snapshot: waited for, not assumed.
    ASSERT_TRUE(runUntil([&] {
        return titlesOf(cards(rig)) == QStringList { u"Conflict 1 of 2"_s, u"Conflict 2 of 2"_s };
    })) << titlesOf(cards(rig)).join(u", "_s).toStdString();
    settleWindow(rig.window().window());
    shown = cards(rig);
    EXPECT_EQ(shownTexts(findItem(shown.at(0), u"OtherLines"_s)).last(), u"v=THEIRS"_s);
    EXPECT_EQ(shownTexts(findItem(shown.at(1), u"OtherLines"_s)).last(), u"w=THEIRS"_s);

    // The card of the second v block takes that block, and the w block stays in conflict.
    ASSERT_TRUE(click(findItem(shown.at(0), u"TakeOtherLink"_s), u"TakeOtherLink"_s));
    ASSERT_TRUE(runUntil([&] { return folder.read(u"f.txt"_s).contains("\nv=THEIRS\n5\n"); }))
        << folder.read(u"f.txt"_s).toStdString();
    ASSERT_TRUE(settled(rig));
    const QByteArray file = folder.read(u"f.txt"_s);
    EXPECT_TRUE(file.startsWith("top\nv=MINE\n1\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("<<<<<<< HEAD\nw=MINE\n=======\nw=THEIRS\n>>>>>>> feature\n")) << file.toStdString();
    EXPECT_TRUE(runUntil([&] { return titlesOf(cards(rig)) == QStringList { u"Conflict 1 of 1"_s }; }))
        << titlesOf(cards(rig)).join(u", "_s).toStdString();
}

// The row of the named list (its rows named rowName) whose path item shows the path.
QQuickItem* rowOf(const ShellWindowRig& rig, const QString& rowName, const QString& pathName, const QString& path)
{
    for (QQuickItem* row : findItems(rig.window().window().contentItem(), rowName)) {
        QQuickItem* shownPath = findItem(row, pathName);
        if (row->isVisible() && shownPath != nullptr && shownPath->property("text").toString() == path)
            return row;
    }
    return nullptr;
}

QString statusText(const ShellWindowRig& rig)
{
    return rig.item(u"StatusText"_s)->property("text").toString();
}

// b.txt resolved with theirs, then edited outside Orvo: bringing its conflict back, asked and confirmed, leaves the
// edit as a copy named in the answer, where no commit takes it.
TEST(ConflictChoicesWindow, BringingAConflictBackOverAnOutsideEditKeepsTheEditAsANamedCopy)
{
    TestRepository folder;
    conflictingMerge(folder);
    ShellWindowRig rig;
    ASSERT_TRUE(openOnMerge(rig, folder));
    ASSERT_TRUE(runUntil([&] { return rowOf(rig, u"ConflictRow"_s, u"ConflictPath"_s, u"b.txt"_s) != nullptr; }));
    ASSERT_TRUE(click(rowOf(rig, u"ConflictRow"_s, u"ConflictPath"_s, u"b.txt"_s), u"ConflictRow b.txt"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s; }));
    ASSERT_TRUE(rig.click(u"UseOtherButton"_s));
    ASSERT_TRUE(runUntil([&] { return rowOf(rig, u"ResolvedRow"_s, u"ResolvedPath"_s, u"b.txt"_s) != nullptr; }));
    ASSERT_TRUE(settled(rig));

    folder.write(u"b.txt"_s, "b feature, and my own fix\n");
    pressKey(rig.window().window(), Qt::Key_F5);
    // The refresh sees the edit.
    ASSERT_TRUE(runUntil([&] {
        const auto& snapshot = rig.shell().repository()->snapshot();
        return snapshot
            && std::any_of(snapshot->files.begin(), snapshot->files.end(),
                [](const Domain::FileStatus& file) { return file.path.display() == u"b.txt"_s && file.isUnstaged(); });
    }));
    ASSERT_TRUE(settled(rig));
    ASSERT_TRUE(click(rowOf(rig, u"ResolvedRow"_s, u"ResolvedPath"_s, u"b.txt"_s), u"ResolvedRow b.txt"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s; }));
    ASSERT_TRUE(rig.click(u"ReopenConflictButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rig.shownText(u"ReopenText"_s).isEmpty(); }));
    EXPECT_EQ(rig.shownText(u"ReopenText"_s),
        u"Bring the conflict back in b.txt? Your edits to this file are replaced by the conflicted content."_s);
    ASSERT_TRUE(rig.click(u"ConfirmReopenButton"_s));
    ASSERT_TRUE(runUntil([&] { return folder.read(u"b.txt"_s).startsWith("<<<<<<<"); }));
    ASSERT_TRUE(settled(rig));

    const QString kept = folder.path(u".git/orvo/kept/b.txt"_s);
    EXPECT_EQ(folder.readIfThere(u".git/orvo/kept/b.txt"_s), QByteArray("b feature, and my own fix\n"));
    EXPECT_TRUE(runUntil([&] {
        return statusText(rig) == u"b.txt is in conflict again. Your version of b.txt was kept as "_s + kept + u'.';
    })) << statusText(rig).toStdString();
    EXPECT_EQ(
        folder.git({ u"status"_s, u"--porcelain"_s, u"--untracked-files=all"_s }).text(), u"UU a.txt\nUU b.txt"_s);
}

// a.txt edited by hand in its conflict, then resolved whole with mine, b.txt with theirs, and the merge finished: the
// finish names the copy still kept, and a commit of everything afterwards takes nothing Orvo made.
TEST(ConflictChoicesWindow, AfterTheFinishACommitOfEverythingTakesNoKeptCopy)
{
    TestRepository folder;
    conflictingMerge(folder);
    const QByteArray edited = folder.read(u"a.txt"_s) + "a line of my own\n";
    folder.write(u"a.txt"_s, edited);
    ShellWindowRig rig;
    ASSERT_TRUE(openOnMerge(rig, folder));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"a.txt"_s; }));
    // The hand edit makes "Use mine" ask first.
    ASSERT_TRUE(rig.click(u"UseYoursButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().resolution()->useSideBlock()->isOpen(); }));
    settleWindow(rig.window().window());
    ASSERT_TRUE(rig.click(u"ConfirmUseSideButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s; }));
    ASSERT_TRUE(settled(rig));
    ASSERT_TRUE(rig.click(u"UseOtherButton"_s));
    ASSERT_TRUE(runUntil([&] { return rowOf(rig, u"ResolvedRow"_s, u"ResolvedPath"_s, u"b.txt"_s) != nullptr; }));
    ASSERT_TRUE(settled(rig));
    const QString kept = folder.path(u".git/orvo/kept/a.txt"_s);
    EXPECT_EQ(folder.readIfThere(u".git/orvo/kept/a.txt"_s), edited);

    ASSERT_TRUE(rig.click(u"FinishMergeButton"_s));
    ASSERT_TRUE(runUntil([&] {
        return folder.git({ u"rev-list"_s, u"--count"_s, u"--merges"_s, u"HEAD"_s }).text() == u"1"_s;
    }));
    ASSERT_TRUE(settled(rig));
    EXPECT_TRUE(runUntil([&] {
        return statusText(rig).endsWith(u" Copies of your versions are still kept: "_s + kept + u'.');
    })) << statusText(rig).toStdString();

    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s, u"--untracked-files=all"_s }).text(), QString());
    folder.git({ u"add"_s, u"--all"_s });
    folder.tryGit({ u"commit"_s, u"-q"_s, u"-m"_s, u"Everything"_s });
    EXPECT_EQ(folder.git({ u"ls-files"_s }).text(), u"a.txt\nb.txt"_s);
    EXPECT_EQ(folder.readIfThere(u".git/orvo/kept/a.txt"_s), edited);
}

// The second click of a double click: pressed and released at the item's centre, its press a moment short of the
// double-click interval after the press of the last click sent (made at the same place).
[[nodiscard]] testing::AssertionResult secondClickOfDouble(QQuickItem* item, const QString& name)
{
    return pressAtCentre(item, name, [](QWindow* window, QPoint at) {
        const int firstPress = QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval;
        const int second = firstPress + QGuiApplication::styleHints()->mouseDoubleClickInterval() - 1;
        const QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, second);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, second);
        QTest::lastMouseTimestamp = second + QTest::mouseDoubleClickInterval;
    });
}

QString focusedName(const ShellWindowRig& rig)
{
    const QQuickItem* focused = rig.window().window().activeFocusItem();
    return focused != nullptr ? focused->objectName() : QString();
}

constexpr char bothSides[] = "b main\nb feature\n";

// The merge of a.txt (two blocks) and b.txt (one), b.txt's block taken with both sides through its card, then a.txt
// chosen: b.txt is the user's own now, though still in conflict.
[[nodiscard]] testing::AssertionResult bothTakenInB(ShellWindowRig& rig, const TestRepository& folder)
{
    if (testing::AssertionResult opened = openOnMerge(rig, folder); !opened)
        return opened;
    if (!runUntil([&] { return rowOf(rig, u"ConflictRow"_s, u"ConflictPath"_s, u"b.txt"_s) != nullptr; }))
        return testing::AssertionFailure() << "b.txt is not listed";
    if (testing::AssertionResult chosen
        = click(rowOf(rig, u"ConflictRow"_s, u"ConflictPath"_s, u"b.txt"_s), u"ConflictRow b.txt"_s);
        !chosen)
        return chosen;
    if (!runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s && cards(rig).size() == 1; }))
        return testing::AssertionFailure() << "b.txt's block is not shown";
    settleWindow(rig.window().window());
    if (testing::AssertionResult taken = click(findItem(cards(rig).at(0), u"TakeBothLink"_s), u"TakeBothLink"_s);
        !taken)
        return taken;
    if (!runUntil([&] { return folder.read(u"b.txt"_s) == bothSides; }) || !settled(rig))
        return testing::AssertionFailure() << "b.txt holds " << folder.read(u"b.txt"_s).toStdString();
    if (testing::AssertionResult chosen
        = click(rowOf(rig, u"ConflictRow"_s, u"ConflictPath"_s, u"a.txt"_s), u"ConflictRow a.txt"_s);
        !chosen)
        return chosen;
    if (!runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"a.txt"_s; }) || !settled(rig))
        return testing::AssertionFailure() << "a.txt is not shown";
    return testing::AssertionSuccess();
}

QString unmerged(const TestRepository& folder)
{
    return folder.git({ u"diff"_s, u"--name-only"_s, u"--diff-filter=U"_s }).text();
}

struct SecondPressCase {
    const char* name;
    // The second press lands within the double-click interval of the first.
    bool withinInterval;
};

void PrintTo(const SecondPressCase& test, std::ostream* out)
{
    *out << test.name;
}

class SecondPressOnUseYours : public testing::TestWithParam<SecondPressCase> { };

// "Use mine" pressed on a.txt resolves it and the page shows b.txt under the same button: a second press of a double
// click there takes nothing, while a press after the double-click interval acts on b.txt, asking first since b.txt
// holds the user's own choice, with the focus on "Cancel". b.txt's bytes stay as the user made them either way.
TEST_P(SecondPressOnUseYours, ActsOnTheShownFileOnlyOnceTheDoubleClickIsOver)
{
    TestRepository folder;
    conflictingMerge(folder);
    ShellWindowRig rig;
    ASSERT_TRUE(bothTakenInB(rig, folder));

    ASSERT_TRUE(rig.click(u"UseYoursButton"_s));
    ASSERT_TRUE(runUntil([&] { return rowOf(rig, u"ResolvedRow"_s, u"ResolvedPath"_s, u"a.txt"_s) != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s; }));
    ASSERT_TRUE(settled(rig));
    if (GetParam().withinInterval)
        ASSERT_TRUE(secondClickOfDouble(rig.item(u"UseYoursButton"_s), u"UseYoursButton"_s));
    else
        ASSERT_TRUE(rig.click(u"UseYoursButton"_s));
    ASSERT_TRUE(settled(rig));

    ViewModels::ConfirmationBase& question = *rig.shell().resolution()->useSideBlock();
    if (GetParam().withinInterval) {
        EXPECT_FALSE(question.isOpen());
    } else {
        ASSERT_TRUE(runUntil([&] { return question.isOpen(); }));
        settleWindow(rig.window().window());
        EXPECT_EQ(question.text(),
            u"Use mine for all of b.txt? The blocks you chose and the edits you made in this file are replaced by mine. A copy of your version is kept."_s);
        EXPECT_TRUE(runUntil([&] { return focusedName(rig) == u"CancelUseSideButton"_s; }))
            << focusedName(rig).toStdString();
        EXPECT_EQ(rig.shownText(u"ConfirmUseSideButton"_s), u"Use mine"_s);
    }
    EXPECT_EQ(folder.read(u"b.txt"_s), QByteArray(bothSides));
    EXPECT_EQ(unmerged(folder), u"b.txt"_s);
    EXPECT_EQ(folder.read(u"a.txt"_s), QByteArray("ONE\ntwo\nthree\nfour\nfive\nsix\nSEVEN\n"));
}

INSTANTIATE_TEST_SUITE_P(Presses, SecondPressOnUseYours,
    testing::Values(SecondPressCase { "WithinTheInterval", true }, SecondPressCase { "AfterTheInterval", false }),
    [](const testing::TestParamInfo<SecondPressCase>& info) { return std::string(info.param.name); });

// Confirmed, the side replaces the user's choice and keeps it as a copy the answer names, where no commit takes it;
// the finish names it again, and leaves nothing Orvo made in the working tree.
TEST(ConflictChoicesWindow, ASideConfirmedOverTheUsersChoiceKeepsItAsANamedCopy)
{
    TestRepository folder;
    conflictingMerge(folder);
    ShellWindowRig rig;
    ASSERT_TRUE(bothTakenInB(rig, folder));
    ASSERT_TRUE(rig.click(u"UseYoursButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"MergeDetailTitle"_s) == u"b.txt"_s; }));
    ASSERT_TRUE(settled(rig));
    ASSERT_TRUE(rig.click(u"UseOtherButton"_s));
    ViewModels::ConfirmationBase& question = *rig.shell().resolution()->useSideBlock();
    ASSERT_TRUE(runUntil([&] { return question.isOpen(); }));
    settleWindow(rig.window().window());
    EXPECT_EQ(rig.shownText(u"ConfirmUseSideButton"_s), u"Use theirs"_s);

    ASSERT_TRUE(rig.click(u"ConfirmUseSideButton"_s));
    ASSERT_TRUE(runUntil([&] { return rowOf(rig, u"ResolvedRow"_s, u"ResolvedPath"_s, u"b.txt"_s) != nullptr; }));
    ASSERT_TRUE(settled(rig));
    EXPECT_FALSE(question.isOpen());
    const QString kept = folder.path(u".git/orvo/kept/b.txt"_s);
    EXPECT_EQ(folder.read(u"b.txt"_s), QByteArray("b feature\n"));
    EXPECT_EQ(folder.readIfThere(u".git/orvo/kept/b.txt"_s), QByteArray(bothSides));
    EXPECT_TRUE(runUntil([&] {
        return statusText(rig) == u"b.txt resolved with theirs. Your version of b.txt was kept as "_s + kept + u'.';
    })) << statusText(rig).toStdString();

    ASSERT_TRUE(rig.click(u"FinishMergeButton"_s));
    ASSERT_TRUE(runUntil([&] {
        return folder.git({ u"rev-list"_s, u"--count"_s, u"--merges"_s, u"HEAD"_s }).text() == u"1"_s;
    }));
    ASSERT_TRUE(settled(rig));
    EXPECT_TRUE(runUntil([&] {
        return statusText(rig).endsWith(u" Copies of your versions are still kept: "_s + kept + u'.');
    })) << statusText(rig).toStdString();
    // The status bar offers the folder that holds them.
    EXPECT_TRUE(runUntil([&] { return rig.item(u"KeptCopiesButton"_s)->isVisible(); }));
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s, u"--untracked-files=all"_s }).text(), QString());
}

} // namespace
} // namespace Orvo::Tests
