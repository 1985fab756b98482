// The whole window over a rebase git left stopped on a file with two conflict blocks, driven by real clicks: the block
// cards number each side's lines as that side's file has them (no marker line counted), "Take yours" answers in the
// words the page shows for the side chosen, and "Skip this commit" ends the rebase with an answer that names the
// commit it left out.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The numbers shown beside the lines under the named part of a card.
QStringList numbersIn(QQuickItem* card, const QString& side)
{
    QStringList numbers;
    for (QQuickItem* line : findItems(findItem(card, side), u"LineNumber"_s))
        numbers.append(line->property("text").toString());
    return numbers;
}

QStringList textsIn(QQuickItem* card, const QString& side)
{
    QStringList texts;
    for (QQuickItem* line : findItems(findItem(card, side), u"LineText"_s))
        texts.append(line->property("text").toString());
    return texts;
}

class RebaseWindow : public testing::Test {
protected:
    RebaseWindow()
    {
        folder.commitFile(u"f.txt"_s, "c1\nx\nm1\nm2\nm3\nm4\ny\nc6\n", u"First"_s);
        folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"upstream"_s });
        folder.commitFile(u"f.txt"_s, "c1\nup1\nm1\nm2\nm3\nm4\nup2\nc6\n", u"Upstream"_s);
        folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
        skipped
            = folder.commitFile(u"f.txt"_s, "c1\nmine1a\nmine1b\nm1\nm2\nm3\nm4\nmine2\nc6\n", u"Change both lines"_s);
        folder.commitFile(u"b.txt"_s, "b\n", u"Add b"_s);
        folder.tryGit({ u"-c"_s, u"core.editor=true"_s, u"rebase"_s, u"upstream"_s });
        if (!QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s))
            throw std::runtime_error("git did not stop the rebase");

        rig.showWith(folder.root());
        if (!runUntil([&] { return rig.shell().showsRebase(); }))
            throw std::runtime_error("the rebase page did not open");
        settleWindow(window());
    }
    QQuickWindow& window() const { return rig.window().window(); }
    // The shown block cards, once there are as many as given.
    QList<QQuickItem*> cards(qsizetype count)
    {
        QList<QQuickItem*> shown;
        runUntil([&] {
            settleWindow(window());
            shown.clear();
            for (QQuickItem* card : findItems(rig.item(u"RebaseView"_s), u"ConflictCard"_s))
                if (card->isVisible())
                    shown.append(card);
            return shown.size() == count;
        });
        return shown;
    }

    TestRepository folder;
    QString skipped;
    ShellWindowRig rig;
};

TEST_F(RebaseWindow, CardsNumberTheSidesLinesAsTheirFilesAndTakeYoursSaysYours)
{
    QList<QQuickItem*> shown = cards(2);
    ASSERT_EQ(shown.size(), 2);
    // Yours is the commit being replayed (c1, mine1a, mine1b, m1 … m4, mine2, c6); the other side is the upstream
    // (c1, up1, m1 … m4, up2, c6).
    EXPECT_EQ(textsIn(shown[0], u"YoursLines"_s), QStringList({ u"mine1a"_s, u"mine1b"_s }));
    EXPECT_EQ(numbersIn(shown[0], u"YoursLines"_s), QStringList({ u"2"_s, u"3"_s }));
    EXPECT_EQ(numbersIn(shown[0], u"OtherLines"_s), QStringList({ u"2"_s }));
    EXPECT_EQ(textsIn(shown[1], u"YoursLines"_s), QStringList({ u"mine2"_s }));
    EXPECT_EQ(numbersIn(shown[1], u"YoursLines"_s), QStringList({ u"8"_s }));
    EXPECT_EQ(numbersIn(shown[1], u"OtherLines"_s), QStringList({ u"7"_s }));

    QQuickItem* take = findItem(shown[0], u"TakeYoursLink"_s);
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->property("text").toString(), u"Take yours"_s);
    ASSERT_TRUE(click(take, u"TakeYoursLink"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().statusBar()->status().contains(u"now uses"_s); }));
    EXPECT_EQ(rig.shownText(u"StatusText"_s), u"Conflict 1 of 2 in f.txt now uses yours."_s);
    EXPECT_TRUE(folder.read(u"f.txt"_s).startsWith("c1\nmine1a\nmine1b\nm1\nm2\nm3\nm4\n<<<<<<<"));

    shown = cards(1);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_TRUE(click(findItem(shown[0], u"TakeOtherLink"_s), u"TakeOtherLink"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().statusBar()->status().contains(u"1 of 1"_s); }));
    EXPECT_EQ(rig.shownText(u"StatusText"_s), u"Conflict 1 of 1 in f.txt now uses upstream."_s);
    EXPECT_EQ(folder.read(u"f.txt"_s), "c1\nmine1a\nmine1b\nm1\nm2\nm3\nm4\nup2\nc6\n");
}

TEST_F(RebaseWindow, SkippingACommitEndsTheRebaseWithAnAnswerThatNamesIt)
{
    ASSERT_TRUE(rig.click(u"SkipCommitButton"_s));
    ASSERT_TRUE(runUntil([&] { return !QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s); }));
    ASSERT_TRUE(runUntil([&] { return rig.shell().statusBar()->status().startsWith(u"Rebased"_s); }))
        << rig.shell().statusBar()->status().toStdString();
    EXPECT_EQ(rig.shownText(u"StatusText"_s),
        u"Rebased main onto upstream. Left out: "_s + skipped.left(7) + u" Change both lines."_s);
    EXPECT_EQ(folder.git({ u"log"_s, u"--format=%s"_s, u"upstream..main"_s }).text(), u"Add b"_s);
}

} // namespace
} // namespace Orvo::Tests
