#pragma once

#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/BlockStyle.h"
#include "Desktop/Themes/BusyBarStyle.h"
#include "Desktop/Themes/ComposerStyle.h"
#include "Desktop/Themes/ControlStyle.h"
#include "Desktop/Themes/DetailsStyle.h"
#include "Desktop/Themes/DialogHostStyle.h"
#include "Desktop/Themes/DialogStyle.h"
#include "Desktop/Themes/DiffPanelStyle.h"
#include "Desktop/Themes/DiffStyle.h"
#include "Desktop/Themes/HistoryStyle.h"
#include "Desktop/Themes/IconStyle.h"
#include "Desktop/Themes/MergeDialogStyle.h"
#include "Desktop/Themes/MergeStyle.h"
#include "Desktop/Themes/Palette.h"
#include "Desktop/Themes/PickerStyle.h"
#include "Desktop/Themes/PreviewStyle.h"
#include "Desktop/Themes/RepositoriesStyle.h"
#include "Desktop/Themes/RewriteStyle.h"
#include "Desktop/Themes/SettingsStyle.h"
#include "Desktop/Themes/ShellStyle.h"
#include "Desktop/Themes/SplitterStyle.h"
#include "Desktop/Themes/StatusStyle.h"
#include "Desktop/Themes/StockColors.h"
#include "Desktop/Themes/StockStyle.h"
#include "Desktop/Themes/SyncStyle.h"
#include "Desktop/Themes/ToolbarStyle.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Orvo::Desktop {

class DesktopScheme;

// The theme every view takes its colours and measures from: for the variant the application shows now, the
// palette's colours by key, the stock controls' colours (`stock`), and the measures of each part of the look in
// groups that never change (`controls`, `dialogHost`, `splitter`, `toolbar`, `dialogs`, `icons`, `shell`,
// `repositories`). One object per process, handed to every QML engine as the singleton "Theme"; the theme
// controller sets the requested variant, and every binding follows at once. The requested Default shows Light or
// Dark as the desktop prefers. A window gives the stock controls' palette the same colours through ThemePalette.
// UI thread only.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The variant asked for.
    Q_PROPERTY(Orvo::Desktop::AppThemes::Variant variant READ variant NOTIFY variantChanged FINAL)
    // The variant shown: the one asked for, or for Default, Light or Dark as the desktop prefers.
    Q_PROPERTY(Orvo::Desktop::AppThemes::Variant actualVariant READ actualVariant NOTIFY colorsChanged FINAL)
    // Whether the variant shown is dark (picks the dark or light syntax colours).
    Q_PROPERTY(bool isDark READ isDark NOTIFY colorsChanged FINAL)
    // The palette of the variant shown (see Palette::VariantColors), then the colours every variant shares.
    Q_PROPERTY(QColor chromeBrush READ chromeBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceBrush READ surfaceBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dialogBrush READ dialogBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor menuBrush READ menuBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dividerBrush READ dividerBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textBrush READ textBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor mutedBrush READ mutedBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor accentBrush READ accentBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor accentStrongBrush READ accentStrongBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor hoverBrush READ hoverBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor selectedBrush READ selectedBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor controlBrush READ controlBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor diffAddedBrush READ diffAddedBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor diffRemovedBrush READ diffRemovedBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor warningTextBrush READ warningTextBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor mineBrush READ mineBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor theirsBrush READ theirsBrush NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor settingsSurface READ settingsSurface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor settingsCard READ settingsCard NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor settingsLine READ settingsLine NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor settingsSelected READ settingsSelected NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor settingsHover READ settingsHover NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor scrimBrush READ scrimBrush CONSTANT FINAL)
    Q_PROPERTY(QColor dangerTintBrush READ dangerTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor noticeTintBrush READ noticeTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor warningTintBrush READ warningTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor accentTintBrush READ accentTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor okTintBrush READ okTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor diffAddedTintBrush READ diffAddedTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor diffRemovedTintBrush READ diffRemovedTintBrush CONSTANT FINAL)
    Q_PROPERTY(QColor previewAddedBrush READ previewAddedBrush CONSTANT FINAL)
    Q_PROPERTY(QColor gitLabBrush READ gitLabBrush CONSTANT FINAL)
    Q_PROPERTY(QColor gitLabLogoBrush READ gitLabLogoBrush CONSTANT FINAL)
    Q_PROPERTY(QColor captionCloseBrush READ captionCloseBrush CONSTANT FINAL)
    Q_PROPERTY(QColor captionClosePressedBrush READ captionClosePressedBrush CONSTANT FINAL)
    // The stock controls' colours of the variant shown.
    Q_PROPERTY(Orvo::Desktop::StockStyle* stock READ stock CONSTANT FINAL)
    // The measures, by part of the look.
    Q_PROPERTY(Orvo::Desktop::ControlStyle* controls READ controls CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::DialogHostStyle* dialogHost READ dialogHost CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::SplitterStyle* splitter READ splitter CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::ToolbarStyle* toolbar READ toolbar CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::DialogStyle* dialogs READ dialogs CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::IconStyle* icons READ icons CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::ShellStyle* shell READ shell CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::HistoryStyle* history READ history CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::DetailsStyle* details READ details CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::RepositoriesStyle* repositories READ repositories CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::SettingsStyle* settings READ settings CONSTANT FINAL)
    // --- The shared controls' measures (Desktop/Controls): the dialog blocks and the fold button.
    Q_PROPERTY(Orvo::Desktop::BlockStyle* blocks READ blocks CONSTANT FINAL)
    // --- The diff view's look (Desktop/Controls/Diff).
    Q_PROPERTY(Orvo::Desktop::DiffStyle* diff READ diff CONSTANT FINAL)
    // --- The file status page's diff panel (Desktop/Views/Diff).
    Q_PROPERTY(Orvo::Desktop::DiffPanelStyle* diffPanel READ diffPanel CONSTANT FINAL)
    // --- The synthetic preview's measures (probe runs).
    Q_PROPERTY(Orvo::Desktop::PreviewStyle* preview READ preview CONSTANT FINAL)
    // --- The busy bar, the file status page and the pickers.
    Q_PROPERTY(Orvo::Desktop::BusyBarStyle* busyBar READ busyBar CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::StatusStyle* status READ status CONSTANT FINAL)
    Q_PROPERTY(Orvo::Desktop::PickerStyle* pickers READ pickers CONSTANT FINAL)
    // The commit composer and its co-author picker.
    Q_PROPERTY(Orvo::Desktop::ComposerStyle* composer READ composer CONSTANT FINAL)
    // The merge, rebase and conflict views.
    Q_PROPERTY(Orvo::Desktop::MergeStyle* merge READ merge CONSTANT FINAL)
    // The dialog that merges or rebases branches.
    Q_PROPERTY(Orvo::Desktop::MergeDialogStyle* mergeDialog READ mergeDialog CONSTANT FINAL)
    // The sync panel, its pickers, the force-push banner and the remotes dialog.
    Q_PROPERTY(Orvo::Desktop::SyncStyle* sync READ sync CONSTANT FINAL)
    // The history's commit-action dialogs: reset and edit commits.
    Q_PROPERTY(Orvo::Desktop::RewriteStyle* rewrite READ rewrite CONSTANT FINAL)

