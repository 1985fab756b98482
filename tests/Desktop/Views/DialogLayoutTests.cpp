// The composed window's dialogs and crowded headers as a person reads them. At three window sizes one window opens
// every dialog in turn the window's own way (a view model's open command, a button, a menu item) over a real
// repository, and in each: every shown text is drawn whole (not cut at its box, not painted past it), no text lies
// over another text or under a control's mark (a radio button's circle), and every control lies inside the dialog's
// card. The sidebar (with a merge in progress), the history's column header and the file status lists' headers are
// held to the same texts rule at those sizes and at the window's minimum size.

#include "Application/Live/HistoryModel.h"
#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Desktop/Views/WindowParts.h"
#include "Support/GitMachine.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/History/HistoryList.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Publish/PublishViewModel.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

// A namespace of its own: the unity build joins this file's anonymous namespace with its neighbours'.
namespace Orvo::Tests::DialogLayoutChecks {
namespace {

using namespace Qt::StringLiterals;

QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// What a person can point at when the text is named: its object name, else the text itself.
std::string label(const QQuickItem& item)
{
    const QString name = item.objectName();
    const QString text = item.property("text").toString();
    return (name.isEmpty() ? u"\""_s + text.left(40) + u"\""_s : name + u" \""_s + text.left(40) + u"\""_s)
        .toStdString();
}

bool isTextItem(const QQuickItem& item)
{
    return item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit");
}

bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item)
{
    for (const QQuickItem* up = item; up != nullptr; up = up->parentItem())
        if (up == ancestor)
            return true;
    return false;
}

// Whether the item or something above it, up to the root, is fully transparent: nothing of it is drawn.
bool transparent(const QQuickItem* item, const QQuickItem* root)
{
    for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
        if (up->opacity() <= 0)
            return true;
        if (up == root)
            break;
    }
    return false;
}

// Whether a scrolling view lies between the item and the root: what it holds may lie beyond the view by design.
bool scrolled(const QQuickItem* item, const QQuickItem* root)
{
    for (const QQuickItem* up = item->parentItem(); up != nullptr && up != root; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            return true;
    return false;
}

// The shown text items under the root (their text not empty), depth first.
QList<QQuickItem*> shownTexts(QQuickItem* root)
{
    QList<QQuickItem*> found;
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible() || transparent(item, root))
            return;
        if (isTextItem(*item) && !item->property("text").toString().isEmpty())
            found.append(item);
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, root);
    return found;
}

// The rectangle the item's text is painted in, in scene coordinates: its content's size, placed in its box after
// the padding as its alignment says.
QRectF paintedRect(const QQuickItem& item)
{
    const qreal left = item.property("leftPadding").toReal();
    const qreal top = item.property("topPadding").toReal();
    const qreal availableWidth = item.width() - left - item.property("rightPadding").toReal();
    const qreal availableHeight = item.height() - top - item.property("bottomPadding").toReal();
    // A text box shows its text within its box, scrolled: what it paints is at most that wide.
    const bool scrolls = item.inherits("QQuickTextInput");
    const qreal width = scrolls ? std::min(item.property("contentWidth").toReal(), availableWidth)
                                : item.property("contentWidth").toReal();
    const qreal height = item.property("contentHeight").toReal();
    const int horizontal = item.property("effectiveHorizontalAlignment").toInt();
    const int vertical = item.property("verticalAlignment").toInt();
    qreal x = left;
    if (horizontal & Qt::AlignRight)
        x += availableWidth - width;
    else if (horizontal & Qt::AlignHCenter)
        x += (availableWidth - width) / 2;
    qreal y = top;
    if (vertical & Qt::AlignBottom)
        y += availableHeight - height;
    else if (vertical & Qt::AlignVCenter)
        y += (availableHeight - height) / 2;
    return item.mapRectToScene(QRectF(x, y, width, height));
}

