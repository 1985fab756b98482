#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Ports/Storage/ILayoutStore.h"
#include "Application/Threading/TimeProvider.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::Application {

// The window layout the views bind to (diff mode and split, panel ratios, commit message height), the theme and the
// automatic fetch interval. The workbench owns one for the process. Every change is saved as a SavedLayout through
// the layout store 200 ms after it (on the time provider), saves one after another, a burst of changes once; at
// start-up the stored layout is loaded and applied unless the user changed something meanwhile. Without a store
// nothing is loaded or saved. UI thread only.
//
// A setter does nothing when the value is equal (two not-a-number doubles count as equal). Otherwise it stores the
// value, schedules a save and raises its changed signal. Values are not range-checked here: they are normalised when
// saved or loaded.
class LayoutPreferences final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The layout belongs to the workbench.")
    // 0 unified, 1 split diff.
    Q_PROPERTY(int diffMode READ diffMode WRITE setDiffMode NOTIFY diffModeChanged FINAL)
    // The left side's share of the split diff.
    Q_PROPERTY(double diffSplitRatio READ diffSplitRatio WRITE setDiffSplitRatio NOTIFY diffSplitRatioChanged FINAL)
    // The file list's share next to the diff.
    Q_PROPERTY(double diffFilesRatio READ diffFilesRatio WRITE setDiffFilesRatio NOTIFY diffFilesRatioChanged FINAL)
    // A ThemeChoice value.
    Q_PROPERTY(int themeIndex READ themeIndex WRITE setThemeIndex NOTIFY themeIndexChanged FINAL)
    // The commit list's share of the history page.
    Q_PROPERTY(double historyPanelRatio READ historyPanelRatio WRITE setHistoryPanelRatio NOTIFY
            historyPanelRatioChanged FINAL)
    // The unstaged panel's share.
    Q_PROPERTY(double stagePanelRatio READ stagePanelRatio WRITE setStagePanelRatio NOTIFY stagePanelRatioChanged FINAL)
    // The file panels' share above the commit composer.
    Q_PROPERTY(
        double commitPanelRatio READ commitPanelRatio WRITE setCommitPanelRatio NOTIFY commitPanelRatioChanged FINAL)
    // The commit message box's height; -1 when not set.
    Q_PROPERTY(double commitMessageHeight READ commitMessageHeight WRITE setCommitMessageHeight NOTIFY
            commitMessageHeightChanged FINAL)
    // Minutes between automatic fetches: 0 off, 1, 5 or 15.
    Q_PROPERTY(
        int autoFetchMinutes READ autoFetchMinutes WRITE setAutoFetchMinutes NOTIFY autoFetchMinutesChanged FINAL)

public:
    // The pause between the last change and its save.
    static constexpr std::chrono::milliseconds saveDelay { 200 };

    // The store may be none; the status bar receives the notices of a failed load or save.
    LayoutPreferences(std::shared_ptr<ILayoutStore> store, std::shared_ptr<StatusBarState> statusBar,
        std::shared_ptr<TimeProvider> time = TimeProvider::system(), QObject* parent = nullptr);

    int diffMode() const noexcept { return layout_.mode; }
    double diffSplitRatio() const noexcept { return layout_.splitRatio; }
    double diffFilesRatio() const noexcept { return layout_.filesRatio; }
    int themeIndex() const noexcept { return layout_.theme; }
    double historyPanelRatio() const noexcept { return layout_.historyRatio; }
    double stagePanelRatio() const noexcept { return layout_.stageRatio; }
    double commitPanelRatio() const noexcept { return layout_.commitRatio; }
    double commitMessageHeight() const noexcept { return layout_.messageHeight; }
    int autoFetchMinutes() const noexcept { return layout_.autoFetch; }

    void setDiffMode(int value);
    void setDiffSplitRatio(double value);
    void setDiffFilesRatio(double value);
    void setThemeIndex(int value);
    void setHistoryPanelRatio(double value);
    void setStagePanelRatio(double value);
    void setCommitPanelRatio(double value);
    void setCommitMessageHeight(double value);
    void setAutoFetchMinutes(int value);

    // The nine values as a record, as they stand (not normalised).
    const Domain::SavedLayout& layout() const noexcept { return layout_; }

    // Loads the stored layout and applies it, normalised, when nothing changed since the load began; applying it
    // schedules no save. A cancellation is ignored; any other failure shows a notice and keeps the values.
    QCoro::Task<> loadLayoutAsync(Domain::CancellationToken token);

    // Ends when the last scheduled save has ended (at once when none is pending); the workbench awaits it before it
    // lets go of the preferences, so that a change made just before closing is written. Never fails.
    QCoro::Task<> pendingSaveAsync() const;

signals:
    void diffModeChanged();
    void diffSplitRatioChanged();
    void diffFilesRatioChanged();
    void themeIndexChanged();
    void historyPanelRatioChanged();
    void stagePanelRatioChanged();
    void commitPanelRatioChanged();
    void commitMessageHeightChanged();
    void autoFetchMinutesChanged();

private:
    struct SaveChain;

    template <typename Value> void assign(Value& member, Value value, void (LayoutPreferences::*changed)());
    void scheduleSave();
    void apply(const Domain::SavedLayout& loaded);
    static QCoro::Task<> saveInTurn(std::shared_ptr<SaveChain> chain, std::shared_ptr<AsyncCompletion> previous,
        std::shared_ptr<AsyncCompletion> done, qint64 number, Domain::SavedLayout layout,
        std::shared_ptr<ILayoutStore> store, std::shared_ptr<StatusBarState> statusBar,
        std::shared_ptr<TimeProvider> time);

    std::shared_ptr<ILayoutStore> store_;
    std::shared_ptr<StatusBarState> statusBar_;
    std::shared_ptr<TimeProvider> time_;
    Domain::SavedLayout layout_;
    std::shared_ptr<SaveChain> saves_;
    bool applying_ = false;
};

} // namespace Orvo::Application
