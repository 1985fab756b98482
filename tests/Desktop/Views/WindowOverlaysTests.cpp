// The operation dialogs of the composed window are made one by one as they are wanted: a press right after the first
// frame makes none, a dialog that opens is made alone and behaves as every dialog does, and the window's idle moment
// makes the rest, each in its place.

#include "Application/Threading/TimeProvider.h"
#include "Desktop/Controls/DialogHost.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Desktop/Views/WindowParts.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/CloneViewModel.h"
#include "ViewModels/Repositories/RemoteRepositoryRow.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <algorithm>
#include <optional>

namespace Orvo::Tests {
namespace {

// The dialogs made in the window's overlay layer, by name, bottom to top: a walk of the tree, which makes nothing.
QStringList madeDialogs(QQuickWindow& window)
{
    QStringList names;
    const auto visit = [&names](const auto& self, const QQuickItem* item) -> void {
        for (const QQuickItem* child : item->childItems()) {
            if (qobject_cast<const Desktop::DialogHost*>(child) != nullptr)
                names.append(child->objectName());
            else
                self(self, child);
        }
    };
    if (const QQuickItem* layer = findItem(window.contentItem(), QStringLiteral("OverlayLayer")))
        visit(visit, layer);
    return names;
}

// A press and release of the left button at the item's centre, delivered at once, with no event loop run between.
void clickNow(QQuickWindow& window, const QQuickItem& item)
{
    const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    const QPointF global = window.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

TEST(WindowOverlays, AFirstPressBeforeTheWindowIsIdleMakesOnlyTheDialogItOpens)
{
    ShellWindowRig rig;
    ViewModels::RemoteRepositoryRow source(Application::TimeProvider::system(),
        Domain::RemoteRepository {
            .fullName = QStringLiteral("acme/tool"), .cloneUrl = QStringLiteral("https://host/acme/tool.git") },
        Domain::AccountInfo { .id = QStringLiteral("account-1"),
            .provider = Domain::AccountProvider::GitLab,
            .userName = QStringLiteral("alice") });
    QQuickWindow& window = rig.window().window();
    std::optional<QStringList> afterPress;
    std::optional<QStringList> afterOpen;
    bool cloneShown = false;
    const QObject context;
    // Everything at once when the shell's start has settled, before the window's idle moment after it: the user's
    // first press, on the welcome pane's "Open repository…" (it shows the repository list), then the clone dialog
    // opening.
    QObject::connect(&rig.shell(), &ViewModels::ShellViewModel::startSettled, &context, [&] {
        if (afterPress)
            return;
        const QQuickItem* open = findItem(window.contentItem(), QStringLiteral("WelcomeOpenButton"));
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(open->isEnabled());
        clickNow(window, *open);
        afterPress = madeDialogs(window);
        rig.shell().catalog()->clone()->begin(&source);
        afterOpen = madeDialogs(window);
        const QQuickItem* clone = findItem(window.contentItem(), QStringLiteral("CloneDialog"));
        cloneShown = clone != nullptr && clone->isVisible();
    });
    rig.composition->show();
    window.requestActivate();
    ASSERT_TRUE(runUntil([&] { return afterOpen.has_value(); }));
    EXPECT_EQ(*afterPress, QStringList());
    EXPECT_EQ(*afterOpen, QStringList { QStringLiteral("CloneDialog") });
    EXPECT_TRUE(cloneShown);
    // The press reached the welcome pane's button.
    EXPECT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }));

    // The dialog made alone keeps the keys as every dialog does, and gives them back when it closes.
    EXPECT_TRUE(rig.focusIsIn(QStringLiteral("CloneDialog")));
    rig.shell().catalog()->clone()->cancelClone();
    settleWindow(window);
    EXPECT_FALSE(Desktop::DialogHost::openIn(&window));

    // Once the start has settled, the idle window makes the others, each in its place below the one made first.
    QStringList expected = Desktop::WindowParts::overlayNames();
    expected.removeAll(QStringLiteral("GitSetupOverlay"));
    ASSERT_TRUE(runUntil([&] {
        const QStringList made = madeDialogs(window);
        return std::all_of(
            expected.cbegin(), expected.cend(), [&](const QString& name) { return made.contains(name); });
    }));
    QStringList stacked = madeDialogs(window);
    stacked.removeIf([&](const QString& name) { return !expected.contains(name); });
    EXPECT_EQ(stacked, expected);
    for (const QString& name : expected)
        EXPECT_EQ(itemsNamed(*window.contentItem(), name), 1) << name.toStdString();
}

} // namespace
} // namespace Orvo::Tests