// Why the text is not shown whole, or nothing: cut at its box without an ellipsis, or painted past its box.
QString cut(const QQuickItem& item)
{
    const qreal availableWidth
        = item.width() - item.property("leftPadding").toReal() - item.property("rightPadding").toReal();
    const qreal availableHeight
        = item.height() - item.property("topPadding").toReal() - item.property("bottomPadding").toReal();
    const qreal contentWidth = item.property("contentWidth").toReal();
    const qreal contentHeight = item.property("contentHeight").toReal();
    // An ellipsis says the text goes on; a text box scrolls its text. Neither hides it without a sign, but a box
    // too narrow for what it holds cuts it all the same.
    const bool elides = item.inherits("QQuickText") && item.property("elide").toInt() != Qt::ElideNone;
    if (!elides && contentWidth > availableWidth + 0.5)
        return u"%1 wide in %2"_s.arg(contentWidth).arg(availableWidth);
    // A line may reach past a small box (a glyph on a round button) and still be read; lines laid past the box
    // cover what follows it, and a box of less than half a line shows none.
    const int lines = item.property("lineCount").toInt();
    if (!item.inherits("QQuickTextInput")
        && ((lines > 1 && contentHeight > availableHeight + 0.5) || availableHeight < contentHeight / 2))
        return u"%1 high in %2"_s.arg(contentHeight).arg(availableHeight);
    return {};
}

bool meet(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 1 && common.height() > 1;
}

// Two texts on one line read as one word when less than this lies between them ("GraphAuthor").
constexpr qreal wordGap = 2;

// Whether the two painted texts lie over each other, or so close on one line that they run together.
bool crowd(const QRectF& a, const QRectF& b)
{
    const qreal shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (shared <= 1 || a.isEmpty() || b.isEmpty())
        return false;
    const qreal apart = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
    return apart < wordGap;
}

bool within(const QRectF& inner, const QRectF& outer)
{
    return inner.left() > outer.left() - 0.5 && inner.top() > outer.top() - 0.5 && inner.right() < outer.right() + 0.5
        && inner.bottom() < outer.bottom() + 0.5;
}

std::string edges(const QRectF& r)
{
    return "(" + std::to_string(qRound(r.left())) + ", " + std::to_string(qRound(r.top())) + ") - ("
        + std::to_string(qRound(r.right())) + ", " + std::to_string(qRound(r.bottom())) + ")";
}

// Success without faults, else a failure that names the place and lists each fault on a line of its own.
testing::AssertionResult verdict(const std::vector<std::string>& faults, const std::string& where)
{
    if (faults.empty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "in " << where << ":";
    for (const std::string& fault : faults)
        failure << "\n  " << fault;
    return failure;
}

// Every fault a person would read in the region: texts cut or painted past their box, texts over texts or under a
// control's mark.
testing::AssertionResult textsReadWhole(QQuickItem* root, const std::string& where)
{
    if (root == nullptr || !root->isVisible())
        return testing::AssertionFailure() << where << " is not shown";
    std::vector<std::string> faults;
    const QList<QQuickItem*> texts = shownTexts(root);
    for (QQuickItem* text : texts)
        if (const QString why = cut(*text); !why.isEmpty())
            faults.push_back(label(*text) + " is cut: " + why.toStdString());
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (!isAncestor(texts[i], texts[j]) && !isAncestor(texts[j], texts[i])
                && crowd(paintedRect(*texts[i]), paintedRect(*texts[j])))
                faults.push_back(label(*texts[i]) + " " + edges(paintedRect(*texts[i])) + " lies over or runs into "
                    + label(*texts[j]) + " " + edges(paintedRect(*texts[j])));
    // A check box's or radio button's mark beside its text, not over it.
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible())
            return;
        if (auto* mark = item->property("indicator").value<QQuickItem*>();
            mark != nullptr && mark->isVisible() && mark->width() > 0 && item->inherits("QQuickAbstractButton")) {
            for (QQuickItem* text : texts)
                if (isAncestor(item, text) && !isAncestor(mark, text) && meet(sceneRect(*mark), paintedRect(*text)))
                    faults.push_back("the mark of " + label(*item) + " " + edges(sceneRect(*mark)) + " lies over "
                        + label(*text) + " " + edges(paintedRect(*text)));
        }
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, root);
    return verdict(faults, where);
}

