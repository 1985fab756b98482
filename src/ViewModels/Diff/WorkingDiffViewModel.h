#pragma once

#include "Application/Live/DiffReader.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusModel.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"
#include "Domain/Status/SnapshotChange.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// Which working-tree file's diff the file status page (and the conflict panes of the merge, rebase and pick pages)
// shows: the selected row's, kept current while the status changes underneath it, and the hunk offer of that file
// as two commands over the diff view's HunkChoice: take the chosen lines (stage them, or unstage them on the
// staged side) and discard them after a question. One per open repository. UI thread only.
//
// A write that only stages, unstages or discards lines leaves the diff in place; any other write clears it when it
// starts, and it comes back with the next shown row (a settled status update, a new selection, a section change).
class WorkingDiffViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The working diff is offered by the file status page.")
    Q_PROPERTY(Orvo::ViewModels::DiffViewModel* diff READ diff CONSTANT FINAL)
    // A HunkOffer; its labels are also offered one by one.
    Q_PROPERTY(QVariant offer READ offerValue NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString hunkText READ hunkText NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString linesText READ linesText NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString discardHunkText READ discardHunkText NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString discardLinesText READ discardLinesText NOTIFY offerChanged FINAL)
    Q_PROPERTY(bool unstages READ unstages NOTIFY offerChanged FINAL)
    // The subject is a HunkDiscardQuestion.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* hunkDiscard READ hunkDiscardBlock CONSTANT FINAL)
    Q_PROPERTY(QString discardTitle READ discardTitle NOTIFY discardQuestionChanged FINAL)
    Q_PROPERTY(QString discardSubtitle READ discardSubtitle NOTIFY discardQuestionChanged FINAL)
    Q_PROPERTY(QString discardDescription READ discardDescription NOTIFY discardQuestionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* takeHunkCommand READ takeHunkCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* discardHunkCommand READ discardHunkCommand CONSTANT FINAL)

public:
    using Row = std::optional<StatusRow>;

    // All four outlive the view model: the repository owns the status model, the selection and the navigator are
    // the page's and the shell's.
    WorkingDiffViewModel(Application::StatusModel& status, StatusSelection& selection, Application::DiffReader& reader,
        Navigator& navigator, QObject* parent = nullptr);
    ~WorkingDiffViewModel() override;

    DiffViewModel* diff() const noexcept { return diff_; }
    // The actions offered for the shown file; the no-offer while no row was shown or the document is not the file's
    // complete text.
    Domain::HunkOffer offer() const;
    Confirmation<Domain::HunkDiscardQuestion>* hunkDiscard() const noexcept { return hunkDiscard_; }
    ConfirmationBase* hunkDiscardBlock() const noexcept { return hunkDiscard_; }
    // The open question's texts; empty while none is open.
    QString discardTitle() const;
    QString discardSubtitle() const;
    QString discardDescription() const;
    // The row whose diff was last started or refreshed; clearing the diff does not forget it.
    const Row& shownRow() const noexcept { return shownRow_; }

    // Shows the row's diff (re-read in place with refresh), or clears it for none or while the navigator shows a
    // section without a working diff.
    void show(const Row& row, bool refresh);
    // Keeps the shown diff current after the status model applied an update with this change.
    void followUpdate(const Domain::SnapshotChange& change);

    bool canTakeHunk() const;
    bool canDiscardHunk() const;
    AsyncCommand* takeHunkCommand();
    RelayCommand* discardHunkCommand();

signals:
    void offerChanged();
    void discardQuestionChanged();

private:
    QVariant offerValue() const { return QVariant::fromValue(offer()); }
    QString hunkText() const { return offer().hunk; }
    QString linesText() const { return offer().lines; }
    QString discardHunkText() const { return offer().discardHunk; }
    QString discardLinesText() const { return offer().discardLines; }
    bool unstages() const { return offer().unstages; }

    // The choice the view passed, when it is one for the shown file's current diff and chooses a change.
    std::optional<Domain::HunkChoice> choiceFor(const QVariant& parameter) const;
    QCoro::Task<> takeHunkAsync(QVariant parameter);
    void discardHunk(const QVariant& parameter);
    void onWritingChanged();
    void announceOffer();

    Application::StatusModel& status_;
    QPointer<Application::Repository> repository_;
    StatusSelection& selection_;
    Application::DiffReader& reader_;
    Navigator& navigator_;
    DiffViewModel* diff_;
    Confirmation<Domain::HunkDiscardQuestion>* hunkDiscard_;
    AsyncCommand* takeHunkCommand_ = nullptr;
    RelayCommand* discardHunkCommand_ = nullptr;
    Row shownRow_;
    Row rowAtEditStart_;
};

} // namespace Orvo::ViewModels
