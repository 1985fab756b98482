/*
 * Turns a read function into the document a diff pane shows. A full read goes from startAsync()
 * through readAsync() and the loader to fullBody(), which reads the diff and gives it to
 * buildAsync(); the finished document returns through the loader's signal to setDocument(). A
 * refresh takes refreshBody() instead and builds only if the content differs from lastDiff_. The
 * flag refreshing_ separates the two: it hides the busy state and keeps loader messages from
 * replacing the rows. It must be set before the load starts.
 */
#include "Application/Live/DiffReader.h"

#include "Domain/Errors/OrvoException.h"

#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::DiffDocument;
using Domain::DiffSource;
using Domain::FileDiff;

namespace {

// The reader went away while its read ran: nothing is left to show the result to.
void throwIfGone(const QPointer<DiffReader>& self)
{
    // Thrown as a cancellation, so that it does not pass for a failed read.
    if (!self)
        throw Domain::OperationCanceledException();
}

} // namespace

// The initialisers build on each other: document_ takes its text from messages_, and loader_
// starts with document_ as its value. The members must stay declared in that order.
DiffReader::DiffReader(std::shared_ptr<IDiffPresentationBuilder> builder, Domain::DiffMessages messages,
    CancelRegistry* cancelRegistry, QObject* parent)
    : QObject(parent)
    , builder_(std::move(builder))
    , messages_(std::move(messages))
    , document_(DiffDocument::empty(messages_.empty))
    , loader_(std::make_unique<DocumentLoader>(document_, cancelRegistry))
{
    loader_->setChangedMessage(messages_.changed);
    loader_->setFailedMessage(messages_.failed);
    loader_->setCanceledMessage(messages_.cancelled);
    connect(loader_.get(), &LoaderBase::valueChanged, this, [this] { setDocument(loader_->value()); });
    connect(loader_.get(), &LoaderBase::messageChanged, this, &DiffReader::onMessageChanged);
    connect(loader_.get(), &LoaderBase::isBusyChanged, this, &DiffReader::notifyActivity);
}

DiffReader::~DiffReader()
{
    // Cut off first, so that signals sent while the loader is torn down do not reach a reader that
    // is being destroyed.
    disconnect(loader_.get(), nullptr, this, nullptr);
    loader_.reset();
}

bool DiffReader::isBusy() const noexcept
{
    return loader_->isBusy() && !refreshing_;
}

bool DiffReader::isCurrent() const noexcept
{
    // Asks the loader directly, unlike isBusy(): during an in-place refresh the pane is not busy,
    // yet not current either. A message other than the changed one, such as a failure, leaves it
    // current.
    return !loader_->isBusy() && loader_->message() != messages_.changed;
}

QCoro::Task<> DiffReader::startAsync(DiffSource source, Read read)
{
    request_ = Request { .source = std::move(source), .read = std::move(read) };
    return readAsync(false);
}

QCoro::Task<> DiffReader::readAsync(bool preview)
{
    if (!request_)
        return loader_->currentLoadAsync();
    const DiffDocument loading = DiffDocument::empty(messages_.loading, request_->source);
    setDocument(loading);
    // Without a last diff, refreshAsync() falls back to a full read until a new one has been
    // built.
    lastDiff_.reset();
    // If a refresh was running, this turns its hidden activity into a visible busy state at once.
    setRefreshing(false);
    // The request is copied, so a file chosen later does not change what this load reads.
    DocumentLoader::Load load = [self = QPointer<DiffReader>(this), request = *request_, preview](
                                    CancellationToken token) { return fullBody(self, request, preview, token); };
    return loader_->loadAsync(std::move(load), loading);
}

QCoro::Task<> DiffReader::refreshAsync(DiffSource source, Read read)
{
    // In place works only for the same source with a diff already built, since refreshBody() needs
    // one to compare with.
    if (!request_ || request_->source != source || !lastDiff_)
        return startAsync(std::move(source), std::move(read));
    // A full read still running has only the loading document on screen, nothing worth keeping, so
    // it starts over with the new read function.
    if (loader_->isBusy() && !refreshing_)
        return startAsync(std::move(source), std::move(read));
    request_ = Request { .source = std::move(source), .read = std::move(read) };
    setRefreshing(true);
    DocumentLoader::Load load
        = [self = QPointer<DiffReader>(this), request = *request_, last = *lastDiff_, kept = document_](
              CancellationToken token) { return refreshBody(self, request, last, kept, token); };
    return loader_->loadAsync(std::move(load));
}