// Every shown control and text of the dialog inside its card, and the card inside the window. What a scrolling
// view holds may lie beyond it; the view itself may not.
testing::AssertionResult insideItsCard(QQuickItem& dialog, const std::string& where)
{
    QQuickItem* card = findItem(&dialog, u"Card"_s);
    if (card == nullptr)
        return testing::AssertionFailure() << where << " has no card";
    const QRectF shown = sceneRect(*card);
    std::vector<std::string> faults;
    const QRectF window(0, 0, dialog.window()->width(), dialog.window()->height());
    if (!within(shown, window))
        faults.push_back("the card " + edges(shown) + " is not inside the window " + edges(window));
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible() || transparent(item, card))
            return;
        const bool control = item->inherits("QQuickControl") || isTextItem(*item);
        if (control && item->width() > 0 && item->height() > 0 && !scrolled(item, card)) {
            const QRectF rect = isTextItem(*item) && !item->property("text").toString().isEmpty()
                ? paintedRect(*item).united(sceneRect(*item))
                : sceneRect(*item);
            if (!within(rect, shown))
                faults.push_back(label(*item) + " " + edges(rect) + " is not inside the card " + edges(shown));
        }
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, card);
    return verdict(faults, where);
}

// The smallest size the window takes; the headers are measured there besides the case's size.
const QSize smallest(880, 580);

// One repository: three commits on main, a tag, a branch with a commit of its own and one whose change clashes with
// main's, all three on a bare remote that main follows, a stash entry, a staged new file and two changed files.
struct Fixture {
    TestRepository origin = TestRepository::bare();
    TestRepository folder;

    Fixture()
    {
        folder.commitFile(u"a.txt"_s, "a\nb\nc\nd\ne\nf\ng\nh\n", u"First"_s);
        folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
        folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"topic"_s });
        folder.commitFile(u"t.txt"_s, "t\n", u"Topic work"_s);
        folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"clash"_s, u"main"_s });
        folder.commitFile(u"c.txt"_s, "theirs\n", u"Their side"_s);
        folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
        folder.commitFile(u"c.txt"_s, "ours\n", u"Third"_s);
        folder.git({ u"tag"_s, u"v1"_s });
        folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
        folder.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s, u"topic"_s, u"clash"_s });
        folder.git({ u"branch"_s, u"-q"_s, u"-u"_s, u"origin/main"_s, u"main"_s });
        folder.write(u"b.txt"_s, "kept\n");
        folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"Kept for later"_s });
        folder.write(u"a.txt"_s, "a\nb\nc changed\nd\ne\nf\ng\nh\n");
        folder.write(u"b.txt"_s, "b changed\n");
        folder.write(u"n.txt"_s, "new\n");
        folder.git({ u"add"_s, u"n.txt"_s });
    }
};

