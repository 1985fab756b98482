#include "Desktop/Themes/Theme.h"

#include "Desktop/Themes/ControlStyle.h"
#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/DialogHostStyle.h"
#include "Desktop/Themes/DialogStyle.h"
#include "Desktop/Themes/HistoryStyle.h"
#include "Desktop/Themes/IconStyle.h"
#include "Desktop/Themes/RepositoriesStyle.h"
#include "Desktop/Themes/SettingsStyle.h"
#include "Desktop/Themes/ShellStyle.h"
#include "Desktop/Themes/SplitterStyle.h"
#include "Desktop/Themes/StockStyle.h"
#include "Desktop/Themes/ToolbarStyle.h"

#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>

namespace Orvo::Desktop {

Theme& Theme::current()
{
    static Theme* theme = [] {
        // Kept for the whole process, like the QML engines that share it.
        // The session bus is connected off the UI thread: until it is, the palette decides.
        auto* desktop = new DesktopScheme(
            QDBusConnection(QStringLiteral("orvo-no-bus"))); // NOLINT(cppcoreguidelines-owning-memory)
        DesktopScheme::listenToSessionBus(*desktop);
        auto* made = new Theme(*desktop); // NOLINT(cppcoreguidelines-owning-memory)
        desktop->setParent(made);
        return made;
    }();
    return *theme;
}

void Theme::useInterfaceFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies(ControlStyle().fontFamily.split(u','));
    QGuiApplication::setFont(font);
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = &current();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

// The groups are children of the theme, which deletes them.
// NOLINTBEGIN(cppcoreguidelines-owning-memory)
Theme::Theme(DesktopScheme& desktop, QObject* parent)
    : QObject(parent)
    , desktop_(desktop)
    , stock_(new StockStyle(*this))
    , controls_(new ControlStyle(this))
    , dialogHost_(new DialogHostStyle(this))
    , splitter_(new SplitterStyle(this))
    , toolbar_(new ToolbarStyle(this))
    , dialogs_(new DialogStyle(this))
    , icons_(new IconStyle(this))
    , shell_(new ShellStyle(this))
    , history_(new HistoryStyle(this))
    , details_(new DetailsStyle(this))
    , repositories_(new RepositoriesStyle(this))
    , settings_(new SettingsStyle(this))
    , blocks_(new BlockStyle(this))
    , diff_(new DiffStyle(this))
    , diffPanel_(new DiffPanelStyle(this))
    , preview_(new PreviewStyle(this))
    , busyBar_(new BusyBarStyle(this))
    , status_(new StatusStyle(this))
    , pickers_(new PickerStyle(this))
    , composer_(new ComposerStyle(this))
    , merge_(new MergeStyle(this))
    , mergeDialog_(new MergeDialogStyle(this))
    , sync_(new SyncStyle(this))
    , rewrite_(new RewriteStyle(this))
{
    // QML must never take a group for its own and delete it.
    for (QObject* group : children())
        QQmlEngine::setObjectOwnership(group, QQmlEngine::CppOwnership);
    connect(&desktop, &DesktopScheme::changed, this, [this] {
        if (variant_ == AppThemes::Default)
            emit colorsChanged();
    });
}
// NOLINTEND(cppcoreguidelines-owning-memory)

Theme::~Theme() = default;

void Theme::setVariant(AppThemes::Variant variant)
{
    if (variant == variant_)
        return;
    const AppThemes::Variant shownBefore = actualVariant();
    variant_ = variant;
    emit variantChanged();
    if (actualVariant() != shownBefore)
        emit colorsChanged();
}

AppThemes::Variant Theme::actualVariant() const
{
    if (variant_ != AppThemes::Default)
        return variant_;
    return desktop_.prefersDark() ? AppThemes::Dark : AppThemes::Light;
}

bool Theme::isDark() const
{
    return AppThemes::isDark(actualVariant());
}

QPalette Theme::palette() const
{
    const Palette::VariantColors& shown = colors();
    const StockColors::Colors& stock = stockColors();
    const QColor white(Qt::white);
    QPalette palette;
    const auto all
        = [&palette](QPalette::ColorRole role, const QColor& color) { palette.setColor(QPalette::All, role, color); };
    all(QPalette::Window, shown.surfaceBrush);
    all(QPalette::WindowText, shown.textBrush);
    all(QPalette::Base, stock.textControlBackground);
    all(QPalette::AlternateBase, shown.chromeBrush);
    all(QPalette::Text, shown.textBrush);
    all(QPalette::PlaceholderText, shown.mutedBrush);
    // The program's own style draws every button, field, list row, menu and tool tip from the theme; the stock
    // pieces that still read the palette are those of Qt's own dialogs (the folder picker): the ground of its
    // header (light), its selected row (the selection over the header, under the selection's text) and the
    // separators and frame of its path bar (button), drawn on the bar's own ground, which Qt leaves white in every
    // variant: they take the darkest ink of the variant.
    all(QPalette::Button, isDark() ? shown.surfaceBrush : shown.textBrush);
    all(QPalette::ButtonText, isDark() ? shown.textBrush : white);
    // Text on a filled accent stays white in every variant.
    all(QPalette::BrightText, white);
    all(QPalette::Highlight, shown.selectedBrush);
    all(QPalette::HighlightedText, shown.textBrush);
    all(QPalette::Link, shown.accentBrush);
    all(QPalette::LinkVisited, shown.accentBrush);
    all(QPalette::ToolTipBase, shown.menuBrush);
    all(QPalette::ToolTipText, shown.textBrush);
    all(QPalette::Light, shown.hoverBrush);
    all(QPalette::Midlight, shown.selectedBrush);
    all(QPalette::Mid, shown.dividerBrush);
    all(QPalette::Dark, shown.mutedBrush);
    all(QPalette::Shadow, QColor(Qt::black));
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, stock.textControlForegroundDisabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, stock.textControlBackgroundDisabled);
    return palette;
}

} // namespace Orvo::Desktop
