// The two discard questions alone in a window over real view models of a real repository: the texts they show for
// each kind of selection, the focus on "Cancel" so that Enter cancels, Escape, confirming deletes or restores exactly
// what was asked about, and "Stash all changes instead" when only submodules changed; the hunk question over a real
// diff, whose "Discard" takes exactly that hunk out of the working file.

#include "Application/Live/StatusModel.h"
#include "Desktop/Views/ViewRig.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QFileInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Three committed files, each changed, and an untracked note.
TestRepository discardFixture()
{
    TestRepository folder;
    for (const QString& name : { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s })
        folder.write(name, "old\n");
    folder.git({ u"add"_s, u"."_s });
    folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Start"_s });
    for (const QString& name : { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s })
        folder.write(name, "new\n");
    folder.write(u"docs/notes.txt"_s, "note\n");
    return folder;
}

// The discard question in its own window over the page's discard view model.
class DiscardWindow {
public:
    explicit DiscardWindow(const TestRepository& folder)
        : page(folder)
        , rig(u"DiscardDialog"_s, { { u"viewModel"_s, QVariant::fromValue(&page.discard()) } }, QSize(700, 520))
    {
    }

    // Chooses the paths in the unstaged list and asks.
    void ask(const QStringList& paths)
    {
        page.pick(false, paths);
        page.discard().discardSelectedCommand()->execute();
        rig.settle();
    }
    bool open() { return page.discard().confirmation()->isOpen(); }
    QString focusedName()
    {
        const QQuickItem* focused = rig.window().activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    StatusPageRig page;
    ViewRig rig;
};

struct QuestionCase {
    std::string name;
    QStringList paths;
    QString title;
    QString subtitle;
    QString description;
};

void PrintTo(const QuestionCase& questionCase, std::ostream* out)
{
    *out << questionCase.name;
}

class DiscardQuestions : public testing::TestWithParam<QuestionCase> { };

// The question names what it asks about and says what is lost; "Discard" throws exactly that away and closes it.
TEST_P(DiscardQuestions, ShowTheirTextsAndDiscardExactlyTheChosenFiles)
{
    const QuestionCase& questionCase = GetParam();
    const TestRepository folder = discardFixture();
    DiscardWindow dialog(folder);
    EXPECT_FALSE(dialog.rig.view().isVisible());

    dialog.ask(questionCase.paths);

    ASSERT_TRUE(dialog.rig.view().isVisible());
    EXPECT_EQ(dialog.rig.text(u"TitleText"_s), questionCase.title);
    EXPECT_EQ(dialog.rig.text(u"SubtitleText"_s), questionCase.subtitle);
    EXPECT_EQ(dialog.rig.text(u"DiscardDescription"_s), questionCase.description);
    EXPECT_EQ(dialog.rig.text(u"CancelDiscardButton"_s), u"Cancel"_s);
    EXPECT_EQ(dialog.rig.text(u"ConfirmDiscardButton"_s), u"Discard"_s);
    EXPECT_EQ(dialog.rig.text(u"StashInsteadButton"_s), u"Stash all changes instead"_s);
    EXPECT_FALSE(dialog.rig.item(u"ConfirmationMessage"_s)->isVisible());
    EXPECT_FALSE(dialog.rig.item(u"ConfirmationBusyBar"_s)->isVisible());

    ASSERT_TRUE(dialog.rig.click(u"ConfirmDiscardButton"_s));
    ASSERT_TRUE(runUntil([&] { return !dialog.open() && !dialog.page.shell.repository().isWriting(); }));
    dialog.rig.settle();

    EXPECT_FALSE(dialog.rig.view().isVisible());
    QStringList left
        = QString::fromUtf8(folder.git({ u"status"_s, u"--porcelain"_s, u"-uall"_s }).standardOutput).split(u'\n');
    left.removeAll(QString());
    QStringList expected;
    for (const QString& path : { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s })
        if (!questionCase.paths.contains(path))
            expected.append((path.startsWith(u"docs"_s) ? u"?? "_s : u" M "_s) + path);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(QFileInfo::exists(folder.path(u"docs/notes.txt"_s)), !questionCase.paths.contains(u"docs/notes.txt"_s));
}

INSTANTIATE_TEST_SUITE_P(Selections, DiscardQuestions,
    testing::Values(QuestionCase { "OneUntrackedFile", { u"docs/notes.txt"_s }, u"Delete untracked file?"_s,
                        u"docs/notes.txt"_s, u"1 untracked file is deleted from disk. There is no undo."_s },
        QuestionCase { "OneTrackedFile", { u"b.txt"_s }, u"Discard changes?"_s, u"b.txt"_s,
            u"The working tree change to this file is lost; what is staged stays staged. There is no undo."_s },
        QuestionCase { "TrackedAndUntracked", { u"a.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s },
            u"Discard changes in 3 files?"_s, u"a.txt, c.txt, docs/notes.txt"_s,
            u"The working tree changes to 2 files are lost; what is staged stays staged. 1 untracked file is deleted "
            u"from disk. There is no undo."_s }),
    CaseName());

// The focus starts on "Cancel": Enter right after opening cancels, and Escape does too; nothing is discarded.
TEST(DiscardDialogTest, EnterAndEscapeRightAfterOpeningCancel)
{
    const TestRepository folder = discardFixture();
    DiscardWindow dialog(folder);
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape }) {
        dialog.ask({ u"docs/notes.txt"_s });
        ASSERT_TRUE(dialog.open());
        ASSERT_TRUE(runUntil([&] { return dialog.focusedName() == u"CancelDiscardButton"_s; }));

        dialog.rig.press(key);
        dialog.rig.settle();

        EXPECT_FALSE(dialog.open()) << key;
        EXPECT_FALSE(dialog.rig.view().isVisible()) << key;
        EXPECT_TRUE(QFileInfo::exists(folder.path(u"docs/notes.txt"_s))) << key;
    }
}