void DiffReader::clear()
{
    request_.reset();
    lastDiff_.reset();
    loader_->clear();
    // document_ can differ from the loader's value, because readAsync() and onMessageChanged() set
    // it directly, so it is put back by hand.
    setDocument(loader_->value());
    notifyActivity();
}

void DiffReader::cancel()
{
    loader_->interrupt();
    notifyActivity();
}

QCoro::Task<> DiffReader::currentReadAsync() const
{
    return loader_->currentLoadAsync();
}

QCoro::Task<std::optional<DiffDocument>> DiffReader::fullBody(
    QPointer<DiffReader> self, Request request, bool preview, CancellationToken token)
{
    QCoro::Task<std::optional<FileDiff>> reading = request.read(preview, token);
    std::optional<FileDiff> diff = co_await std::move(reading);
    // Checked before the missing diff, so a cancelled read that gave nothing ends as cancelled and
    // not as a file that is gone.
    token.throwIfCancellationRequested();
    if (!diff)
        co_return std::nullopt;
    throwIfGone(self);
    QCoro::Task<DiffDocument> building = self->buildAsync(std::move(*diff), preview, request.source, token);
    co_return co_await std::move(building);
}

QCoro::Task<std::optional<DiffDocument>> DiffReader::refreshBody(
    QPointer<DiffReader> self, Request request, LastDiff last, DiffDocument kept, CancellationToken token)
{
    std::optional<FileDiff> diff;
    bool readFailed = false;
    try {
        QCoro::Task<std::optional<FileDiff>> reading = request.read(last.preview, token);
        diff = co_await std::move(reading);
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (...) {
        // The diff on screen is still the best there is; a refresh says nothing about a read that failed.
        readFailed = true;
    }
    if (readFailed)
        co_return kept;
    token.throwIfCancellationRequested();
    if (!diff)
        co_return std::nullopt;
    // Returning the kept document makes setDocument() find no difference, so no rows are built and
    // no signal goes out.
    if (FileDiff::hasSameContent(*diff, last.diff))
        co_return kept;
    throwIfGone(self);
    QCoro::Task<DiffDocument> building = self->buildAsync(std::move(*diff), last.preview, request.source, token);
    co_return co_await std::move(building);
}

QCoro::Task<DiffDocument> DiffReader::buildAsync(
    FileDiff diff, bool preview, DiffSource source, CancellationToken token)
{
    const QPointer<DiffReader> self(this);
    // An own share keeps the builder alive through the wait, even if the reader is destroyed
    // meanwhile.
    const std::shared_ptr<IDiffPresentationBuilder> builder = builder_;
    QCoro::Task<Domain::DiffPresentation> building = builder->buildAsync(diff, source.path, token);
    Domain::DiffPresentation presentation = co_await std::move(building);
    // Both checks must come before lastDiff_ is written: a superseded build would otherwise
    // overwrite the diff that later refreshes compare with.
    token.throwIfCancellationRequested();
    throwIfGone(self);
    lastDiff_ = LastDiff { .diff = diff, .preview = preview };
    // The builder was given only the path, so the full source is added here.
    presentation.source = std::move(source);
    co_return DiffDocument::from(diff, presentation);
}

void DiffReader::setDocument(DiffDocument document)
{
    if (document_ == document)
        return;
    document_ = std::move(document);
    emit documentChanged();
}

void DiffReader::setRefreshing(bool refreshing)
{
    refreshing_ = refreshing;
    notifyActivity();
}

void DiffReader::onMessageChanged()
{
    // Outside a refresh a message takes the place of the rows, under the heading of the remembered
    // file if there is one.
    if (!loader_->message().isEmpty() && !refreshing_)
        setDocument(DiffDocument::empty(
            loader_->message(), request_ ? std::optional<DiffSource>(request_->source) : std::nullopt));
    notifyActivity();
}

void DiffReader::notifyActivity()
{
    // Each state is compared with the one last announced and stored before the signal, so a
    // listener that causes another call here gets no repeat. A full read from rest sends both
    // signals; a refresh sends only isCurrentChanged().
    if (const bool busy = isBusy(); busy != shownBusy_) {
        shownBusy_ = busy;
        emit isBusyChanged();
    }
    if (const bool current = isCurrent(); current != shownCurrent_) {
        shownCurrent_ = current;
        emit isCurrentChanged();
    }
}

} // namespace Orvo::Application
