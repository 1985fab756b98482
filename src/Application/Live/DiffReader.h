#pragma once

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/IDiffPresentationBuilder.h"
#include "Application/Live/Loader.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

// The model behind one diff pane. It shows a loading document for the chosen file at once, reads the file's diff
// through the read function its caller hands it, has the rows built off the UI thread, and shows them only while
// the read is still the latest. A refresh of the file already shown reads again in place: the shown rows stay, the
// pane shows no busy state, and a diff that did not change is neither rebuilt nor shown again. UI thread only.
class DiffReader final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(bool isCurrent READ isCurrent NOTIFY isCurrentChanged FINAL)

public:
    // Reads the file's diff: (preview, token) to the diff, or none when the file is no longer where the caller
    // expected it.
    using Read = std::function<QCoro::Task<std::optional<Domain::FileDiff>>(bool, Domain::CancellationToken)>;

    // The cancel registry, when given, lets the Cancel command interrupt a read.
    DiffReader(std::shared_ptr<IDiffPresentationBuilder> builder, Domain::DiffMessages messages,
        CancelRegistry* cancelRegistry = nullptr, QObject* parent = nullptr);
    ~DiffReader() override;

    // What the pane shows.
    const Domain::DiffDocument& document() const noexcept { return document_; }
    // A read runs that is not an in-place refresh.
    bool isBusy() const noexcept;
    // No read runs and the shown diff was not found changed under it.
    bool isCurrent() const noexcept;
    // The current read is an in-place refresh; stays set after it until the next full read.
    bool isRefreshing() const noexcept { return refreshing_; }
    const Domain::DiffMessages& messages() const noexcept { return messages_; }

    // Remembers the file and reads it in full, without preview.
    QCoro::Task<> startAsync(Domain::DiffSource source, Read read);
    // Reads the remembered file again in full; the preview asks for the bounded content of a file too large to show
    // by default. Without a remembered file it does nothing and gives the running read's task.
    QCoro::Task<> readAsync(bool preview);
    // Reads the shown file again in place (a preview again as a preview); any other file, or a file whose full read
    // is still running, is read in full instead.
    QCoro::Task<> refreshAsync(Domain::DiffSource source, Read read);
    // Forgets the file; the running read is dropped and the pane shows the empty document.
    void clear();
    // Interrupts the running read: not busy at once, and the read ends as a cancellation.
    void cancel();
    // Ends when the read running at the call has ended (at once when none runs). Never fails.
    QCoro::Task<> currentReadAsync() const;

signals:
    void documentChanged();
    void isBusyChanged();
    void isCurrentChanged();

private:
    struct Request {
        Domain::DiffSource source;
        Read read;
    };
    struct LastDiff {
        Domain::FileDiff diff;
        bool preview = false;
    };
    using DocumentLoader = Loader<Domain::DiffDocument>;

    static QCoro::Task<std::optional<Domain::DiffDocument>> fullBody(
        QPointer<DiffReader> self, Request request, bool preview, Domain::CancellationToken token);
    static QCoro::Task<std::optional<Domain::DiffDocument>> refreshBody(QPointer<DiffReader> self, Request request,
        LastDiff last, Domain::DiffDocument kept, Domain::CancellationToken token);
    QCoro::Task<Domain::DiffDocument> buildAsync(
        Domain::FileDiff diff, bool preview, Domain::DiffSource source, Domain::CancellationToken token);

    void setDocument(Domain::DiffDocument document);
    void setRefreshing(bool refreshing);
    void notifyActivity();
    void onMessageChanged();

    std::shared_ptr<IDiffPresentationBuilder> builder_;
    Domain::DiffMessages messages_;
    Domain::DiffDocument document_;
    std::unique_ptr<DocumentLoader> loader_;
    std::optional<Request> request_;
    std::optional<LastDiff> lastDiff_;
    bool refreshing_ = false;
    bool shownBusy_ = false;
    bool shownCurrent_ = true;
};

} // namespace Orvo::Application