class DialogLayout : public ::testing::TestWithParam<QSize> {
public:
    QQuickWindow& window() const { return rig.window().window(); }
    ViewModels::ShellViewModel& shell() const { return rig.shell(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }

    testing::AssertionResult start()
    {
        rig.remember(fixture.folder.root());
        rig.composition->show();
        if (!runUntil([&] { return shell().repository()->hasRepository() && !shell().repository()->isBusy(); }))
            return testing::AssertionFailure() << "the repository did not open";
        window().requestActivate();
        window().showNormal();
        resize(GetParam());
        return testing::AssertionSuccess();
    }
    void resize(QSize size)
    {
        window().resize(size);
        settleWindow(window());
    }

    QString commit(const QString& revision) const { return fixture.folder.git({ u"rev-parse"_s, revision }).text(); }
    // The commit chosen in the history, as a click on its row chooses it.
    testing::AssertionResult choose(const QString& revision)
    {
        pressKey(window(), Qt::Key_2, Qt::ControlModifier);
        const QString id = commit(revision);
        Application::HistoryModel& history = shell().repository()->history();
        if (!runUntil([&] {
                const auto& commits = history.page().commits;
                return std::any_of(
                    commits.cbegin(), commits.cend(), [&id](const auto& shown) { return shown.id == id; });
            }))
            return testing::AssertionFailure() << "the history does not show " << revision.toStdString();
        finish(history.selectAsync(id));
        settleWindow(window());
        return testing::AssertionSuccess();
    }
    ViewModels::BranchRow branchRow(const QString& name)
    {
        ViewModels::BranchesViewModel& branches = *shell().branches();
        finish(static_cast<ViewModels::AsyncCommand*>(branches.openBranchPickerCommand())->executeAsync(QVariant()));
        pressKey(window(), Qt::Key_Escape);
        for (const ViewModels::BranchRowPointer& row : branches.rows()->allRows())
            if (row->name() == name)
                return *row;
        throw std::runtime_error("no branch row " + name.toStdString());
    }
    // The unstaged list's row of the path, once the list shows it.
    QQuickItem* unstagedRow(const QString& path) const
    {
        QQuickItem* found = nullptr;
        runUntil([&] {
            for (QQuickItem* row : findItems(item(u"UnstagedList"_s), u"StatusRow"_s))
                if (row->isVisible() && findItem(row, u"StatusRowPath"_s)->property("text").toString() == path)
                    found = row;
            return found != nullptr;
        });
        settleWindow(window());
        return found;
    }
    // A real right click at the item's centre, then a click on the named item of the menu that opens.
    testing::AssertionResult fromMenu(QQuickItem* target, const QString& what, const QString& menuItem)
    {
        if (auto aim = reachable(target, what); !aim)
            return aim;
        QTest::mouseClick(&window(), Qt::RightButton, {}, centreOf(*target));
        QQuickItem* entry = nullptr;
        if (!runUntil([&] {
                entry = item(menuItem);
                return entry != nullptr && entry->isVisible() && entry->height() > 0;
            }))
            return testing::AssertionFailure() << menuItem.toStdString() << " did not show";
        settleWindow(window());
        return click(entry, menuItem);
    }

    Fixture fixture;
    ShellWindowRig rig;
};

// How the window opens one dialog.
struct Opening {
    QString overlay;
    std::function<testing::AssertionResult(DialogLayout&)> open;
};

class DialogPass : public DialogLayout {
public:
    testing::AssertionResult openAndCheck(const Opening& opening);
    std::vector<Opening> openings();
    void checkHeaders(const std::string& at);
    void checkGitLabEntry();
};

testing::AssertionResult DialogPass::openAndCheck(const Opening& opening)
{
    QQuickItem* dialog = item(opening.overlay);
    const std::string name = opening.overlay.toStdString();
    if (dialog == nullptr)
        return testing::AssertionFailure() << "there is no " << name;
    if (auto opened = opening.open(*this); !opened)
        return testing::AssertionFailure() << name << ": " << opened.message();
    if (!runUntil([&] { return dialog->isVisible() && dialog->property("isOpen").toBool(); }))
        return testing::AssertionFailure() << name << " did not open";
    // What the dialog reads once it is open (the branches of the merge dialog, the remotes) lands on the next turns.
    settleWindow(window());
    settleWindow(window());
    testing::AssertionResult texts = textsReadWhole(dialog, name);
    testing::AssertionResult inside = insideItsCard(*dialog, name);
    pressKey(window(), Qt::Key_Escape);
    if (!runUntil([&] { return !dialog->isVisible(); }))
        return testing::AssertionFailure() << name << " did not close on Escape";
    settleWindow(window());
    if (!texts)
        return texts;
    return inside;
}

std::vector<Opening> DialogPass::openings()
{
    using Rig = DialogLayout;
    const auto run = [](ViewModels::Command* command, const QVariant& parameter = QVariant()) {
        command->execute(parameter);
        return testing::AssertionSuccess();
    };
    const auto chosen = [run](Rig& rig, const QString& revision, auto command) {
        if (auto picked = rig.choose(revision); !picked)
            return picked;
        return run(command(rig.shell()));
    };
    return {
        { u"CreateBranchOverlay"_s,
            [run](Rig& rig) { return run(rig.shell().branches()->openCreateBranchCommand()); } },
        { u"RenameBranchOverlay"_s,
            [run](Rig& rig) {
                const ViewModels::BranchRow row = rig.branchRow(u"topic"_s);
                return run(rig.shell().branches()->requestRenameCommand(), QVariant::fromValue(row));
            } },
        { u"CreateTagOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(rig, u"HEAD"_s, [](auto& shell) { return shell.tags()->openCreateTagCommand(); });
            } },
        { u"RevertOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(
                    rig, u"HEAD"_s, [](auto& shell) { return shell.dialogs().revert->requestRevertCommand(); });
            } },
        { u"CherryPickOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(rig, u"topic"_s,
                    [](auto& shell) { return shell.dialogs().cherryPick->requestCherryPickCommand(); });
            } },
        { u"ResetOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(
                    rig, u"HEAD~1"_s, [](auto& shell) { return shell.dialogs().reset->requestResetCommand(); });
            } },
        { u"RewriteOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(
                    rig, u"HEAD~2"_s, [](auto& shell) { return shell.dialogs().rewrite->requestRewriteCommand(); });
            } },
        { u"RemotesOverlay"_s, [run](Rig& rig) { return run(rig.shell().dialogs().remoteSettings->openCommand()); } },
        { u"RepositoryDetailsOverlay"_s,
            [run](Rig& rig) {
                // The dialog grows as what it reads lands: it is measured once that is all in.
                ViewModels::RepositoryDetailsViewModel& details = *rig.shell().dialogs().repositoryDetails;
                run(details.openCommand());
                if (!runUntil([&] { return details.isOpen() && !details.details()->isBusy(); }))
                    return testing::AssertionFailure() << "the details did not load";
                return testing::AssertionSuccess();
            } },
        { u"PublishOverlay"_s, [run](Rig& rig) { return run(rig.shell().publish()->openPublishCommand()); } },
        { u"DeleteBranchOverlay"_s,
            [run](Rig& rig) {
                const ViewModels::BranchRow row = rig.branchRow(u"topic"_s);
                return run(rig.shell().branches()->requestDeleteCommand(), QVariant::fromValue(row));
            } },
        { u"DeleteTagOverlay"_s,
            [run](Rig& rig) {
                ViewModels::TagsViewModel& tags = *rig.shell().tags();
                if (!runUntil([&] { return !tags.visible().isEmpty(); }))
                    return testing::AssertionFailure() << "the tags did not load";
                return run(tags.requestDeleteCommand(), QVariant::fromValue(tags.visible().front()));
            } },
        { u"GoToCommitOverlay"_s,
            [chosen](Rig& rig) {
                return chosen(rig, u"HEAD~1"_s, [](auto& shell) { return shell.goTo()->goToSelectedCommitCommand(); });
            } },
        { u"MergeBranchesOverlay"_s,
            [run](Rig& rig) { return run(rig.shell().dialogs().mergeDialog->openCommand()); } },
        { u"StashOverlay"_s, [run](Rig& rig) { return run(rig.shell().stash()->openStashCommand()); } },
        { u"DropStashOverlay"_s,
            [run](Rig& rig) {
                ViewModels::StashViewModel& stash = *rig.shell().stash();
                if (!runUntil([&] { return !stash.rows().isEmpty(); }))
                    return testing::AssertionFailure() << "the stash list did not load";
                return run(stash.requestDropCommand(), QVariant::fromValue(stash.rows().front()));
            } },
        { u"DiscardOverlay"_s,
            [](Rig& rig) {
                pressKey(rig.window(), Qt::Key_1, Qt::ControlModifier);
                return rig.fromMenu(rig.unstagedRow(u"a.txt"_s), u"a.txt"_s, u"DiscardItem"_s);
            } },
        { u"DiscardHunkOverlay"_s,
            [](Rig& rig) {
                pressKey(rig.window(), Qt::Key_1, Qt::ControlModifier);
                if (auto picked = click(rig.unstagedRow(u"a.txt"_s), u"a.txt"_s); !picked)
                    return picked;
                // The hunk's buttons show while the pointer rests on its changed lines.
                QQuickItem* diff = rig.item(u"Diff"_s);
                QQuickItem* discard = nullptr;
                const auto offered = [&] {
                    discard = findItem(diff, u"DiscardHunkButton"_s);
                    return discard != nullptr && discard->isVisible() && discard->height() > 0;
                };
                if (!runUntil([&] { return !findItems(diff, u"DiffRow"_s).isEmpty(); }))
                    return testing::AssertionFailure() << "the diff shows no rows";
                settleWindow(rig.window());
                for (QQuickItem* row : findItems(diff, u"DiffRow"_s)) {
                    if (!row->isVisible() || row->height() <= 0)
                        continue;
                    QTest::mouseMove(&rig.window(), centreOf(*row));
                    settleWindow(rig.window());
                    if (offered())
                        break;
                }
                if (!offered())
                    return testing::AssertionFailure() << "the diff offers no hunk to discard";
                return click(discard, u"DiscardHunkButton"_s);
            } },
        { u"RestoreFileOverlay"_s,
            [](Rig& rig) {
                if (auto picked = rig.choose(u"HEAD~1"_s); !picked)
                    return picked;
                QQuickItem* row = nullptr;
                if (!runUntil([&] {
                        row = rig.item(u"CommitFileRow"_s);
                        return row != nullptr && row->isVisible() && row->height() > 0;
                    }))
                    return testing::AssertionFailure() << "the commit shows no file";
                settleWindow(rig.window());
                return rig.fromMenu(row, u"CommitFileRow"_s, u"RestoreVersionItem"_s);
            } },
    };
}

