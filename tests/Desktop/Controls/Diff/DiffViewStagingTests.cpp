// The diff view over a real repository's diff: the hunk and line choices it hands to its command, applied as the
// partial patch git takes, leave exactly the chosen changes in the index.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::DiffViewItem;
using Domain::DiffPresentation;
using Domain::FileStatus;
using Domain::GitPath;

// Sends real mouse input to a DiffView that shows the diff of a file in a test repository, then
// asks git what the index holds. A test writes changed text over a committed file, and showDiff
// reads that diff, hands the view its offer and presentation, and notes the path and action in the
// fixture. A click on the hunk button runs the take command, which builds a patch from the choice
// and those two noted values and pipes it to git apply. For that reason showDiff has to come
// before any click, and again whenever the test changes side or file.
QByteArray numberedText(int count, const QMap<int, QByteArray>& replaced = {})
{
    QByteArray text;
    for (int number = 1; number <= count; ++number)
        text += replaced.value(number, "line " + QByteArray::number(number)) + '\n';
    return text;
}

class DiffViewOverGit : public ::testing::Test {
protected:
    // The theme is shared by the whole process, so the variant is set here and not taken over from
    // an earlier test. The commit gives the later writes a base to differ from.
    DiffViewOverGit()
    {
        Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
        repository.commitFile(path, numberedText(40), u"Forty lines"_s);
    }

    DiffViewItem& view() const { return *qobject_cast<DiffViewItem*>(&rig.root()); }
    QQuickItem& rows() const { return rig.named(u"Rows"_s); }
    void settle()
    {
        runPosted();
        rig.settle();
    }

    // The file's diff on one side as the status page reads it, shown with the offer the page makes for it.
    DiffPresentation showDiff(const QString& shownPath, bool staged)
    {
        // The M stands in the column of the side being shown and a dot, git's sign for unmodified,
        // in the other.
        const FileStatus file {
            .path = GitPath::fromText(shownPath), .index = staged ? u'M' : u'.', .worktree = staged ? u'.' : u'M'
        };
        const Infrastructure::CliFileDiffReader reader(processRunner());
        const Domain::FileDiff diff = reader.read(repository.root(), file, staged, false, {});
        DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, shownPath);
        // Both sides have the same path, so the version is what tells a staged showing from a
        // working one.
        presentation.source = Domain::DiffSource { .path = shownPath, .version = staged ? u"index"_s : u"working"_s };
        view().setOffer(QVariant::fromValue(Domain::HunkOffer::forFile(file, staged, true)));
        view().setPresentation(presentation);
        // The take command reads these two when it runs, not when it is built, so they must
        // describe the diff now on show.
        action = staged ? Domain::PatchAction::Unstage : Domain::PatchAction::Stage;
        patchPath = file.path;
        settle();
        return presentation;
    }
    QPoint atLine(int line) const
    {
        // Goes from display line to row of the current layout, then to the middle of that 22-pixel
        // row: row 5 in an unscrolled list gives y = 5 * 22 + 11 = 121.
        const double y = view().viewport().toRow(line) * 22 - rows().property("contentY").toDouble() + 11;
        return rows().mapToScene(QPointF(200, y)).toPoint();
    }
    static int lineOf(const DiffPresentation& presentation, const QString& text)
    {
        for (qsizetype index = 0; index < presentation.lines.size(); ++index)
            if (presentation.lines.at(index).text == text)
                return static_cast<int>(index);
        return -1;
    }
    void clickHunkButton()
    {
        // ASSERT_TRUE needs a function returning void, and a failure here leaves this helper, not
        // the calling test.
        QQuickItem& button = rig.named(u"HunkButton"_s);
        ASSERT_TRUE(button.isVisible());
        // The button appeared because the pointer was over a row, so the pointer travels to it
        // before the click, as a user's would.
        QTest::mouseMove(&rig.window(), centreOf(button));
        settle();
        QTest::mouseClick(&rig.window(), Qt::LeftButton, {}, centreOf(button));
        settle();
    }
    QString cached() const
    {
        // With -U0 the output has no context lines, and it is empty when the index equals the last
        // commit.
        return QString::fromUtf8(repository.git({ u"diff"_s, u"--cached"_s, u"-U0"_s }).standardOutput);
    }
    // The changed lines of a diff's output, without its headers.
    static QStringList changes(const QString& output)
    {
        // Headers starting with "@@" fall out as well, so tests compare the content of changes and
        // not their positions. Test texts must not begin with "--" or "++", since their changed
        // lines would look like file headers.
        QStringList lines;
        for (const QString& line : output.split(u'\n'))
            if ((line.startsWith(u'+') || line.startsWith(u'-')) && !line.startsWith(u"+++"_s)
                && !line.startsWith(u"---"_s))
                lines << line;
        return lines;
    }

    const QString path = u"notes.txt"_s;
    TestRepository repository;
    Domain::PatchAction action = Domain::PatchAction::Stage;
    GitPath patchPath;
    // The host's command: the chosen rows as the partial patch git applies to the index.
    ViewModels::RelayCommand take { [this](const QVariant& parameter) {
                                       const auto choice = parameter.value<Domain::HunkChoice>();
                                       // The patch holds the chosen rows of the shown document.
                                       // The action goes in too, because a patch meant for reverse
                                       // application has to match what the index already contains.
                                       const QString patch = Domain::HunkPatch::forRows(
                                           choice.document.lines(), choice.lines, patchPath, action);
                                       QStringList arguments { u"apply"_s, u"--cached"_s };
                                       if (action != Domain::PatchAction::Stage)
                                           arguments << u"--reverse"_s;
                                       // The "-" makes git read the patch from standard input. The
                                       // result is not examined here: a refused patch shows up as
                                       // an unexpected index in the test.
                                       repository.git(arguments << u"-"_s, patch.toUtf8());
                                   },
        [](const QVariant& parameter) { return parameter.canConvert<Domain::HunkChoice>(); } };
    // Declared last and therefore destroyed first, so the view is gone before the command it was
    // given. It is mutable because the const helpers reach items through it.
    mutable ControlRig rig { u"DiffView {}"_s, {}, QSize(900, 700) };
};

