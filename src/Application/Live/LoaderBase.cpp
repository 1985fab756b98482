/*
 * Runs the part of a load that does not depend on the value's type: busy flag, message, key and
 * the order in which loads land. A snapshot applied by the source reaches follow(), which compares
 * keys and either clears or calls the derived reloadAsync(). A load then goes through beginLoad(),
 * one of the land methods if it gave no value, and endLoad(). The scopes of latest_ decide whether
 * a finishing load may still change what is shown.
 */
#include "Application/Live/LoaderBase.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/Failures.h"

namespace Orvo::Application {

namespace {

// Gives current_ a finished completion from the start, so that currentLoadAsync() needs no null
// check and ends at once before the first load.
std::shared_ptr<AsyncCompletion> completed()
{
    std::shared_ptr<AsyncCompletion> completion = AsyncCompletion::create();
    completion->complete();
    return completion;
}

enum class FailureKind { Canceled, TimedOut, Other };

// Sorts a failure by rethrowing it, as an exception_ptr cannot be inspected otherwise. The pointer
// must not be null.
FailureKind kindOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::OperationCanceledException&) {
        return FailureKind::Canceled;
    } catch (const Domain::TimeoutException&) {
        return FailureKind::TimedOut;
    } catch (...) {
        return FailureKind::Other;
    }
}

} // namespace

LoaderBase::LoaderBase(CancelRegistry* cancelRegistry, QObject* parent)
    : QObject(parent)
    , changedMessage_(defaultChangedMessage())
    , failedMessage_(Domain::Failures::listNotRead())
    , current_(completed())
    , cancelRegistry_(cancelRegistry)
{
    // Both callbacks capture this, so the registration must not outlive the loader; the destructor
    // disposes it first.
    if (cancelRegistry)
        cancelRegistration_ = cancelRegistry->registerCancel([this] { return isBusy_; }, [this] { interrupt(); });
}

LoaderBase::~LoaderBase()
{
    // A load still running has nobody left to show its result to.
    cancelRegistration_.dispose();
    latest_.cancel();
}

const QString& LoaderBase::timedOutMessage()
{
    static const QString text = QStringLiteral("Git did not answer in time. Refresh and try again.");
    return text;
}

const QString& LoaderBase::defaultChangedMessage()
{
    static const QString text = QStringLiteral("Repository changed. Open the list again.");
    return text;
}

void LoaderBase::setSource(Repository* source)
{
    source_ = source;
    subscribe();
}

void LoaderBase::setKey(KeyFunction key)
{
    key_ = std::move(key);
    subscribe();
}

// Called by both setters, so source and key may be set in either order. The old connection goes
// first, or a second call would make each snapshot arrive twice.
void LoaderBase::subscribe()
{
    disconnect(following_);
    following_ = {};
    if (source_ && key_)
        following_ = connect(source_, &Repository::snapshotApplied, this,
            [this](const Snapshot& snapshot, const Snapshot&) { follow(snapshot); });
}

void LoaderBase::follow(const Snapshot& snapshot)
{
    if (!key_)
        return;
    QVariant key = key_(snapshot);
    if (key == lastKey_)
        return;
    // Stored before the reload starts: a load that ends at once may forget the key again, and
    // storing it afterwards would undo that.
    lastKey_ = std::move(key);
    if (!lastKey_.isValid())
        clear();
    else
        reloadAsync();
}

QCoro::Task<> LoaderBase::showAsync()
{
    if (source_ && source_->snapshot())
        follow(source_->snapshot());
    return currentLoadAsync();
}

QCoro::Task<> LoaderBase::currentLoadAsync() const
{
    return current_->waitAsync();
}

void LoaderBase::clear()
{
    // The cancelled load is no longer the latest, so its endLoad() will leave the busy flag alone;
    // it has to be reset here.
    latest_.cancel();
    setBusy(false);
    setMessage(QString());
    resetValue();
    lastKey_ = QVariant();
}

void LoaderBase::interrupt()
{
    // Unlike cancel() in clear(), this leaves the scope the latest though no longer current, which
    // is how landFailure() tells an interrupted load from an overtaken one.
    latest_.interrupt();
    setBusy(false);
}

void LoaderBase::leaveCancelRegistry()
{
    cancelRegistration_.dispose();
}

LoaderBase::Run LoaderBase::beginLoad()
{
    Run run { .scope = latest_.begin(), .done = AsyncCompletion::create() };
    // Set before the signals below, so that a receiver asking for the current load gets this one.
    current_ = run.done;
    setBusy(true);
    setMessage(QString());
    return run;
}

void LoaderBase::landChanged()
{
    setMessage(changedMessage_);
    // Without this, a next snapshot with an equal key would be ignored by follow() and the old
    // value would stay.
    lastKey_ = QVariant();
}

void LoaderBase::landFailure(const LatestRequest::Scope& scope, const std::exception_ptr& failure)
{
    if (kindOf(failure) == FailureKind::Canceled) {
        if (!scope.isLatest())
            return;
        lastKey_ = QVariant();
        if (!canceledMessage_.isEmpty())
            setMessage(canceledMessage_);
    } else if (scope.isCurrent()) {
        setMessage(describe(failure));
    } else if (scope.isLatest() && !canceledMessage_.isEmpty()) {
        // An interrupted read may fail with some other error than a cancellation; the user asked
        // for the stop, so that error is not shown.
        setMessage(canceledMessage_);
    }
}

QString LoaderBase::describe(const std::exception_ptr& failure) const
{
    // Decided before the describer is asked, which therefore never sees a time-out.
    if (kindOf(failure) == FailureKind::TimedOut)
        return timedOutMessage();
    if (describeFailure_) {
        try {
            if (std::optional<QString> text = describeFailure_(failure))
                return *text;
        } catch (...) {
            // A describer that fails leaves the wording to the loader.
        }
    }
    return failedMessage_;
}

void LoaderBase::endLoad(Run& run)
{
    // If load B has overtaken load A, A ends here without clearing the flag that now stands for B.
    if (run.scope.isLatest())
        setBusy(false);
    run.scope.dispose();
    // Last, so that waiters find the value, message and busy flag settled.
    run.done->complete();
}

void LoaderBase::setBusy(bool busy)
{
    if (isBusy_ == busy)
        return;
    // Changed before the registry is told, because the registered callback reads this flag.
    isBusy_ = busy;
    if (cancelRegistry_)
        cancelRegistry_->notifyChanged();
    emit isBusyChanged();
}

void LoaderBase::setMessage(const QString& text)
{
    if (message_ == text)
        return;
    message_ = text;
    emit messageChanged();
}

} // namespace Orvo::Application
