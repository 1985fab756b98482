#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace Orvo::Domain {

// The rows of one history listing as one shown page sees them: the first `size` rows of a store that the listing's
// further pages append to. Appending to the rows that end the store adds to that same store, so a further page costs
// its own rows however many are shown, and every earlier view keeps its own rows unchanged; appending to rows that no
// longer end the store copies them first. A copy is a view of the same store. UI thread only: views of one store
// are not shared between threads.
class HistoryRows {
public:
    HistoryRows() = default;
    // A new store holding the commits.
    // Not explicit: a list of commits is a listing's rows.
    HistoryRows(const QList<HistoryCommit>& commits);
    HistoryRows(std::initializer_list<HistoryCommit> commits)
        : HistoryRows(QList<HistoryCommit>(commits))
    {
    }

    // These rows followed by the commits.
    HistoryRows appended(const QList<HistoryCommit>& commits) const;

    qsizetype size() const noexcept { return size_; }
    bool isEmpty() const noexcept { return size_ == 0; }
    const HistoryCommit& at(qsizetype index) const { return (*store_)[static_cast<size_t>(index)]; }
    const HistoryCommit& operator[](qsizetype index) const { return at(index); }
    const HistoryCommit& first() const { return at(0); }
    const HistoryCommit& last() const { return at(size_ - 1); }
    // Valid until rows are next appended to the store.
    const HistoryCommit* begin() const noexcept { return store_ ? store_->data() : nullptr; }
    const HistoryCommit* end() const noexcept { return begin() + size_; }
    const HistoryCommit* cbegin() const noexcept { return begin(); }
    const HistoryCommit* cend() const noexcept { return end(); }

    // Whether these rows begin with every one of the other rows because both are views of one store (so nothing
    // needs comparing).
    bool extends(const HistoryRows& other) const noexcept
    {
        return other.size_ == 0 || (store_ == other.store_ && size_ >= other.size_);
    }

    QList<HistoryCommit> toList() const { return QList<HistoryCommit>(begin(), end()); }

    bool operator==(const HistoryRows& other) const;

private:
    std::shared_ptr<std::vector<HistoryCommit>> store_;
    qsizetype size_ = 0;
};

} // namespace Orvo::Domain
