#pragma once

#include "Domain/Writes/RebaseChoice.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Branches/BranchList.h"
#include "ViewModels/Merge/BranchOptionRow.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The rebase side's form: the branch to rebase (always the current branch) and the base chosen among the offered
// branches. There is no default base. UI thread only.
class RebaseDraft : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rebase form is offered by the merge dialog.")
    // Each offered base as a map of name, isRemote and isCurrent, for the selector.
    // The offered branches to rebase onto: each row a BranchOptionRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* ontoOptions READ ontoOptionRows CONSTANT FINAL)
    // The chosen base's place in the options; -1 for none.
    Q_PROPERTY(int ontoIndex READ ontoIndex WRITE setOntoIndex NOTIFY ontoChanged FINAL)
    Q_PROPERTY(QString ontoName READ ontoName NOTIFY ontoChanged FINAL)
    // The current branch's name; empty without one.
    Q_PROPERTY(QString branchName READ branchName NOTIFY branchChanged FINAL)

public:
    explicit RebaseDraft(QObject* parent = nullptr);

    const QList<BranchRow>& ontoOptions() const noexcept { return ontoOptions_; }
    ValueRows* ontoOptionRows() const noexcept { return ontoOptionRows_; }
    const std::optional<BranchRow>& onto() const noexcept { return onto_; }
    void setOnto(std::optional<BranchRow> row);
    int ontoIndex() const;
    void setOntoIndex(int index);
    QString ontoName() const { return onto_ ? onto_->name() : QString(); }
    const std::optional<BranchRow>& branch() const noexcept { return branch_; }
    QString branchName() const { return branch_ ? branch_->name() : QString(); }

    Domain::RebaseChoice choice() const;

    // The base to choose when the next list offers it (its full reference).
    void preselectOnto(std::optional<QString> ref) { preselectedOnto_ = std::move(ref); }
    // Offers the list's bases, keeping the chosen one where the list still has it, and takes its current branch.
    void update(const BranchList& list);
    void resetFields() override;

signals:
    void ontoOptionsChanged();
    void ontoChanged();
    void branchChanged();

private:
    void setBranch(std::optional<BranchRow> row);

    QList<BranchRow> ontoOptions_;
    ValueRowsOf<BranchOptionRow>* ontoOptionRows_;
    std::optional<BranchRow> onto_;
    std::optional<BranchRow> branch_;
    std::optional<QString> preselectedOnto_;
};

} // namespace Orvo::ViewModels
