// The dialog blocks as controls in a real window: a confirmation dialog over a confirmation block, a form dialog
// with its notice line over a form, and the fold button over a fold.

#include "Application/Coordination/AsyncCompletion.h"
#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/DialogHost.h"
#include "Desktop/Themes/Theme.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Blocks/Form.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Orvo::Tests::BlockControlsTests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::DialogHost;
using Desktop::Theme;

// Escape has two possible takers here: the dialog and the page's own Shortcut, which counts each
// key press that gets past the dialog. The opener button gives the focus somewhere to be before
// the dialog opens and to return to afterwards.
const QString confirmationView = uR"(
Item {
    id: page
    required property ConfirmationBase question
    property int shortcutRuns: 0
    Shortcut { sequence: "Escape"; onActivated: page.shortcutRuns++ }
    Button { objectName: "opener"; text: "Delete…" }
    ConfirmationDialog {
        objectName: "dialog"
        anchors.fill: parent
        confirmation: page.question
        title: "Delete tag"
        icon: "trash"
        iconColor: Theme.diffRemovedBrush
        plateColor: Theme.dangerTintBrush
        confirmText: "Delete"
        cancelButtonName: "CancelDeleteTagButton"
        confirmButtonName: "ConfirmDeleteTagButton"
        Text { objectName: "ownLine"; text: "Only the tag goes; its commit stays." }
    }
}
)"_s;

// Runs a real Confirmation against an action the test holds open. The order of the members
// matters: the question's callables read the fields above it, and the rig comes last, so it is
// destroyed first and its QML never outlives the question it is bound to.
class ConfirmationDialogTest : public ::testing::Test {
protected:
    // Waits until the test lets it end, then answers the message the test chose.
    QCoro::Task<std::optional<QString>> confirm(QString subject)
    {
        // Recorded before the first suspension, so a test can check the subject while the action
        // is still running.
        confirmed.append(subject);
        // The coroutine keeps its own share of the gate, because a test puts a new completion into
        // release for the next try.
        const std::shared_ptr<Application::AsyncCompletion> gate = release;
        co_await gate->waitAsync();
        // Read only after the gate opens, so the answer can be chosen while the action runs. A
        // text is a refusal and keeps the dialog open; an empty optional closes it.
        co_return answer;
    }
    DialogHost& dialog() const { return *qobject_cast<DialogHost*>(&rig.named(u"dialog"_s)); }
    QQuickItem& item(const char* name) const { return rig.named(QLatin1String(name)); }
    void settle()
    {
        // Drains the posted events first, since the dialog moves the focus in a low priority one;
        // the window then settles on the final state.
        runPosted();
        rig.settle();
    }

    QStringList confirmed;
    std::optional<QString> answer;
    std::shared_ptr<Application::AsyncCompletion> release = Application::AsyncCompletion::create();
    bool allowed = true;
    // In order: the action to run, the question's text made from the subject, and the guard. For
    // the subject v1.0 the text is "Delete the tag v1.0?".
    ViewModels::Confirmation<QString> question { [this](QString subject) { return confirm(std::move(subject)); },
        [](const QString& tag) { return u"Delete the tag "_s + tag + u"?"_s; }, [this] { return allowed; } };
    mutable ControlRig rig { confirmationView,
        { { u"question"_s, QVariant::fromValue(static_cast<ViewModels::ConfirmationBase*>(&question)) } } };
};

TEST_F(ConfirmationDialogTest, ARequestOpensItWithTheQuestionAndTheFocusOnCancel)
{
    EXPECT_FALSE(dialog().isVisible());
    // Puts the focus on the opener, which the end of this test expects to get it back.
    ASSERT_TRUE(rig.click(u"opener"_s));
    question.request(u"v1.0"_s);
    settle();
    ASSERT_TRUE(dialog().isVisible());
    const QStringList texts = shownTexts(&dialog());
    // The list is searched for whole strings, so the title "Delete tag" cannot stand in for the
    // button's "Delete".
    for (const QString& expected : { u"Delete tag"_s, u"Delete the tag v1.0?"_s,
             u"Only the tag goes; its commit stays."_s, u"Cancel"_s, u"Delete"_s })
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The dialog's own line sits between the two separators.
    const auto top = [this](const char* name) { return item(name).mapToScene(QPointF()).y(); };
    // Scene coordinates make the heights comparable although the items may have different parents.
    EXPECT_LT(top("TopSeparator"), top("ownLine"));
    EXPECT_LT(top("ownLine"), top("BottomSeparator"));
    EXPECT_FALSE(item("ConfirmationBusyBar").isVisible());
    EXPECT_FALSE(item("ConfirmationMessage").isVisible());
    EXPECT_EQ(rig.focused(), &item("CancelDeleteTagButton"));

    ASSERT_TRUE(rig.click(u"CancelDeleteTagButton"_s));
    EXPECT_FALSE(question.isOpen());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(rig.focused(), &item("opener"));
    // Cancelling never reaches confirm(), which would have recorded the subject.
    EXPECT_TRUE(confirmed.isEmpty());
}

