#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Merge/MergeFiles.h"
#include "Domain/Views/Merge/ConflictScope.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Conflicts/ConflictRows.h"
#include "ViewModels/Navigation/IShellHost.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

class Navigator;
class StatusSelection;

// A whole-file side asked about: the conflicted file's row and whether the side is the one the operation calls yours.
struct SideChoice {
    ConflictRow row;
    bool yours = true;

    bool operator==(const SideChoice& other) const = default;
};

// The conflicted files of the operation in progress and the files resolved so far, the one selected (at most one
// of the two lists has a selection), and the ways out: mark a file resolved, take one side for the whole file,
// open it in the conflict editor or the merge tool, and bring a resolved file's conflict back (after a question
// when the user's own edit would be lost). The lists follow every applied snapshot; the selection survives them:
// a resolved file stays selected while it is listed, otherwise the selected conflict stays, or the first one.
// UI thread only; lives as long as the repository's feature set.
class ResolutionViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conflict list is offered by its page.")
    // The conflicted files: each row a ConflictRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* conflicts READ conflictRows CONSTANT FINAL)
    // The files resolved so far: each row a ResolvedRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* resolved READ resolvedRows CONSTANT FINAL)
    Q_PROPERTY(QVariant selectedConflict READ selectedConflictValue WRITE setSelectedConflictValue NOTIFY
            selectedConflictChanged FINAL)
    Q_PROPERTY(QVariant selectedResolved READ selectedResolvedValue WRITE setSelectedResolvedValue NOTIFY
            selectedResolvedChanged FINAL)
    Q_PROPERTY(QVariant markedRow READ markedRowValue NOTIFY resolvedChanged FINAL)
    Q_PROPERTY(bool hasConflicts READ hasConflicts NOTIFY conflictsChanged FINAL)
    Q_PROPERTY(bool hasMarkers READ hasMarkers NOTIFY filesChanged FINAL)
    Q_PROPERTY(QString markersText READ markersText NOTIFY filesChanged FINAL)
    Q_PROPERTY(QString markersLead READ markersLead NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString yoursName READ yoursName NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString otherName READ otherName NOTIFY scopeChanged FINAL)
    // The words of the two sides of the operation in progress, as the conflict detail panel and its blocks show
    // them: the side shown first ("yours") and the other one.
    Q_PROPERTY(QString yoursTitle READ yoursTitle NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString otherTitle READ otherTitle NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString yoursUseAction READ yoursUseAction NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString otherUseAction READ otherUseAction NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString yoursUseTip READ yoursUseTip NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString otherUseTip READ otherUseTip NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString yoursTakeAction READ yoursTakeAction NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString otherTakeAction READ otherTakeAction NOTIFY scopeChanged FINAL)
    // The pick and conflict pages' line on the conflicts left and what to do next.
    Q_PROPERTY(QString viewLine READ viewLine NOTIFY scopeChanged FINAL)
    // What the file status page and its conflict rows show of the operation that owns the conflicts: whether it has
    // a page of its own, the banner (its lead words, its sentence, whether it shows), the icon and the words of the
    // banner's button, and the conflict rows' link.
    Q_PROPERTY(bool hasView READ hasView NOTIFY scopeChanged FINAL)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString lead READ lead NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString banner READ banner NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString icon READ icon NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString openText READ openText NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString resolveText READ resolveText NOTIFY scopeChanged FINAL)
    Q_PROPERTY(bool hasSelectedConflict READ hasSelectedConflict NOTIFY selectedConflictChanged FINAL)
    Q_PROPERTY(bool hasSelectedResolved READ hasSelectedResolved NOTIFY selectedResolvedChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool showsMarkResolvedReason READ showsMarkResolvedReason NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool showsDiff READ showsDiff NOTIFY selectionChanged FINAL)
    // The subject is a ResolvedRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* reopen READ reopenBlock CONSTANT FINAL)
    // The question before a whole-file side replaces the user's own edits of the file; the subject is a SideChoice.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* useSide READ useSideBlock CONSTANT FINAL)
    // Copies of the user's versions are kept in Orvo's folder of the git directory; the command opens the file manager
    // on that folder.
    Q_PROPERTY(bool showsKeptCopies READ showsKeptCopies NOTIFY keptCopiesChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* revealKeptCopiesCommand READ revealKeptCopiesCommand CONSTANT FINAL)
    // The asked side's action ("Use mine"), or empty while nothing is asked.
    Q_PROPERTY(QString useSideAction READ useSideAction NOTIFY useSideActionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* stageResolutionCommand READ stageResolutionCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* useYoursCommand READ useYoursCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* useOtherCommand READ useOtherCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openConflictEditorCommand READ openConflictEditorCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* runMergeToolCommand READ runMergeToolCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestReopenCommand READ requestReopenCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showConflictCommand READ showConflictCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showResolvedCommand READ showResolvedCommand CONSTANT FINAL)

