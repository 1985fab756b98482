/*
 * Holds the layout values of the session, stores them a while after they change and brings a
 * stored layout back. The setters go through assign, which on a real change schedules a save and
 * then signals. Saves form a chain in which each waits for the one before it and writes only if
 * its number is still the newest, so a burst of changes need not write every step. The same
 * counter tells loadLayoutAsync that a value changed while it was reading.
 */
#include "Application/Live/LayoutPreferences.h"

#include "Domain/Errors/OrvoException.h"

#include <QPointer>
#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace Orvo::Application {

using Domain::SavedLayout;

// The saves in flight, shared with each save's coroutine so that a chain of saves goes on by itself: the number of
// the latest scheduled save, and the completion of the last one in the chain.
struct LayoutPreferences::SaveChain {
    qint64 counter = 0;
    std::shared_ptr<AsyncCompletion> pending;
};

namespace {

const QString& loadFailedNotice()
{
    static const QString text = QStringLiteral("Saved diff layout could not be loaded. Using the default layout.");
    return text;
}

const QString& saveFailedNotice()
{
    static const QString text
        = QStringLiteral("The diff layout could not be saved. This session's layout is still available.");
    return text;
}

bool same(int current, int value)
{
    return current == value;
}

// NaN differs from itself, so without the second test setting NaN over NaN would schedule a save
// and signal every time. Otherwise the comparison is exact, with no tolerance.
bool same(double current, double value)
{
    return current == value || (std::isnan(current) && std::isnan(value));
}

} // namespace

// A null time falls back to the system one. Without a store nothing is loaded or saved, and
// without a status bar failures go unannounced.
LayoutPreferences::LayoutPreferences(std::shared_ptr<ILayoutStore> store, std::shared_ptr<StatusBarState> statusBar,
    std::shared_ptr<TimeProvider> time, QObject* parent)
    : QObject(parent)
    , store_(std::move(store))
    , statusBar_(std::move(statusBar))
    , time_(time ? std::move(time) : TimeProvider::system())
    , saves_(std::make_shared<SaveChain>())
{
    saves_->pending = AsyncCompletion::create();
    // Completed at once so that the first save, and pendingSaveAsync before any save, do not wait.
    saves_->pending->complete();
}

template <typename Value>
void LayoutPreferences::assign(Value& member, Value value, void (LayoutPreferences::*changed)())
{
    if (same(member, value))
        return;
    // member is a field of layout_, so it must be set before scheduleSave copies the layout, and
    // before the signal lets listeners read it.
    member = value;
    scheduleSave();
    emit(this->*changed)();
}

void LayoutPreferences::setDiffMode(int value)
{
    // The value is kept as given for this session; only the copy handed to the store is
    // normalized.
    assign(layout_.mode, value, &LayoutPreferences::diffModeChanged);
}

void LayoutPreferences::setDiffSplitRatio(double value)
{
    assign(layout_.splitRatio, value, &LayoutPreferences::diffSplitRatioChanged);
}

void LayoutPreferences::setDiffFilesRatio(double value)
{
    assign(layout_.filesRatio, value, &LayoutPreferences::diffFilesRatioChanged);
}

void LayoutPreferences::setThemeIndex(int value)
{
    assign(layout_.theme, value, &LayoutPreferences::themeIndexChanged);
}

void LayoutPreferences::setHistoryPanelRatio(double value)
{
    assign(layout_.historyRatio, value, &LayoutPreferences::historyPanelRatioChanged);
}

void LayoutPreferences::setStagePanelRatio(double value)
{
    assign(layout_.stageRatio, value, &LayoutPreferences::stagePanelRatioChanged);
}

void LayoutPreferences::setCommitPanelRatio(double value)
{
    assign(layout_.commitRatio, value, &LayoutPreferences::commitPanelRatioChanged);
}

void LayoutPreferences::setCommitMessageHeight(double value)
{
    assign(layout_.messageHeight, value, &LayoutPreferences::commitMessageHeightChanged);
}

void LayoutPreferences::setAutoFetchMinutes(int value)
{
    assign(layout_.autoFetch, value, &LayoutPreferences::autoFetchMinutesChanged);
}

