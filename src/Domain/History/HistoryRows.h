#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QList>
#include <QStringView>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace Orvo::Domain {

// The rows of one history listing as one shown page sees them: the first `size` rows of a store that the listing's
// further pages append to. Appending to the rows that end the store adds to that same store, so a further page costs
// its own rows however many are shown, and every earlier view keeps its own rows unchanged; appending to rows that no
// longer end the store copies them first. A copy is a view of the same store.
// A long history is kept compact: each row is stored as bytes (ids as their bytes, texts as UTF-8, each author
// once) and read back as a commit when asked for, so a row costs about what git prints for it. UI thread only:
// views of one store are not shared between threads.
class HistoryRows {
public:
    // Reads the rows in order, each as a commit made when the iterator is read.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = HistoryCommit;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = HistoryCommit;

        Iterator() = default;
        Iterator(const HistoryRows* rows, qsizetype index)
            : rows_(rows)
            , index_(index)
        {
        }
        HistoryCommit operator*() const { return rows_->at(index_); }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++index_;
            return before;
        }
        Iterator operator+(qsizetype count) const { return Iterator(rows_, index_ + count); }
        qsizetype operator-(const Iterator& other) const { return index_ - other.index_; }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const HistoryRows* rows_ = nullptr;
        qsizetype index_ = 0;
    };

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
    HistoryCommit at(qsizetype index) const;
    HistoryCommit operator[](qsizetype index) const { return at(index); }
    HistoryCommit first() const { return at(0); }
    HistoryCommit last() const { return at(size_ - 1); }
    // The id of the row at the index, without reading the rest of it.
    QString idAt(qsizetype index) const;
    // The position of the first row with exactly that id, or -1.
    qsizetype indexOf(QStringView id) const;
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size_); }
    Iterator cbegin() const { return begin(); }
    Iterator cend() const { return end(); }

    // Whether these rows begin with every one of the other rows because both are views of one store (so nothing
    // needs comparing).
    bool extends(const HistoryRows& other) const noexcept
    {
        return other.size_ == 0 || (store_ == other.store_ && size_ >= other.size_);
    }
    // Whether the first `count` rows of both have the same ids; the same commits in every field.
    bool sameIds(const HistoryRows& other, qsizetype count) const;
    bool sameRows(const HistoryRows& other, qsizetype count) const;

    QList<HistoryCommit> toList() const { return QList<HistoryCommit>(begin(), end()); }

    bool operator==(const HistoryRows& other) const { return size_ == other.size_ && sameRows(other, size_); }

private:
    struct Store;

    std::shared_ptr<Store> store_;
    qsizetype size_ = 0;
};

} // namespace Orvo::Domain