public:
    // The process's theme, following the desktop through the session bus.
    static Theme& current();
    // What QML asks for: the process's theme, kept by C++.
    static Theme* create(QQmlEngine* engine, QJSEngine* script);

    // Sets the application's font to the user-interface font (the first of its families the system has), for every
    // window's text. Needs the GUI application.
    static void useInterfaceFont();

    // A theme whose Default follows the given desktop scheme, which must outlive it.
    explicit Theme(DesktopScheme& desktop, QObject* parent = nullptr);
    ~Theme() override;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The palette of a shown variant (Default shows as Light).
    static const Palette::VariantColors& colorsOf(AppThemes::Variant shown) { return Palette::of(shown); }

    AppThemes::Variant variant() const noexcept { return variant_; }
    void setVariant(AppThemes::Variant variant);
    AppThemes::Variant actualVariant() const;
    bool isDark() const;

    QColor chromeBrush() const { return colors().chromeBrush; }
    QColor surfaceBrush() const { return colors().surfaceBrush; }
    QColor dialogBrush() const { return colors().dialogBrush; }
    QColor menuBrush() const { return colors().menuBrush; }
    QColor dividerBrush() const { return colors().dividerBrush; }
    QColor textBrush() const { return colors().textBrush; }
    QColor mutedBrush() const { return colors().mutedBrush; }
    QColor accentBrush() const { return colors().accentBrush; }
    QColor accentStrongBrush() const { return colors().accentStrongBrush; }
    QColor hoverBrush() const { return colors().hoverBrush; }
    QColor selectedBrush() const { return colors().selectedBrush; }
    QColor controlBrush() const { return colors().controlBrush; }
    QColor diffAddedBrush() const { return colors().diffAddedBrush; }
    QColor diffRemovedBrush() const { return colors().diffRemovedBrush; }
    QColor warningTextBrush() const { return colors().warningTextBrush; }
    QColor mineBrush() const { return colors().mineBrush; }
    QColor theirsBrush() const { return colors().theirsBrush; }
    QColor settingsSurface() const { return colors().settingsSurface; }
    QColor settingsCard() const { return colors().settingsCard; }
    QColor settingsLine() const { return colors().settingsLine; }
    QColor settingsSelected() const { return colors().settingsSelected; }
    QColor settingsHover() const { return colors().settingsHover; }
    QColor scrimBrush() const { return Palette::shared().scrimBrush; }
    QColor dangerTintBrush() const { return Palette::shared().dangerTintBrush; }
    QColor noticeTintBrush() const { return Palette::shared().noticeTintBrush; }
    QColor warningTintBrush() const { return Palette::shared().warningTintBrush; }
    QColor accentTintBrush() const { return Palette::shared().accentTintBrush; }
    QColor okTintBrush() const { return Palette::shared().okTintBrush; }
    QColor diffAddedTintBrush() const { return Palette::shared().diffAddedTintBrush; }
    QColor diffRemovedTintBrush() const { return Palette::shared().diffRemovedTintBrush; }
    QColor previewAddedBrush() const { return Palette::shared().previewAddedBrush; }
    QColor gitLabBrush() const { return Palette::shared().gitLabBrush; }
    QColor gitLabLogoBrush() const { return Palette::shared().gitLabLogoBrush; }
    QColor captionCloseBrush() const { return Palette::shared().captionCloseBrush; }
    QColor captionClosePressedBrush() const { return Palette::shared().captionClosePressedBrush; }

    StockStyle* stock() const noexcept { return stock_; }
    // The stock controls' colours of the variant shown.
    const StockColors::Colors& stockColors() const { return StockColors::of(actualVariant()); }
    ControlStyle* controls() const noexcept { return controls_; }
    DialogHostStyle* dialogHost() const noexcept { return dialogHost_; }
    SplitterStyle* splitter() const noexcept { return splitter_; }
    ToolbarStyle* toolbar() const noexcept { return toolbar_; }
    DialogStyle* dialogs() const noexcept { return dialogs_; }
    IconStyle* icons() const noexcept { return icons_; }
    ShellStyle* shell() const noexcept { return shell_; }
    HistoryStyle* history() const noexcept { return history_; }
    DetailsStyle* details() const noexcept { return details_; }
    RepositoriesStyle* repositories() const noexcept { return repositories_; }
    SettingsStyle* settings() const noexcept { return settings_; }
    // --- The shared controls' measures.
    BlockStyle* blocks() const noexcept { return blocks_; }
    // --- The diff view's look.
    DiffStyle* diff() const noexcept { return diff_; }
    // --- The file status page's diff panel.
    DiffPanelStyle* diffPanel() const noexcept { return diffPanel_; }
    // --- The synthetic preview's measures.
    PreviewStyle* preview() const noexcept { return preview_; }
    // --- The busy bar, the file status page and the pickers.
    BusyBarStyle* busyBar() const noexcept { return busyBar_; }
    StatusStyle* status() const noexcept { return status_; }
    PickerStyle* pickers() const noexcept { return pickers_; }
    // --- The commit composer's measures.
    ComposerStyle* composer() const noexcept { return composer_; }
    // --- The merge, rebase and conflict views' measures.
    MergeStyle* merge() const noexcept { return merge_; }
    // --- The merge and rebase dialog's measures.
    MergeDialogStyle* mergeDialog() const noexcept { return mergeDialog_; }
    // --- The synchronisation views' measures.
    SyncStyle* sync() const noexcept { return sync_; }
    // --- The commit-action dialogs' measures.
    RewriteStyle* rewrite() const noexcept { return rewrite_; }

    // The shown colours as the stock controls' palette (window, base, button, highlight ...).
    QPalette palette() const;