public:
    // The repository, the status selection and the navigator (optional) outlive the view model.
    ResolutionViewModel(Application::Repository& repository, StatusSelection& selection, Navigator* navigator,
        QObject* parent = nullptr);
    ~ResolutionViewModel() override;

    const Domain::MergeFiles& files() const noexcept { return files_; }
    const Domain::ConflictScope& scope() const noexcept { return scope_; }
    const Domain::ConflictSides& sides() const noexcept { return scope_.sides; }
    const QList<ConflictRow>& conflicts() const noexcept { return conflicts_->rows(); }
    const QList<ResolvedRow>& resolved() const noexcept { return resolved_->rows(); }
    ValueRows* conflictRows() const noexcept { return conflicts_; }
    ValueRows* resolvedRows() const noexcept { return resolved_; }
    const std::optional<ConflictRow>& selectedConflict() const noexcept { return selectedConflict_; }
    void setSelectedConflict(std::optional<ConflictRow> row);
    const std::optional<ResolvedRow>& selectedResolved() const noexcept { return selectedResolved_; }
    void setSelectedResolved(std::optional<ResolvedRow> row);
    Confirmation<ResolvedRow>* reopen() const noexcept { return reopen_; }
    ConfirmationBase* reopenBlock() const noexcept { return reopen_; }
    Confirmation<SideChoice>* useSide() const noexcept { return useSide_; }
    ConfirmationBase* useSideBlock() const noexcept { return useSide_; }
    QString useSideAction() const;
    bool showsKeptCopies() const noexcept { return !keptFolder_.isEmpty(); }
    RelayCommand* revealKeptCopiesCommand();
    // Where the file manager is opened.
    void setHostSource(HostSource host) { host_ = std::move(host); }

    bool hasConflicts() const noexcept { return !conflicts().isEmpty(); }
    bool hasMarkers() const noexcept { return files_.hasMarkers(); }
    QString markersText() const;
    // The row of the first resolved file that still holds markers.
    std::optional<ResolvedRow> markedRow() const;
    // "Finish would commit conflict markers.", or "Continue ..." during a rebase.
    QString markersLead() const { return scope_.markersLead(); }
    QString yoursName() const { return scope_.sides.yours.name; }
    QString otherName() const { return scope_.sides.other.name; }
    QString yoursTitle() const { return scope_.sides.yours.title(); }
    QString otherTitle() const { return scope_.sides.other.title(); }
    QString yoursUseAction() const { return scope_.sides.yours.useAction(); }
    QString otherUseAction() const { return scope_.sides.other.useAction(); }
    QString yoursUseTip() const { return scope_.sides.yours.useTip(); }
    QString otherUseTip() const { return scope_.sides.other.useTip(); }
    QString yoursTakeAction() const { return scope_.sides.yours.takeAction(); }
    QString otherTakeAction() const { return scope_.sides.other.takeAction(); }
    const QString& viewLine() const noexcept { return scope_.viewLine; }
    bool hasView() const noexcept { return scope_.hasView(); }
    bool showsBanner() const noexcept { return scope_.showsBanner; }
    const QString& lead() const noexcept { return scope_.lead; }
    const QString& banner() const noexcept { return scope_.banner; }
    QString icon() const { return scope_.icon(); }
    QString openText() const { return scope_.openText(); }
    QString resolveText() const { return scope_.resolveText(); }
    bool hasSelectedConflict() const noexcept { return selectedConflict_.has_value(); }
    bool hasSelectedResolved() const noexcept { return selectedResolved_.has_value(); }
    bool hasSelection() const noexcept { return hasSelectedConflict() || hasSelectedResolved(); }
    QString detailTitle() const;
    QString detailLine() const;
    bool showsMarkResolvedReason() const;
    bool showsDiff() const;

    AsyncCommand* stageResolutionCommand();
    AsyncCommand* useYoursCommand();
    AsyncCommand* useOtherCommand();
    AsyncCommand* openConflictEditorCommand();
    AsyncCommand* runMergeToolCommand();
    // Takes a ResolvedRow; without one, the selected resolved row.
    AsyncCommand* requestReopenCommand();
    // Takes a ConflictRow or a StatusRow of a conflicted file, or nothing (then it only navigates).
    RelayCommand* showConflictCommand();
    // Takes a ResolvedRow.
    RelayCommand* showResolvedCommand();

    // Selects the conflict of the same path (or none), then goes to the operation's own page when it has one.
    void showConflict(const std::optional<Domain::GitPath>& path);
    // Asks before a side replaces the user's own edits of the file; takes it at once otherwise.
    QCoro::Task<> requestUseAsync(SideChoice choice);
    // Asks before reopening a file the user edited; reopens any other at once.
    QCoro::Task<> requestReopenAsync(std::optional<ResolvedRow> row);
    // While the section shows decided diffs: shows the selected resolved file's staged diff, or nothing.
    void showSelection();

