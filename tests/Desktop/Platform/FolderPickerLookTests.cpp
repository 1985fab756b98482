// Qt's own folder picker in a window that follows the theme: its highlighted row reads in the theme's text colour
// and the separators of its path bar stand out, in every variant.

#include "Desktop/Platform/QuickStorageProvider.h"
#include "Desktop/Themes/Palette.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeChecks.h"
#include "Desktop/Themes/ThemePalette.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::AppThemes::Variant;

// Every item of a class in the tree, depth first.
QList<QQuickItem*> itemsOfClass(QQuickItem* root, const char* className)
{
    QList<QQuickItem*> found;
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (item->inherits(className) && item->isVisible())
            found.append(item);
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, root);
    return found;
}

TEST(FolderPickerLook, TheHighlightedRowAndThePathSeparatorsReadInEveryVariant)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("alpha")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("beta")));
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    // As `ThemePalette.follows: true` on a window of the program; the window owns it.
    (new Desktop::ThemePalette(&window))->setFollows(true); // NOLINT(cppcoreguidelines-owning-memory)
    window.show();
    ASSERT_TRUE(runUntil([&] { return window.isExposed(); }));
    Desktop::QuickStorageProvider provider(window, engine);
    Desktop::Theme& theme = Desktop::Theme::current();
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        theme.setVariant(variant);
        QCoro::Task<QList<QUrl>> picking = provider.pickFolderAsync(QStringLiteral("Choose a folder"));
        ASSERT_TRUE(
            runUntil([&] { return provider.openDialog() && provider.openDialog()->property("visible").toBool(); }));
        // The picker starts at home or in the folder picked last; it moves to the test's folder as its path bar
        // moves it (the dialog shown takes no new folder from outside).
        QObject* shown = nullptr;
        ASSERT_TRUE(runUntil([&] {
            for (QQuickItem* item = findItem(window.contentItem(), QStringLiteral("folderDialogListView")); item;
                 item = item->parentItem())
                if (QLatin1StringView(item->metaObject()->className()) == QLatin1StringView("QQuickPopupItem"))
                    shown = item->parent();
            return shown != nullptr;
        }));
        shown->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
        QQuickItem* row = nullptr;
        ASSERT_TRUE(runUntil([&] {
            row = findItem(window.contentItem(), QStringLiteral("folderDialogDelegate0"));
            return row != nullptr && row->isVisible()
                && row->property("fileName").toString() == QStringLiteral("alpha");
        }));
        // The picker highlights only a row the user picks.
        settleWindow(window);
        ASSERT_TRUE(click(row, QStringLiteral("the first row")));
        ASSERT_TRUE(runUntil([&] { return row->property("highlighted").toBool(); }))
            << findItem(window.contentItem(), QStringLiteral("folderDialogListView"))->property("currentIndex").toInt()
            << " " << row->property("fileName").toString().toStdString() << " " << window.isActive();
        settleWindow(window);
        const QImage shot = window.grabWindow();
        const Desktop::Palette::VariantColors& palette = Desktop::Palette::of(variant);
        const QRect rowRect = rectOf(*row);
        const QColor ground = shot.pixelColor(rowRect.right() - 3, rowRect.center().y());
        EXPECT_LE(nearest(shot, rowRect, palette.textBrush), 40) << "the highlighted row's name";
        EXPECT_GE(contrast(ground, palette.textBrush), 7.0);
        // The path bar's separators: small icons between the path's folders.
        int separators = 0;
        for (const QQuickItem* icon : itemsOfClass(window.contentItem(), "QQuickIconImage"))
            if (icon->width() <= 8) {
                ++separators;
                const QRect iconRect = rectOf(*icon);
                const QColor behind = shot.pixelColor(iconRect.left() - 2, iconRect.center().y());
                int strongest = 0;
                for (int y = iconRect.top(); y <= iconRect.bottom(); ++y)
                    for (int x = iconRect.left(); x <= iconRect.right(); ++x)
                        strongest = std::max(strongest, distance(shot.pixelColor(x, y), behind));
                EXPECT_GE(strongest, 300) << "a separator stands out from the bar";
            }
        EXPECT_GT(separators, 0);
        QMetaObject::invokeMethod(provider.openDialog(), "reject");
        awaitOnThisThread(std::move(picking));
    }
    theme.setVariant(Variant::Default);
}

} // namespace
} // namespace Orvo::Tests
