#include "Domain/History/HistoryRows.h"

#include <algorithm>

namespace Orvo::Domain {

HistoryRows::HistoryRows(const QList<HistoryCommit>& commits)
    : store_(
        commits.isEmpty() ? nullptr : std::make_shared<std::vector<HistoryCommit>>(commits.cbegin(), commits.cend()))
    , size_(commits.size())
{
}

HistoryRows HistoryRows::appended(const QList<HistoryCommit>& commits) const
{
    if (commits.isEmpty())
        return *this;
    HistoryRows rows;
    if (store_ && static_cast<qsizetype>(store_->size()) == size_) {
        rows.store_ = store_;
    } else {
        rows.store_ = std::make_shared<std::vector<HistoryCommit>>();
        rows.store_->reserve(static_cast<size_t>(size_ + commits.size()));
        rows.store_->insert(rows.store_->end(), begin(), end());
    }
    rows.store_->insert(rows.store_->end(), commits.cbegin(), commits.cend());
    rows.size_ = size_ + commits.size();
    return rows;
}

bool HistoryRows::operator==(const HistoryRows& other) const
{
    if (size_ != other.size_)
        return false;
    return store_ == other.store_ || std::equal(begin(), end(), other.begin());
}

} // namespace Orvo::Domain
