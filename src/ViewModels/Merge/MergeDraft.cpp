/*
 * Keeps the two selectors' branch lists, the chosen rows and the merge options consistent while
 * branch lists come and go. update() notes which references are wanted, replaces the offered rows
 * and then looks the references up in them again. The setters emit only on a real change, and a
 * changed branch refreshes the default message before its signal goes out. choice() packs the
 * present state into a record for the preview, the summary and the merge.
 */
#include "ViewModels/Merge/MergeDraft.h"

#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Merge/MergeOptions.h"
#include "ViewModels/Merge/BranchOptionRow.h"

#include <QHash>

namespace Orvo::ViewModels {

QList<BranchRow> rowsOf(const BranchList& list, const QList<Domain::BranchInfo>& branches)
{
    // Indexing the rows once avoids a search of the whole list for each branch. If two rows had
    // the same reference, the later one would replace the earlier.
    QHash<QString, BranchRowPointer> byRef;
    for (const BranchRowPointer& row : list.allRows())
        byRef.insert(row->branch.ref, row);
    QList<BranchRow> rows;
    rows.reserve(branches.size());
    for (const Domain::BranchInfo& branch : branches)
        if (const BranchRowPointer row = byRef.value(branch.ref))
            rows.append(*row);
    return rows;
}

ValueRowsOf<BranchOptionRow>* optionRows(QObject* parent)
{
    return new ValueRowsOf<BranchOptionRow>([](const BranchOptionRow& row) { return row.branch.ref; }, parent);
}

QList<BranchOptionRow> optionRowsOf(const QList<BranchRow>& rows)
{
    QList<BranchOptionRow> options;
    options.reserve(rows.size());
    for (const BranchRow& row : rows)
        options.append(BranchOptionRow { .branch = row.branch, .isCurrent = row.isCurrent });
    return options;
}

std::optional<BranchRow> rowWithRef(const QList<BranchRow>& rows, const std::optional<QString>& ref)
{
    if (!ref)
        return std::nullopt;
    for (const BranchRow& row : rows)
        if (row.branch.ref == *ref)
            return row;
    return std::nullopt;
}

namespace {

// Compares whole rows, not references, so a chosen row that differs from its counterpart in any
// detail, such as isCurrent, gives -1 until update() replaces it with the new row.
int indexIn(const QList<BranchRow>& rows, const std::optional<BranchRow>& row)
{
    return row ? static_cast<int>(rows.indexOf(*row)) : -1;
}

std::optional<BranchRow> rowAt(const QList<BranchRow>& rows, int index)
{
    // With three rows the indexes 0 to 2 are valid, while -1 and 3 choose none. QList::at() must
    // not be called outside that range.
    if (index < 0 || index >= rows.size())
        return std::nullopt;
    return rows.at(index);
}

} // namespace

MergeDraft::MergeDraft(QObject* parent)
    : Form(parent)
    , fromOptionRows_(optionRows(this))
    , intoOptionRows_(optionRows(this))
{
}

void MergeDraft::setFrom(std::optional<BranchRow> row)
{
    if (from_ == row)
        return;
    from_ = std::move(row);
    // Runs before fromChanged so that its listeners read a message that already fits the new
    // source.
    followDefaultMessage();
    emit fromChanged();
}

void MergeDraft::setInto(std::optional<BranchRow> row)
{
    if (into_ == row)
        return;
    into_ = std::move(row);
    followDefaultMessage();
    emit intoChanged();
}

int MergeDraft::fromIndex() const
{
    return indexIn(fromOptions_, from_);
}

void MergeDraft::setFromIndex(int index)
{
    setFrom(rowAt(fromOptions_, index));
}

int MergeDraft::intoIndex() const
{
    return indexIn(intoOptions_, into_);
}

void MergeDraft::setIntoIndex(int index)
{
    setInto(rowAt(intoOptions_, index));
}

void MergeDraft::setNoFastForward(bool on)
{
    if (noFastForward_ == on)
        return;
    noFastForward_ = on;
    emit noFastForwardChanged();
}

void MergeDraft::setStayOnTarget(bool on)
{
    if (stayOnTarget_ == on)
        return;
    stayOnTarget_ = on;
    emit stayOnTargetChanged();
}

void MergeDraft::setPushAfter(bool on)
{
    if (pushAfter_ == on)
        return;
    pushAfter_ = on;
    emit pushAfterChanged();
}

void MergeDraft::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
}