TEST_F(DiffViewOverGit, TakingTheFirstOfTwoBlocksStagesExactlyThatBlock)
{
    // Sixteen unchanged lines lie between the two changes, which makes them two separate blocks.
    repository.write(path, numberedText(40, { { 3, "LINE 3" }, { 20, "LINE 20" } }));
    view().setHunkCommand(&take);
    const DiffPresentation presentation = showDiff(path, false);
    QTest::mouseMove(&rig.window(), atLine(lineOf(presentation, u"+LINE 3"_s)));
    settle();
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Stage hunk"_s);
    clickHunkButton();
    EXPECT_EQ(changes(cached()), (QStringList { u"-line 3"_s, u"+LINE 3"_s }));
    // The working tree keeps its whole change.
    EXPECT_EQ(repository.read(path), numberedText(40, { { 3, "LINE 3" }, { 20, "LINE 20" } }));

    // The staged side offers the block back, and no discard.
    view().setHunkCommand(&take);
    const DiffPresentation staged = showDiff(path, true);
    QTest::mouseMove(&rig.window(), atLine(lineOf(staged, u"-line 3"_s)));
    settle();
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Unstage hunk"_s);
    EXPECT_FALSE(rig.named(u"DiscardHunkButton"_s).isVisible());
    clickHunkButton();
    // An empty cached diff means the unstaged block brought the index back to the commit.
    EXPECT_EQ(cached(), QString());
}

TEST_F(DiffViewOverGit, ChosenLinesStagedAreTheLinesTheIndexThenShows)
{
    // Three neighbouring replacements form one block of six changed lines, so a choice of two is
    // part of a block and the button reads "Stage lines".
    repository.write(path, numberedText(40, { { 10, "TEN" }, { 11, "ELEVEN" }, { 12, "TWELVE" } }));
    view().setHunkCommand(&take);
    const DiffPresentation presentation = showDiff(path, false);
    // The removed "line 11" and the added "ELEVEN", chosen with the keyboard's Ctrl held as a user does.
    QTest::mouseClick(&rig.window(), Qt::LeftButton, {}, atLine(lineOf(presentation, u"-line 11"_s)));
    settle();
    QTest::mouseClick(&rig.window(), Qt::LeftButton, Qt::ControlModifier, atLine(lineOf(presentation, u"+ELEVEN"_s)));
    settle();
    QTest::mouseMove(&rig.window(), atLine(lineOf(presentation, u"+ELEVEN"_s)));
    settle();
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Stage lines"_s);
    clickHunkButton();
    EXPECT_EQ(changes(cached()), (QStringList { u"-line 11"_s, u"+ELEVEN"_s }));
}

TEST_F(DiffViewOverGit, APathGitCannotTakeInAPatchOffersNothing)
{
    for (const QString& odd : { u"quote\"d.txt"_s, u"back\\slash.txt"_s }) {
        repository.commitFile(odd, numberedText(5), u"Odd path"_s);
        repository.write(odd, numberedText(5, { { 2, "TWO" } }));
        view().setHunkCommand(&take);
        const DiffPresentation presentation = showDiff(odd, false);
        const int changed = lineOf(presentation, u"+TWO"_s);
        // Without this check a missing line would leave the buttons hidden for the wrong reason,
        // and the expectations below would pass.
        ASSERT_GE(changed, 0) << odd.toStdString();
        QTest::mouseMove(&rig.window(), atLine(changed));
        settle();
        EXPECT_FALSE(rig.named(u"HunkButton"_s).isVisible()) << odd.toStdString();
        EXPECT_FALSE(rig.named(u"DiscardHunkButton"_s).isVisible()) << odd.toStdString();
        QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atLine(changed));
        settle();
        EXPECT_FALSE(view().findChild<QObject*>(u"DiffRowMenu"_s)->property("opened").toBool()) << odd.toStdString();
    }
    EXPECT_EQ(cached(), QString());
}

} // namespace
} // namespace Orvo::Tests