// The headers that crowd first as the window narrows: the file status lists' and the history's columns.
void DialogPass::checkHeaders(const std::string& at)
{
    pressKey(window(), Qt::Key_1, Qt::ControlModifier);
    settleWindow(window());
    EXPECT_TRUE(textsReadWhole(item(u"StagedHeader"_s), "the staged files' header at " + at));
    EXPECT_TRUE(textsReadWhole(item(u"UnstagedHeader"_s), "the unstaged files' header at " + at));
    pressKey(window(), Qt::Key_2, Qt::ControlModifier);
    // The current branch alone: a graph of one lane, the narrowest the graph column gets.
    ViewModels::HistoryViewModel& history = *shell().history();
    if (history.historyAllBranches()) {
        ASSERT_TRUE(rig.click(u"HistoryScopeButton"_s));
    }
    ASSERT_TRUE(runUntil([&] {
        return !history.historyAllBranches() && history.commits()->graphLanes() == 1
            && !shell().repository()->history().isReading();
    }));
    settleWindow(window());
    EXPECT_TRUE(textsReadWhole(item(u"HistoryHeader"_s), "the history's column header at " + at));
    ASSERT_TRUE(rig.click(u"HistoryScopeButton"_s));
    ASSERT_TRUE(runUntil([&] { return history.historyAllBranches(); }));
}