Domain::MergeChoice MergeDraft::choice() const
{
    return Domain::MergeChoice { .from = from_ ? std::optional(from_->branch) : std::nullopt,
        .into = into_ ? std::optional(into_->branch) : std::nullopt,
        .current = currentBranch_,
        .noFastForward = noFastForward_,
        .stayOnTarget = stayOnTarget_,
        .pushAfter = pushAfter_,
        .message = message_ };
}

void MergeDraft::update(const BranchList& list, std::optional<QString> current)
{
    // Both wanted references are taken before anything is emitted, so a listener that writes an
    // index back cannot lose the choice. The preselected source counts while no source is chosen,
    // so it is tried again on later lists until one offers it.
    const std::optional<QString> wantedSource = from_ ? std::optional(from_->branch.ref) : preselectedSource_;
    std::optional<QString> wantedTarget;
    if (into_)
        wantedTarget = into_->branch.ref;
    else if (list.current())
        wantedTarget = list.current()->branch.ref;
    // Has no signal of its own, so it is set before the setters below, whose listeners call
    // choice().
    currentBranch_ = std::move(current);
    setFromOptions(rowsOf(list, Domain::MergeOptions::from(list.catalog())));
    setIntoOptions(rowsOf(list, Domain::MergeOptions::into(list.catalog())));
    setFrom(rowWithRef(fromOptions_, wantedSource));
    setInto(rowWithRef(intoOptions_, wantedTarget));
}

void MergeDraft::swap()
{
    if (!choice().canSwap())
        return;
    // Copies are needed because setFrom() overwrites from_. Swapping "feature" into "main" passes
    // through "main" into "main" between the two calls, and listeners see that state briefly
    // before the second signal corrects it.
    const std::optional<BranchRow> oldFrom = from_;
    const std::optional<BranchRow> oldInto = into_;
    setFrom(oldInto);
    setInto(oldFrom);
}

void MergeDraft::resetFields()
{
    setIntoOptions({});
    setFromOptions({});
    setInto(std::nullopt);
    setFrom(std::nullopt);
    setPushAfter(false);
    setStayOnTarget(false);
    setNoFastForward(false);
    // Emptying both the last default and the message makes them equal again, so a message the user
    // had edited no longer stops the next default from being followed.
    lastDefault_.clear();
    setMessage(QString());
    preselectedSource_.reset();
    currentBranch_.reset();
}

void MergeDraft::followDefaultMessage()
{
    const QString next = Domain::MergeMessages::defaultMessage(
        from_ ? std::optional(from_->branch) : std::nullopt, into_ ? std::optional(into_->branch) : std::nullopt);
    // An untouched message equals the last default, and no separate flag is kept. If the default
    // was A and the field holds A, it becomes the new default B; a typed C stays. Typing exactly B
    // later makes the message follow again. The test must come before lastDefault_ is overwritten.
    if (message_ == lastDefault_)
        setMessage(next);
    lastDefault_ = next;
}

void MergeDraft::setFromOptions(QList<BranchRow> options)
{
    // A reloaded but identical list leaves the selector's rows alone and emits nothing.
    if (fromOptions_ == options)
        return;
    fromOptions_ = std::move(options);
    fromOptionRows_->setRows(optionRowsOf(fromOptions_));
    emit fromOptionsChanged();
    // The chosen row keeps its branch but may move in the list.
    emit fromChanged();
}

void MergeDraft::setIntoOptions(QList<BranchRow> options)
{
    if (intoOptions_ == options)
        return;
    intoOptions_ = std::move(options);
    intoOptionRows_->setRows(optionRowsOf(intoOptions_));
    emit intoOptionsChanged();
    // intoIndex() is worked out from the list, so its notify signal is due although into_ is
    // untouched. It also makes the view model read the preview again.
    emit intoChanged();
}

} // namespace Orvo::ViewModels
