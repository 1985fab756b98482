// The folder dialog of "New" in the composed window, as the system shows it (Qt Quick's own dialog), driven by real
// keys and clicks: a path typed into its path field (Ctrl+L) opens with Enter or Open when it names a folder, and is
// refused in the dialog, which stays open, when it names a file or nothing.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

enum class Typed { Repository, File, Nothing };
enum class Key { Enter, OpenButton };

struct TypedCase {
    Typed typed;
    Key key;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    static const char* const typed[] = { "a repository's folder", "a file", "a path to nothing" };
    *out << typed[static_cast<int>(c.typed)] << (c.key == Key::Enter ? " with Enter" : " with Open");
}

// Every item of the tree (depth first) that inherits the class.
QList<QQuickItem*> itemsOfClass(QQuickItem* root, const char* className)
{
    QList<QQuickItem*> found;
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (item->inherits(className))
            found.append(item);
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    if (root != nullptr)
        visit(visit, root);
    return found;
}

// One composed window for every case, its pickers the system's.
class TypedFolderPath : public ::testing::TestWithParam<TypedCase> {
protected:
    static void SetUpTestSuite()
    {
        rig = std::make_unique<ShellWindowRig>(std::nullopt, std::nullopt, true);
        rig->composition->show();
    }
    static void TearDownTestSuite() { rig.reset(); }

    QQuickWindow& window() const { return rig->window().window(); }
    // The folder dialog's popup while it shows, or null.
    QQuickItem* dialog() const
    {
        QQuickItem* list = rig->item(u"folderDialogListView"_s);
        for (QQuickItem* item = list; item != nullptr; item = item->parentItem())
            if (QLatin1StringView(item->metaObject()->className()) == QLatin1StringView("QQuickPopupItem"))
                return item->isVisible() ? item : nullptr;
        return nullptr;
    }
    QQuickItem* openButton() const
    {
        for (QQuickItem* button : itemsOfClass(dialog(), "QQuickAbstractButton"))
            if (button->property("text").toString() == u"Open"_s)
                return button;
        return nullptr;
    }
    // "New" opens the folder dialog, and Ctrl+L its path field, which takes the keyboard with its text selected.
    testing::AssertionResult openPathField() const
    {
        QQuickItem* add = rig->item(u"NewRepositoryButton"_s);
        if (!runUntil([&] { return add != nullptr && add->isVisible() && add->isEnabled(); }))
            return testing::AssertionFailure() << "New cannot be pressed";
        if (testing::AssertionResult clicked = click(add, u"NewRepositoryButton"_s); !clicked)
            return clicked;
        if (!runUntil([&] { return dialog() != nullptr && openButton() != nullptr; }))
            return testing::AssertionFailure() << "the folder dialog did not open";
        settleWindow(window());
        pressKey(window(), Qt::Key_L, Qt::ControlModifier);
        settleWindow(window());
        const QQuickItem* field = window().activeFocusItem();
        if (field == nullptr || !field->inherits("QQuickTextField") || !field->isVisible())
            return testing::AssertionFailure() << "the path field did not take the keyboard";
        return testing::AssertionSuccess();
    }
    // The reason the dialog shows for refusing the typed path: empty when none shows, or when it lies outside the
    // dialog or has no room.
    QString refusal() const
    {
        QQuickItem* shown = findItem(dialog(), u"folderDialogRefusal"_s);
        if (shown == nullptr || !shown->isVisible() || shown->width() <= 0 || shown->height() <= 0)
            return QString();
        const QRectF box = dialog()->mapRectToScene(QRectF(0, 0, dialog()->width(), dialog()->height()));
        if (!box.contains(shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))))
            return QString();
        return shown->property("text").toString();
    }

    static inline std::unique_ptr<ShellWindowRig> rig;
};

TEST_P(TypedFolderPath, OpensATypedFolderAndRefusesAnythingElseInTheDialog)
{
    const TypedCase c = GetParam();
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const QString path = c.typed == Typed::Repository ? repository.root()
        : c.typed == Typed::File                      ? repository.root() + u"/a.txt"_s
                                                      : repository.root() + u"/missing"_s;
    ViewModels::CatalogState& state = *rig->composition->shell().catalog().state();
    const auto* before = state.selectedLocal();

    ASSERT_TRUE(openPathField());
    for (const char character : path.toLatin1())
        QTest::keyClick(&window(), character);
    settleWindow(window());
    // The path field shows: Open answers what it holds.
    ASSERT_TRUE(openButton()->isEnabled());
    if (c.key == Key::Enter)
        pressKey(window(), Qt::Key_Return);
    else
        ASSERT_TRUE(click(openButton(), u"the dialog's Open button"_s));
    settleWindow(window());

    if (c.typed == Typed::Repository) {
        ASSERT_TRUE(runUntil([&] { return state.selectedLocal() != nullptr && state.selectedLocal() != before; }));
        EXPECT_EQ(state.selectedLocal()->path(), repository.root());
        EXPECT_EQ(dialog(), nullptr);
        return;
    }
    EXPECT_EQ(refusal(),
        c.typed == Typed::File ? path + u" is a file, not a folder."_s : u"No folder is at "_s + path + u'.');
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(state.selectedLocal(), before);
    // A new keystroke takes the reason away; Escape hides the field, and again closes the dialog.
    QTest::keyClick(&window(), Qt::Key_Backspace);
    settleWindow(window());
    EXPECT_EQ(refusal(), QString());
    pressKey(window(), Qt::Key_Escape);
    pressKey(window(), Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return dialog() == nullptr; }));
    EXPECT_TRUE(runUntil([&] { return !state.isChoosingFolder(); }));
    EXPECT_EQ(state.selectedLocal(), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, TypedFolderPath,
    ::testing::Values(TypedCase { Typed::Repository, Key::Enter }, TypedCase { Typed::Repository, Key::OpenButton },
        TypedCase { Typed::File, Key::Enter }, TypedCase { Typed::Nothing, Key::OpenButton }));

} // namespace
} // namespace Orvo::Tests