// The settings window's GitLab entry, opened with its button: the settings window keeps a size of its own.
void DialogPass::checkGitLabEntry()
{
    Desktop::SettingsWindowHost& host = rig.window().settingsHost();
    ASSERT_TRUE(rig.click(u"MoreButton"_s));
    QQuickItem* menuItem = item(u"SettingsMenuItem"_s);
    ASSERT_TRUE(runUntil([&] { return menuItem != nullptr && menuItem->isVisible() && menuItem->height() > 0; }));
    ASSERT_TRUE(click(menuItem, u"SettingsMenuItem"_s));
    ASSERT_TRUE(runUntil([&] { return host.openWindow() != nullptr && host.openWindow()->isExposed(); }));
    QQuickWindow& settings = *host.openWindow();
    QQuickItem* add = findItem(settings.contentItem(), u"AddGitLabButton"_s);
    ASSERT_TRUE(runUntil([&] { return add != nullptr && add->isEnabled(); }));
    ASSERT_TRUE(click(add, u"AddGitLabButton"_s));
    QQuickItem* entry = findItem(settings.contentItem(), u"GitLabEntryOverlay"_s);
    ASSERT_TRUE(runUntil([&] { return entry != nullptr && entry->isVisible(); }));
    settleWindow(settings);
    EXPECT_TRUE(textsReadWhole(entry, "GitLabEntryOverlay"));
    EXPECT_TRUE(insideItsCard(*entry, "GitLabEntryOverlay"));
    pressKey(settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !entry->isVisible(); }));
    findItem(settings.contentItem(), u"SettingsRoot"_s)->forceActiveFocus();
    pressKey(settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host.openWindow() == nullptr; }));
    window().requestActivate();
    settleWindow(window());
}

