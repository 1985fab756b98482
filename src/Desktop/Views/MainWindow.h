#pragma once

#include "Desktop/Platform/ShellLauncher.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QCloseEvent>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <memory>

class QQmlEngine;

namespace Orvo::Desktop {

class OverlaySlot;
class SettingsWindowHost;
class ShellHost;
class StorageProvider;

// What the window's services reach of the platform: programs started for the user and the pickers. Empty members
// take the system's (tests hand in their own).
struct WindowPlatform {
    ShellLauncher::Starter starter;
    std::function<std::unique_ptr<StorageProvider>(QQuickWindow&, QQmlEngine&)> storage;
};

// The one top-level window: its markup (the module's "MainWindow") loaded into the engine, the shell view model
// it shows (its data context), its named parts, and the focus steps the keyboard shortcuts call. The window-side
// services attach to it. UI thread only.
class MainWindow final : public QObject {
    Q_OBJECT

public:
    // The named parts of the markup, in the order they are looked up (WindowParts::all()).
    static const QStringList& partNames();

    // Loads the markup and creates the window's services (the launcher, the pickers, the settings window's host and
    // the shell host, which guards the closing); the window is not shown yet. A shell given here is the markup's
    // from its making on, so that no binding is evaluated first without it (setDataContext still follows it). Fails
    // with std::runtime_error when the markup does not load.
    explicit MainWindow(QQmlEngine& engine, WindowPlatform platform = {}, ViewModels::ShellViewModel* shell = nullptr,
        QObject* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    QQuickWindow& window() const noexcept { return *window_; }
    SettingsWindowHost& settingsHost() const noexcept { return *settingsHost_; }
    ShellHost& shellHost() const noexcept { return *shellHost_; }
    // One of partNames(), or null when the markup lacks it.
    QObject* part(const QString& name) const;
    // The first item of that name in the window's visual tree, depth first, or null. A name the tree lacks makes the
    // hidden pages of a shown repository and the operation dialogs first when they are not made yet.
    QQuickItem* find(const QString& name) const;

    // Closes the window as the application's shutdown: asked for by code, and every closing attempt from now on is
    // the shutdown's (isShuttingDown). False when a closing handler refused this attempt.
    bool closeForShutdown();
    bool isShuttingDown() const noexcept { return shuttingDown_; }

    ViewModels::ShellViewModel* dataContext() const noexcept { return dataContext_; }
    // Every binding of the markup follows the data context.
    void setDataContext(ViewModels::ShellViewModel* shell);
    // The data context's start comes after the first frame: the status page's panels wait for it (the remembered
    // repository's read starts first, and they are made while it runs, or once the start has settled).
    void awaitStart();

    // Focuses the message editor of the merge view, else of the rebase view, else the commit composer's.
    void focusCommitEditor();
    // Focuses the unstaged file list when it is shown, otherwise the window.
    void focusFileList();
    // Focuses the history's commit list when it is shown, otherwise the window.
    void focusHistoryList();
    // Focuses the history's search box; nothing without a history view.
    void focusHistorySearch();
    // Focuses the list (or the search box) of the shown page; nothing while the blame view covers it or the focus
    // lies in a dialog or popup.
    void focusShownPage();

signals:
    void dataContextChanged();
    // The window was shown, for the first time or again after it was hidden, and has drawn its first frame.
    void opened();
    // A request to close the window (the user's or close()): a handler that ignores the event keeps the window open.
    void closing(QCloseEvent* event);
    // A close request was let through (the window is hidden now).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void onActivated();
    QQuickItem* descendantOf(QQuickItem* root, const QString& name) const;
    void focusWindow();
    // After the shown page changed or the blame view closed, once the page is laid out.
    void postShownPageFocus();
    void followBlame();
    // The operation dialogs (Shell/WindowOverlays) come in two steps. Their list, which costs a small part of the
    // dialogs, is made at the user's first press or key, or with the dialogs (makeOverlayList); from then on each
    // dialog is made when it opens, in its place among those made (makeOverlay). Every dialog not made yet is made
    // once the shell's start has settled and the frame that shows it is drawn (makeOverlaysWhenIdle), or at once when
    // a lookup names a part the tree lacks (makeOverlays); a dialog its view model opened before the list was made is
    // made with the list.
    void makeOverlaysWhenIdle();
    void makeOverlayList() const;
    void makeOverlays() const;
    void makeOverlay(OverlaySlot& slot) const;
    bool madeEveryOverlay() const;
    // A repository's pages: the markup makes those the repository shows while its read runs; the hidden ones (every
    // page is made for a shown repository, so that its layout shows what the preferences hold) once the shell is idle
    // and the frame that shows the repository is drawn (makePagesWhenIdle), or at once when a lookup names a part
    // the tree lacks (makeRepositoryPages).
    void makePagesWhenIdle();
    void makeRepositoryPages() const;
    static constexpr QEvent::Type idleCheckEvent = static_cast<QEvent::Type>(QEvent::User + 1);
    static constexpr QEvent::Type makeOverlaysEvent = static_cast<QEvent::Type>(QEvent::User + 2);
    static constexpr QEvent::Type makePagesEvent = static_cast<QEvent::Type>(QEvent::User + 3);

    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<ShellLauncher> launcher_;
    std::unique_ptr<StorageProvider> storage_;
    std::unique_ptr<SettingsWindowHost> settingsHost_;
    std::unique_ptr<ShellHost> shellHost_;
    // The list of the dialogs and the item in the overlay layer the made ones lie in.
    mutable QPointer<QObject> overlays_;
    mutable QList<QPointer<OverlaySlot>> overlaySlots_;
    mutable QPointer<QQuickItem> overlayStack_;
    mutable bool overlaysTried_ = false;
    mutable bool madeRepositoryPages_ = false;
    QPointer<ViewModels::ShellViewModel> dataContext_;
    QList<QMetaObject::Connection> shellHooks_;
    QMetaObject::Connection blameHook_;
    QList<QMetaObject::Connection> idleHooks_;
    QList<QMetaObject::Connection> pageHooks_;
    QMetaObject::Connection startHook_;
    bool pageFocusPosted_ = false;
    bool awaitsFirstFrame_ = false;
    bool shuttingDown_ = false;
};

} // namespace Orvo::Desktop