// While the discard runs (git's smudge filter for the file takes two seconds), the busy bar shows, "Discard" rests,
// and Escape, "Cancel" and the close button leave the question open; once the file is back the question closes.
TEST(DiscardDialogTest, WhileTheDiscardRunsNothingClosesTheQuestion)
{
    TestRepository folder;
    folder.git({ u"config"_s, u"filter.slow.smudge"_s, u"sleep 2; cat"_s });
    folder.git({ u"config"_s, u"filter.slow.clean"_s, u"cat"_s });
    folder.write(u".gitattributes"_s, "a.txt filter=slow\n");
    folder.write(u"a.txt"_s, "old\n");
    folder.git({ u"add"_s, u"."_s });
    folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Start"_s });
    folder.write(u"a.txt"_s, "new\n");
    DiscardWindow dialog(folder);
    dialog.ask({ u"a.txt"_s });
    ASSERT_TRUE(dialog.open());

    ASSERT_TRUE(dialog.rig.click(u"ConfirmDiscardButton"_s));
    ASSERT_TRUE(dialog.page.discard().confirmation()->isRunning());
    dialog.rig.settle();
    EXPECT_TRUE(dialog.rig.item(u"ConfirmationBusyBar"_s)->isVisible());
    EXPECT_FALSE(dialog.rig.item(u"ConfirmDiscardButton"_s)->isEnabled());
    dialog.rig.press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.rig.click(u"CancelDiscardButton"_s));
    EXPECT_TRUE(dialog.rig.click(u"CloseButton"_s));
    EXPECT_TRUE(dialog.open());
    EXPECT_TRUE(dialog.rig.view().isVisible());

    ASSERT_TRUE(runUntil([&] { return !dialog.open() && !dialog.page.shell.repository().isWriting(); }));
    dialog.rig.settle();
    EXPECT_FALSE(dialog.rig.view().isVisible());
    EXPECT_EQ(bytesOf(folder.path(u"a.txt"_s)), "old\n");
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
}