TEST_F(ConfirmationDialogTest, EscapeCancelsTheQuestionAndNothingBehindIt)
{
    question.request(u"v1.0"_s);
    settle();
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(question.isOpen());
    // The page's Shortcut listens for the same key, so a count of 0 shows that the dialog kept it.
    EXPECT_EQ(rig.root().property("shortcutRuns").toInt(), 0);
}

// While the confirmed action runs, the busy bar shows and neither button nor Escape acts; a refusal's message stays
// in the error colour until the next try, and an answer without one closes the dialog.
TEST_F(ConfirmationDialogTest, ARunningConfirmationShowsItsBusyBarAndThenItsMessage)
{
    question.request(u"v1.0"_s);
    settle();
    ASSERT_TRUE(rig.click(u"ConfirmDeleteTagButton"_s));
    settle();
    EXPECT_EQ(confirmed, QStringList { u"v1.0"_s });
    EXPECT_TRUE(item("ConfirmationBusyBar").isVisible());
    EXPECT_FALSE(item("ConfirmDeleteTagButton").isEnabled());
    // Cancel still takes the click, unlike the disabled confirm button; that the question stays
    // open is what shows the click had no effect.
    ASSERT_TRUE(rig.click(u"CancelDeleteTagButton"_s));
    rig.press(Qt::Key_Escape);
    EXPECT_TRUE(question.isOpen());

    // Must be set before complete(), as confirm() reads the answer once it resumes.
    answer = u"Git could not delete the tag."_s;
    release->complete();
    ASSERT_TRUE(runUntil([this] { return !question.isRunning(); }));
    settle();
    EXPECT_TRUE(question.isOpen());
    EXPECT_FALSE(item("ConfirmationBusyBar").isVisible());
    ASSERT_TRUE(item("ConfirmationMessage").isVisible());
    EXPECT_EQ(rig.read(u"ConfirmationMessage"_s, "text").toString(), u"Git could not delete the tag."_s);
    EXPECT_EQ(rig.read(u"ConfirmationMessage"_s, "color").value<QColor>(), Theme::current().diffRemovedBrush());

    answer.reset();
    // The old gate is already complete and would let the second try run straight through, leaving
    // no running state in which to see the message hidden.
    release = Application::AsyncCompletion::create();
    ASSERT_TRUE(rig.click(u"ConfirmDeleteTagButton"_s));
    settle();
    EXPECT_FALSE(item("ConfirmationMessage").isVisible());
    release->complete();
    ASSERT_TRUE(runUntil([this] { return !question.isOpen(); }));
    settle();
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ConfirmationDialogTest, TheConfirmingButtonFollowsTheBlocksGuardInTheLookTheDialogNames)
{
    EXPECT_EQ(
        rig.readPath(u"ConfirmDeleteTagButton"_s, u"StyleClass.names"_s).toStringList(), QStringList { u"accent"_s });
    // Replaces the default accent class from outside, as a view would by naming confirmClass; the
    // background checked below comes from the new class.
    rig.named(u"dialog"_s).setProperty("confirmClass", u"danger"_s);
    EXPECT_EQ(
        rig.readPath(u"ConfirmDeleteTagButton"_s, u"StyleClass.names"_s).toStringList(), QStringList { u"danger"_s });
    EXPECT_EQ(rig.readPath(u"ConfirmDeleteTagButton"_s, u"StyleClass.background"_s).value<QColor>(),
        Theme::current().diffRemovedBrush());
    allowed = false;
    question.request(u"v1.0"_s);
    settle();
    EXPECT_FALSE(item("ConfirmDeleteTagButton").isEnabled());
    allowed = true;
    // The guard reads a plain bool that announces nothing, so the button stays disabled until the
    // command tells it to ask again.
    question.confirmCommand()->notifyCanExecuteChanged();
    EXPECT_TRUE(item("ConfirmDeleteTagButton").isEnabled());
}

