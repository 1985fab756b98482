#pragma once

#include "Domain/Merge/MergeChoice.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Branches/BranchList.h"
#include "ViewModels/Merge/BranchOptionRow.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The merge dialog's form: the branch whose commits come in, the branch that receives them, the options and the
// merge commit message. The message follows the default of the chosen branches until the user edits it. Choices are
// matched across branch lists by their full reference; one that is no longer offered becomes none. UI thread only.
class MergeDraft : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The merge form is offered by the merge dialog.")
    // The offered branches for the selectors: each row a BranchOptionRow (name, isRemote and isCurrent).
    Q_PROPERTY(Orvo::ViewModels::ValueRows* fromOptions READ fromOptionRows CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::ValueRows* intoOptions READ intoOptionRows CONSTANT FINAL)
    // The chosen row's place in its options; -1 for none. Writing a place outside the options chooses none.
    Q_PROPERTY(int fromIndex READ fromIndex WRITE setFromIndex NOTIFY fromChanged FINAL)
    Q_PROPERTY(int intoIndex READ intoIndex WRITE setIntoIndex NOTIFY intoChanged FINAL)
    // The chosen branches' names; empty while none is chosen.
    Q_PROPERTY(QString fromName READ fromName NOTIFY fromChanged FINAL)
    Q_PROPERTY(QString intoName READ intoName NOTIFY intoChanged FINAL)
    Q_PROPERTY(bool noFastForward READ noFastForward WRITE setNoFastForward NOTIFY noFastForwardChanged FINAL)
    Q_PROPERTY(bool stayOnTarget READ stayOnTarget WRITE setStayOnTarget NOTIFY stayOnTargetChanged FINAL)
    Q_PROPERTY(bool pushAfter READ pushAfter WRITE setPushAfter NOTIFY pushAfterChanged FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)

public:
    explicit MergeDraft(QObject* parent = nullptr);

    const QList<BranchRow>& fromOptions() const noexcept { return fromOptions_; }
    const QList<BranchRow>& intoOptions() const noexcept { return intoOptions_; }
    ValueRows* fromOptionRows() const noexcept { return fromOptionRows_; }
    ValueRows* intoOptionRows() const noexcept { return intoOptionRows_; }
    const std::optional<BranchRow>& from() const noexcept { return from_; }
    void setFrom(std::optional<BranchRow> row);
    const std::optional<BranchRow>& into() const noexcept { return into_; }
    void setInto(std::optional<BranchRow> row);
    int fromIndex() const;
    void setFromIndex(int index);
    int intoIndex() const;
    void setIntoIndex(int index);
    QString fromName() const { return from_ ? from_->name() : QString(); }
    QString intoName() const { return into_ ? into_->name() : QString(); }
    bool noFastForward() const noexcept { return noFastForward_; }
    void setNoFastForward(bool on);
    bool stayOnTarget() const noexcept { return stayOnTarget_; }
    void setStayOnTarget(bool on);
    bool pushAfter() const noexcept { return pushAfter_; }
    void setPushAfter(bool on);
    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);

    // The choice as it stands now.
    Domain::MergeChoice choice() const;

    // The source to choose when the next branch list offers it (its full reference), none for no preselection.
    void preselectSource(std::optional<QString> ref) { preselectedSource_ = std::move(ref); }
    // Offers the branches of the list, keeping the chosen ones where the list still has them; a closed-over current
    // branch name is remembered for the choice.
    void update(const BranchList& list, std::optional<QString> current);
    // The source and the target change places, when the choice allows it.
    void swap();
    void resetFields() override;

signals:
    void fromOptionsChanged();
    void intoOptionsChanged();
    void fromChanged();
    void intoChanged();
    void noFastForwardChanged();
    void stayOnTargetChanged();
    void pushAfterChanged();
    void messageChanged();

private:
    void followDefaultMessage();
    void setFromOptions(QList<BranchRow> options);
    void setIntoOptions(QList<BranchRow> options);

    QList<BranchRow> fromOptions_;
    QList<BranchRow> intoOptions_;
    ValueRowsOf<BranchOptionRow>* fromOptionRows_;
    ValueRowsOf<BranchOptionRow>* intoOptionRows_;
    std::optional<BranchRow> from_;
    std::optional<BranchRow> into_;
    bool noFastForward_ = false;
    bool stayOnTarget_ = false;
    bool pushAfter_ = false;
    QString message_;
    std::optional<QString> preselectedSource_;
    std::optional<QString> currentBranch_;
    QString lastDefault_;
};

// The rows of the list for the given branches, in their order; a branch the list has no row for is left out.
QList<BranchRow> rowsOf(const BranchList& list, const QList<Domain::BranchInfo>& branches);
// The offered branches of a selector, each row a BranchOptionRow told apart by its branch's reference; and the
// rows of these branches.
ValueRowsOf<BranchOptionRow>* optionRows(QObject* parent);
QList<BranchOptionRow> optionRowsOf(const QList<BranchRow>& rows);
// The first row whose branch has the reference; none without one.
std::optional<BranchRow> rowWithRef(const QList<BranchRow>& rows, const std::optional<QString>& ref);

} // namespace Orvo::ViewModels