// In a card narrower than the footer wants, "Cancel" and "Discard" keep their natural size at the right edge and
// the link takes what is left at the left.
TEST(DiscardDialogTest, InANarrowCardTheButtonsKeepTheirSizeAtTheRightEdge)
{
    const TestRepository folder = discardFixture();
    StatusPageRig page(folder);
    ViewRig rig(u"DiscardDialog"_s, { { u"viewModel"_s, QVariant::fromValue(&page.discard()) } }, QSize(380, 520));
    page.pick(false, { u"a.txt"_s });
    page.discard().discardSelectedCommand()->execute();
    rig.settle();

    QQuickItem* footer = rig.item(u"FooterPresenter"_s);
    QQuickItem* cancel = rig.item(u"CancelDiscardButton"_s);
    QQuickItem* discard = rig.item(u"ConfirmDiscardButton"_s);
    QQuickItem* stash = rig.item(u"StashInsteadButton"_s);
    ASSERT_TRUE(footer && cancel && discard && stash);
    const qreal footerRight = footer->mapToScene(QPointF(footer->width(), 0)).x();
    EXPECT_NEAR(discard->mapToScene(QPointF(discard->width(), 0)).x(), footerRight, 0.5);
    EXPECT_NEAR(cancel->width(), cancel->implicitWidth(), 1);
    EXPECT_NEAR(discard->width(), discard->implicitWidth(), 1);
    EXPECT_LE(stash->mapToScene(QPointF(stash->width(), 0)).x(), cancel->mapToScene(QPointF(0, 0)).x());
    EXPECT_NEAR(stash->mapToScene(QPointF(0, 0)).x(), footer->mapToScene(QPointF(0, 0)).x(), 0.5);
}