std::string sizeText(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

TEST_P(DialogPass, EveryDialogShowsItsTextsWholeApartAndItsControlsInsideItsCard)
{
    ASSERT_TRUE(start());
    // Every overlay of the window is opened here, but the git prompt (its own test below: it opens only without a
    // usable git), the clone dialog (it opens from a hosting account's repository row, and this run signs in to
    // no account) and the recovery index question (it opens only while a stopped write's recovery index blocks
    // every other write; its window test opens it); the keep-commits question comes last, from a detached HEAD.
    QStringList opened { u"GitSetupOverlay"_s, u"CloneDialog"_s, u"DiscardRecoveryIndexOverlay"_s,
        u"KeepCommitsOverlay"_s };
    for (const Opening& opening : openings()) {
        opened.append(opening.overlay);
        EXPECT_TRUE(openAndCheck(opening));
    }
    QStringList overlays = Desktop::WindowParts::overlayNames();
    std::sort(overlays.begin(), overlays.end());
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, overlays);

    checkGitLabEntry();
    checkHeaders(sizeText(GetParam()));
    resize(smallest);
    checkHeaders(sizeText(smallest));

    // A detached HEAD with a commit no branch holds: going back to main asks first whether to keep it.
    resize(GetParam());
    fixture.folder.git({ u"reset"_s, u"-q"_s, u"--hard"_s });
    fixture.folder.git({ u"checkout"_s, u"-q"_s, u"--detach"_s });
    const QString lost = fixture.folder.commitFile(u"lost.txt"_s, "lost\n", u"Lost work"_s);
    ViewModels::GoToCommitViewModel& goTo = *shell().goTo();
    const auto finishRun = [](ViewModels::Command* command) {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync(QVariant()));
    };
    EXPECT_TRUE(openAndCheck({ u"KeepCommitsOverlay"_s, [&](DialogLayout& rig) {
                                  if (!runUntil([&] { return goTo.currentHeadIdText() == lost; }))
                                      return testing::AssertionFailure() << "the window did not see the new commit";
                                  if (auto picked = rig.choose(u"main"_s); !picked)
                                      return picked;
                                  finishRun(goTo.goToSelectedCommitCommand());
                                  if (!runUntil([&] { return goTo.target()->isOpen(); }))
                                      return testing::AssertionFailure() << "going to main asked nothing";
                                  finishRun(goTo.switchToTipCommand());
                                  return testing::AssertionSuccess();
                              } }));
    if (goTo.target()->isOpen()) {
        pressKey(window(), Qt::Key_Escape);
        EXPECT_TRUE(runUntil([&] { return !item(u"GoToCommitOverlay"_s)->isVisible(); }));
    }
    fixture.folder.git({ u"checkout"_s, u"-q"_s, u"main"_s });

    // A merge stopped by a conflict: the sidebar gains its entry with the count of what is left.
    fixture.folder.git({ u"reset"_s, u"-q"_s, u"--hard"_s });
    EXPECT_NE(fixture.folder.tryGit({ u"merge"_s, u"-q"_s, u"clash"_s }).exitCode, 0);
    QQuickItem* pill = nullptr;
    ASSERT_TRUE(runUntil([&] {
        pill = item(u"MergeConflictCount"_s);
        return shell().repository()->hasMerge() && pill != nullptr && pill->isVisible();
    }));
    for (const QSize size : { GetParam(), smallest }) {
        resize(size);
        EXPECT_TRUE(textsReadWhole(item(u"Sidebar"_s), "the sidebar at " + sizeText(size)));
    }
}

// Without a usable git the window opens on the git prompt by itself; one window, resized through the sizes.
TEST(GitPromptLayout, ShowsItsTextsWholeApartAndItsControlsInsideItsCardAtEverySize)
{
    const GitMachine machine;
    ShellWindowRig rig(std::nullopt, machine.places());
    rig.composition->show();
    QQuickItem* overlay = rig.item(u"GitSetupOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
    QQuickWindow& window = rig.window().window();
    window.showNormal();
    for (const QSize size : { QSize(800, 600), QSize(1280, 800), QSize(1920, 1080) }) {
        window.resize(size);
        settleWindow(window);
        EXPECT_TRUE(textsReadWhole(overlay, "GitSetupOverlay at " + sizeText(size)));
        EXPECT_TRUE(insideItsCard(*overlay, "GitSetupOverlay at " + sizeText(size)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogPass, ::testing::Values(QSize(800, 600), QSize(1280, 800), QSize(1920, 1080)),
    [](const testing::TestParamInfo<QSize>& info) { return "At" + sizeText(info.param); });

} // namespace
} // namespace Orvo::Tests::DialogLayoutChecks