void LayoutPreferences::scheduleSave()
{
    // Values being applied from the store are not written back to it.
    if (applying_ || !store_)
        return;
    const qint64 number = ++saves_->counter;
    // Links the chain: the new save waits on the completion taken out here, and the next one will
    // wait on the one put in.
    std::shared_ptr<AsyncCompletion> previous = std::exchange(saves_->pending, AsyncCompletion::create());
    // Runs on by itself: the chain holds what it needs, and pendingSaveAsync follows it.
    saveInTurn(saves_, std::move(previous), saves_->pending, number, SavedLayout::normalize(layout_), store_,
        statusBar_, time_);
}

QCoro::Task<> LayoutPreferences::saveInTurn(std::shared_ptr<SaveChain> chain, std::shared_ptr<AsyncCompletion> previous,
    std::shared_ptr<AsyncCompletion> done, qint64 number, SavedLayout layout, std::shared_ptr<ILayoutStore> store,
    std::shared_ptr<StatusBarState> statusBar, std::shared_ptr<TimeProvider> time)
{
    co_await previous->waitAsync();
    try {
        // Tested before the pause, so that outdated saves do not each add one, and again after it.
        // For three quick changes, save 1 is already pausing and wakes to find the counter at 3,
        // save 2 gives up without pausing, and save 3 pauses and writes.
        if (number == chain->counter) {
            QCoro::Task<> pause = time->delayAsync(saveDelay, Domain::CancellationToken::none());
            co_await std::move(pause);
            if (number == chain->counter) {
                QCoro::Task<> saving = store->saveAsync(std::move(layout), Domain::CancellationToken::none());
                co_await std::move(saving);
            }
        }
    } catch (...) {
        // A failure ends here as a notice, so that the saves behind this one still get their turn.
        if (statusBar)
            statusBar->setNotice(saveFailedNotice());
    }
    // Reached whether the save wrote, was skipped or failed; the next save in the chain waits for
    // it.
    done->complete();
}

QCoro::Task<> LayoutPreferences::pendingSaveAsync() const
{
    const std::shared_ptr<SaveChain> saves = saves_;
    for (;;) {
        const std::shared_ptr<AsyncCompletion> pending = saves->pending;
        co_await pending->waitAsync();
        // A change made during the wait puts in another completion, so the loop goes on until the
        // one it waited for is still the last.
        if (saves->pending == pending)
            co_return;
    }
}

QCoro::Task<> LayoutPreferences::loadLayoutAsync(Domain::CancellationToken token)
{
    if (!store_)
        co_return;
    const QPointer<LayoutPreferences> self(this);
    const std::shared_ptr<SaveChain> saves = saves_;
    // scheduleSave raises the counter on each change, so an equal number after the read means that
    // nothing was changed meanwhile.
    const qint64 remembered = saves->counter;
    const std::shared_ptr<StatusBarState> statusBar = statusBar_;
    std::optional<SavedLayout> loaded;
    try {
        QCoro::Task<SavedLayout> reading = store_->loadLayoutAsync(token);
        loaded = SavedLayout::normalize(co_await std::move(reading));
    } catch (const Domain::OperationCanceledException&) {
        co_return;
    } catch (...) {
        // Another kind of error after cancellation is dropped silently too, as the load is no
        // longer wanted.
        if (token.isCancellationRequested())
            co_return;
        if (statusBar)
            statusBar->setNotice(loadFailedNotice());
        co_return;
    }
    // A change made while the file was read wins over the stored layout.
    if (!self || saves->counter != remembered)
        co_return;
    apply(*loaded);
}

void LayoutPreferences::apply(const SavedLayout& loaded)
{
    applying_ = true;
    // The guard lifts the block on saving even if something called below throws.
    const auto cleared = qScopeGuard([this] { applying_ = false; });
    // Going through the setters signals only the values that differ. Each signal goes out before
    // the later values are set, so a listener may still see old ones among them.
    setDiffMode(loaded.mode);
    setDiffSplitRatio(loaded.splitRatio);
    setDiffFilesRatio(loaded.filesRatio);
    setThemeIndex(loaded.theme);
    setHistoryPanelRatio(loaded.historyRatio);
    setStagePanelRatio(loaded.stageRatio);
    setCommitPanelRatio(loaded.commitRatio);
    setAutoFetchMinutes(loaded.autoFetch);
    setCommitMessageHeight(loaded.messageHeight);
}

} // namespace Orvo::Application