signals:
    void filesChanged();
    void scopeChanged();
    void conflictsChanged();
    void resolvedChanged();
    void selectedConflictChanged();
    void selectedResolvedChanged();
    void selectionChanged();
    void useSideActionChanged();
    void keptCopiesChanged();

private:
    void follow();
    void afterWrite();
    bool showsDecidedDiff() const;
    std::optional<ResolvedRow> resolvedRowOf(const QVariant& parameter) const;
    void notifySelectionCommands();
    AsyncCommand* sideCommand(bool yours);
    AsyncCommand* toolCommand(bool editor);

    QVariant selectedConflictValue() const;
    void setSelectedConflictValue(const QVariant& value);
    QVariant selectedResolvedValue() const;
    void setSelectedResolvedValue(const QVariant& value);
    QVariant markedRowValue() const;

    QPointer<Application::Repository> repository_;
    StatusSelection& selection_;
    QPointer<Navigator> navigator_;
    Domain::MergeFiles files_;
    Domain::ConflictScope scope_;
    ValueRowsOf<ConflictRow>* conflicts_;
    ValueRowsOf<ResolvedRow>* resolved_;
    std::optional<ConflictRow> selectedConflict_;
    std::optional<ResolvedRow> selectedResolved_;
    Confirmation<ResolvedRow>* reopen_;
    Confirmation<SideChoice>* useSide_;
    AsyncCommand* stageResolutionCommand_ = nullptr;
    AsyncCommand* useYoursCommand_ = nullptr;
    AsyncCommand* useOtherCommand_ = nullptr;
    AsyncCommand* openConflictEditorCommand_ = nullptr;
    AsyncCommand* runMergeToolCommand_ = nullptr;
    AsyncCommand* requestReopenCommand_ = nullptr;
    RelayCommand* showConflictCommand_ = nullptr;
    RelayCommand* showResolvedCommand_ = nullptr;
    RelayCommand* revealKeptCopiesCommand_ = nullptr;
    HostSource host_;
    // The folder of kept copies, while it exists.
    QString keptFolder_;
};

} // namespace Orvo::ViewModels