// With only a submodule changed a stash would keep nothing: the question stays open and says so; with files
// changed it closes (the stash dialog comes with stashes).
TEST(DiscardDialogTest, StashInsteadWithOnlySubmoduleChangesSaysWhyAndStaysOpen)
{
    TestRepository inner;
    inner.commitFile(u"inner.txt"_s, "i\n", u"Inner"_s);
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, inner.root(), u"sub"_s });
    folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Sub"_s });
    TestRepository::runGit(folder.path(u"sub"_s), { u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Moved"_s });
    DiscardWindow dialog(folder);
    dialog.ask({ u"sub"_s });
    ASSERT_TRUE(dialog.open());

    ASSERT_TRUE(dialog.rig.click(u"StashInsteadButton"_s));
    dialog.rig.settle();

    EXPECT_TRUE(dialog.rig.view().isVisible());
    EXPECT_TRUE(dialog.rig.item(u"ConfirmationMessage"_s)->isVisible());
    EXPECT_EQ(dialog.rig.text(u"ConfirmationMessage"_s),
        u"Nothing to stash: only submodules changed, and a stash does not keep what a submodule has checked out or "
        u"changed. Commit or update the submodules instead."_s);

    folder.write(u"keep.txt"_s, "k2\n");
    StatusPageRig::run(dialog.page.shell.shell->refreshCommand());
    ASSERT_TRUE(runUntil([&] { return dialog.page.lists().unstagedFiles()->rowCount() == 2; }));
    ASSERT_TRUE(dialog.rig.click(u"StashInsteadButton"_s));
    dialog.rig.settle();
    EXPECT_FALSE(dialog.open());
    EXPECT_FALSE(dialog.rig.view().isVisible());
    EXPECT_EQ(folder.git({ u"diff"_s, u"--name-only"_s }).text(), u"keep.txt\nsub"_s);
}

// The rows of a diff's display lines that add or remove, in order.
QList<int> changeRows(const Domain::DisplayLines& lines)
{
    QList<int> rows;
    for (int row = 0; row < lines.size(); ++row)
        if (lines.at(row).isAddition() || lines.at(row).isDeletion())
            rows.append(row);
    return rows;
}

QByteArray twentyNumbers()
{
    QByteArray text;
    for (int line = 1; line <= 20; ++line)
        text += QByteArray::number(line) + '\n';
    return text;
}

// The hunk question over the working diff of a real file with two changed blocks: it names the file and what the
// file loses, Enter right after opening cancels, and "Discard" takes only the first block out of the working file.
TEST(DiscardHunkDialogTest, AskedAboutOneHunkItDiscardsExactlyThatHunk)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, twentyNumbers(), u"Start"_s);
    QByteArray changed = twentyNumbers();
    changed.replace("\n3\n", "\n3\nthree\n").replace("\n15\n", "\nfifteen\n");
    folder.write(u"a.txt"_s, changed);
    StatusPageRig page(folder);
    Application::Repository& repository = page.shell.repository();
    const Domain::FileStatus file = repository.status().unstaged().at(0);
    const std::optional<Application::StatusModel::DiffRead> read = repository.status().diffOf(file, false);
    ASSERT_TRUE(read.has_value());
    const Settled<std::optional<Domain::FileDiff>> diff
        = awaitOnThisThread((*read)(false, Domain::CancellationToken()));
    ASSERT_TRUE(diff.value.has_value() && diff.value->has_value());
    const Domain::DisplayLines lines = Domain::DiffPresentationBuilder::build(**diff.value, u"a.txt"_s).lines;
    const QList<int> rows = changeRows(lines);
    ASSERT_EQ(rows.size(), 3);
    ViewModels::Confirmation<Domain::HunkDiscardQuestion> block(
        repository,
        [&repository](Domain::HunkDiscardQuestion question) {
            return repository.status().patchAsync(
                question.row, question.lines, question.rows, Domain::PatchAction::Discard);
        },
        [](const Domain::HunkDiscardQuestion& question) { return question.subtitle(); },
        u"The changes could not be discarded. Refresh and try again."_s);
    ViewRig rig(u"DiscardHunkDialog"_s,
        { { u"confirmation"_s, QVariant::fromValue(static_cast<ViewModels::ConfirmationBase*>(&block)) } },
        QSize(700, 520));
    const auto ask = [&] {
        const Domain::HunkDiscardQuestion question { .row = file, .lines = lines, .rows = rows.mid(0, 1) };
        block.request(question);
        rig.view().setProperty("questionTitle", question.title());
        rig.view().setProperty("questionDescription", question.description());
        rig.settle();
    };

    ask();
    ASSERT_TRUE(rig.view().isVisible());
    EXPECT_EQ(rig.text(u"TitleText"_s), u"Discard this hunk?"_s);
    EXPECT_EQ(rig.text(u"SubtitleText"_s), u"a.txt"_s);
    EXPECT_EQ(rig.text(u"DiscardHunkDescription"_s),
        u"The working file loses 1 added line; the rest of it and what is staged stay as they are. There is no undo."_s);
    ASSERT_TRUE(runUntil([&] {
        const QQuickItem* focused = rig.window().activeFocusItem();
        return focused && focused->objectName() == u"CancelDiscardHunkButton"_s;
    }));
    rig.press(Qt::Key_Return);
    EXPECT_FALSE(block.isOpen());
    EXPECT_EQ(bytesOf(folder.path(u"a.txt"_s)), changed);

    ask();
    ASSERT_TRUE(rig.click(u"ConfirmDiscardHunkButton"_s));
    ASSERT_TRUE(runUntil([&] { return !block.isOpen() && !repository.isWriting(); }));
    rig.settle();

    EXPECT_FALSE(rig.view().isVisible());
    QByteArray expected = twentyNumbers();
    expected.replace("\n15\n", "\nfifteen\n");
    EXPECT_EQ(bytesOf(folder.path(u"a.txt"_s)), expected);
}

} // namespace
} // namespace Orvo::Tests