signals:
    void variantChanged();
    // The shown variant, and with it every colour, changed.
    void colorsChanged();

private:
    const Palette::VariantColors& colors() const { return colorsOf(actualVariant()); }

    DesktopScheme& desktop_;
    AppThemes::Variant variant_ = AppThemes::Default;
    StockStyle* stock_;
    ControlStyle* controls_;
    DialogHostStyle* dialogHost_;
    SplitterStyle* splitter_;
    ToolbarStyle* toolbar_;
    DialogStyle* dialogs_;
    IconStyle* icons_;
    ShellStyle* shell_;
    HistoryStyle* history_;
    DetailsStyle* details_;
    RepositoriesStyle* repositories_;
    SettingsStyle* settings_;
    // --- The shared controls' measures.
    BlockStyle* blocks_;
    // --- The diff view's look.
    DiffStyle* diff_;
    // --- The file status page's diff panel.
    DiffPanelStyle* diffPanel_;
    // --- The synthetic preview's measures.
    PreviewStyle* preview_;
    // --- The busy bar, the file status page and the pickers.
    BusyBarStyle* busyBar_;
    StatusStyle* status_;
    PickerStyle* pickers_;
    // --- The commit composer's measures.
    ComposerStyle* composer_;
    // --- The merge, rebase and conflict views' measures.
    MergeStyle* merge_;
    // --- The merge and rebase dialog's measures.
    MergeDialogStyle* mergeDialog_;
    // --- The synchronisation views' measures.
    SyncStyle* sync_;
    // --- The commit-action dialogs' measures.
    RewriteStyle* rewrite_;
};

} // namespace Orvo::Desktop
