#pragma once

#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Rewrite/RewriteRow.h"
#include "ViewModels/Rewrite/RewriteRows.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class HistoryModel;
class RewriteModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The edit-commits dialog: the commits of the current branch from a commit chosen in the history up to the tip, one
// row each with what happens to it (pick, reword, squash, fixup, drop), in an order the user can change, the
// message of the selected row's group, and the confirmation that runs the rewrite. The rewrite model holds the
// draft and writes; every change of a row, of the order or of a message replaces its draft, and the dialog's
// notices (refusal, message, whether it can be edited) and commands follow. UI thread only; lives as long as the
// repository's feature set.
class RewriteViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rewrite dialog is offered by the workspace.")
    Q_PROPERTY(Orvo::ViewModels::RewriteRows* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(
        Orvo::ViewModels::RewriteRow* selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool canEditMessage READ canEditMessage NOTIFY canEditMessageChanged FINAL)
    // Each a RewriteChoice, in the enumeration's order.
    Q_PROPERTY(QVariantList actions READ actions CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString warning READ warning NOTIFY warningChanged FINAL)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged FINAL)
    // The subject is the chosen commit, the oldest to edit.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* question READ questionBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestRewriteCommand READ requestRewriteCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* moveUpCommand READ moveUpCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* moveDownCommand READ moveDownCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit RewriteViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~RewriteViewModel() override;

    RewriteRows* rows() const noexcept { return rows_; }
    RewriteRow* selectedRow() const noexcept { return selectedRow_; }
    void setSelectedRow(RewriteRow* row);
    // The message of the selected row's group; empty without a selection.
    QString message() const;
    // Replaces the selected group's message in the draft; nothing without a selection.
    void setMessage(const QString& text);
    bool canEditMessage() const;
    QVariantList actions() const;
    QString title() const;
    QString warning() const;
    QString refusal() const;
    Confirmation<Domain::HistoryCommit>* question() const noexcept { return question_; }
    ConfirmationBase* questionBlock() const noexcept { return question_; }

    // Reads the commits after the commit and opens the dialog over them; without a commit nothing.
    QCoro::Task<> requestAsync(std::optional<Domain::HistoryCommit> commit);
    // Moves the row to the position (within the rows); a row not in the list, or the same place, does nothing.
    Q_INVOKABLE void moveTo(Orvo::ViewModels::RewriteRow* row, int index);
    bool canMoveUp() const;
    bool canMoveDown() const;

    AsyncCommand* requestRewriteCommand();
    RelayCommand* moveUpCommand();
    RelayCommand* moveDownCommand();

signals:
    void selectedRowChanged();
    void messageChanged();
    void canEditMessageChanged();
    void titleChanged();
    void warningChanged();
    void refusalChanged();

private:
    // The selected row's position, or -1.
    int selectedIndex() const;
    void follow(RewriteRow* row);
    void replan();

    QPointer<Application::Repository> repository_;
    Application::RewriteModel& model_;
    Application::HistoryModel& history_;
    RewriteRows* rows_;
    QPointer<RewriteRow> selectedRow_;
    Confirmation<Domain::HistoryCommit>* question_;
    AsyncCommand* requestRewriteCommand_ = nullptr;
    RelayCommand* moveUpCommand_ = nullptr;
    RelayCommand* moveDownCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