// A draft's form: the dialog shows while the form is open, and the notice line takes room only with a notice.
class Draft final : public ViewModels::Form {
public:
    Draft()
        : Form(nullptr)
    {
    }
};

// The dialog and the notice are bound to the same form, so one draft drives both.
const QString formView = uR"(
Item {
    id: page
    required property Form draft
    FormDialog {
        objectName: "dialog"
        anchors.fill: parent
        form: page.draft
        title: "Create tag"
        Text { objectName: "nameLabel"; text: "Tag name" }
        FormNotice { objectName: "notice"; Layout.fillWidth: true; form: page.draft }
    }
}
)"_s;

TEST(FormDialogTest, ShowsWhileTheFormIsOpenWithItsNoticeOnlyWhenThereIsOne)
{
    Draft draft;
    // The draft is declared before the rig and so outlives it. The cast makes the variant hold the
    // type that the view's required property names.
    ControlRig rig { formView, { { u"draft"_s, QVariant::fromValue(static_cast<ViewModels::Form*>(&draft)) } } };
    QQuickItem& dialog = rig.named(u"dialog"_s);
    QQuickItem& notice = rig.named(u"notice"_s);
    EXPECT_FALSE(dialog.isVisible());
    draft.setIsOpen(true);
    runPosted();
    EXPECT_TRUE(dialog.isVisible());
    // Checked while the dialog is visible, so it is the notice itself that is hidden.
    EXPECT_FALSE(notice.isVisible());
    draft.setNotice(u"A tag named v1.0 already exists."_s);
    rig.settle();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.property("text").toString(), u"A tag named v1.0 already exists."_s);
    EXPECT_EQ(notice.property("color").value<QColor>(), Theme::current().diffRemovedBrush());
    draft.close();
    runPosted();
    EXPECT_FALSE(dialog.isVisible());
    // An item's visibility includes that of its ancestors, so the closed dialog alone is enough to
    // make this false.
    EXPECT_FALSE(notice.isVisible());
}

// The rectangle stands for the folded content: the button changes the fold, and the list follows
// isOpen without knowing the button.
const QString foldView = uR"(
Column {
    id: page
    required property Fold fold
    FoldButton { objectName: "foldButton"; fold: page.fold }
    Rectangle { objectName: "list"; width: 100; height: 40; visible: page.fold.isOpen }
}
)"_s;

TEST(FoldButtonTest, FoldsTheListAndTurnsItsChevron)
{
    ViewModels::Fold fold;
    ControlRig rig { foldView, { { u"fold"_s, QVariant::fromValue(&fold) } } };
    // A new fold starts open, with the chevron at 0 degrees; folding turns it to -90.
    EXPECT_TRUE(fold.isOpen());
    EXPECT_DOUBLE_EQ(rig.read(u"FoldChevron"_s, "rotation").toDouble(), 0);
    EXPECT_EQ(rig.read(u"FoldChevron"_s, "kind").toString(), u"chevron"_s);
    EXPECT_EQ(rig.readPath(u"foldButton"_s, u"Accessible.name"_s).toString(), u"Fold the list"_s);
    ASSERT_TRUE(rig.click(u"foldButton"_s));
    EXPECT_FALSE(fold.isOpen());
    EXPECT_FALSE(rig.named(u"list"_s).isVisible());
    EXPECT_DOUBLE_EQ(rig.read(u"FoldChevron"_s, "rotation").toDouble(), -90);
    // The click left the focus on the button, so Space reaches it and unfolds the list again.
    rig.press(Qt::Key_Space);
    EXPECT_TRUE(fold.isOpen());
    EXPECT_DOUBLE_EQ(rig.read(u"FoldChevron"_s, "rotation").toDouble(), 0);
}

} // namespace
} // namespace Orvo::Tests::BlockControlsTests
