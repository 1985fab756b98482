#pragma once

#include "Application/Live/Repository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Merge/MergeBranchesViewModel.h"
#include "ViewModels/Rebase/RebaseBranchViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The frame of the dialog that joins branches: which side it shows (merge or rebase), its title, subtitle and icon,
// opening it on the merge side, cancelling the side shown, and switching sides with the chosen branch carried
// across. Open while either side's form is open. UI thread only; lives as long as the repository's feature set.
class MergeDialogViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The merge dialog is offered by the shell.")
    Q_PROPERTY(Orvo::ViewModels::MergeBranchesViewModel* merge READ merge CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::RebaseBranchViewModel* rebase READ rebase CONSTANT)
    Q_PROPERTY(bool isRebase READ isRebase NOTIFY isRebaseChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(QString title READ title NOTIFY isRebaseChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY isRebaseChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY isRebaseChanged)
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::Command* showMergeCommand READ showMergeCommand CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::Command* showRebaseCommand READ showRebaseCommand CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT)

public:
    // The two sides belong to the same repository's set and outlive the frame.
    MergeDialogViewModel(Application::Repository& repository, MergeBranchesViewModel& merge,
        RebaseBranchViewModel& rebase, QObject* parent = nullptr);
    ~MergeDialogViewModel() override;

    MergeBranchesViewModel* merge() const noexcept { return merge_; }
    RebaseBranchViewModel* rebase() const noexcept { return rebase_; }
    bool isRebase() const noexcept { return isRebase_; }
    bool isOpen() const;
    QString title() const;
    QString subtitle() const;
    QString icon() const;

    AsyncCommand* openCommand();
    AsyncCommand* showMergeCommand();
    AsyncCommand* showRebaseCommand();
    RelayCommand* cancelCommand();

signals:
    void isRebaseChanged();
    void isOpenChanged();

private:
    void setIsRebase(bool rebase);
    bool canSwitch() const;
    QCoro::Task<> showRebaseAsync();
    QCoro::Task<> showMergeAsync();

    QPointer<Application::Repository> repository_;
    QPointer<MergeBranchesViewModel> merge_;
    QPointer<RebaseBranchViewModel> rebase_;
    bool isRebase_ = false;
    AsyncCommand* openCommand_ = nullptr;
    AsyncCommand* showMergeCommand_ = nullptr;
    AsyncCommand* showRebaseCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
