#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QModelIndex>
#include <QtQmlIntegration/qqmlintegration.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Orvo::ViewModels {

// The base of a picker's list model, whose rows are a list a search filters, for a virtualised list view. A list
// that is the shown one with entries left out (typing on) arrives as those rows removed, and one that is the shown
// one with entries added (erasing) as those rows inserted, so a list view keeps the delegates of the rows that stay
// and reuses the others'; a list that is neither (new rows, a text replaced) replaces the rows by one reset, as does
// a change in more separate runs of rows than the subclass allows (past them one reset costs its list view less
// than the runs do). A subclass keeps its entries, each in its list once at most and equal to another when both are
// the same row, and shows a new list through showEntries. UI thread only.
class FilteredRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows are offered by their picker's view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    int count() const noexcept { return static_cast<int>(shownCount_); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const final;

signals:
    void countChanged();

protected:
    // At most this many separate runs of removed or inserted rows, or any number.
    explicit FilteredRows(std::optional<qsizetype> mostRuns, QObject* parent = nullptr);

    // Makes the shown entries these, telling the views by removed or inserted rows where it can, else by a reset.
    template <typename Entry> void showEntries(QList<Entry>& shown, QList<Entry> entries);
    // Whether the index is one of the shown rows.
    bool isShown(const QModelIndex& index) const noexcept;

private:
    // Rows next to each other in a list of entries: [first, first + count).
    struct Run {
        qsizetype first;
        qsizetype count;
    };

    // The runs of the longer list's entries left out of the shorter one, when the shorter is the longer with
    // entries left out, in at most mostRuns_ runs; nothing otherwise.
    template <typename Entry>
    std::optional<QList<Run>> runsLeftOut(const QList<Entry>& longer, const QList<Entry>& shorter) const;
    // Changes the shown entries into these by removed or inserted rows; false, changing nothing, when that cannot
    // be done in few runs.
    template <typename Entry> bool changeByRows(QList<Entry>& shown, QList<Entry>& entries);

    std::optional<qsizetype> mostRuns_;
    // The shown entries' count, as the views were told.
    qsizetype shownCount_ = 0;
};

template <typename Entry> void FilteredRows::showEntries(QList<Entry>& shown, QList<Entry> entries)
{
    const qsizetype before = shown.size();
    if (!changeByRows(shown, entries)) {
        beginResetModel();
        shown = std::move(entries);
        shownCount_ = shown.size();
        endResetModel();
    }
    if (shown.size() != before)
        emit countChanged();
}

template <typename Entry>
std::optional<QList<FilteredRows::Run>> FilteredRows::runsLeftOut(
    const QList<Entry>& longer, const QList<Entry>& shorter) const
{
    // Every entry is in a list once at most, so the shorter list is the longer one with entries left out exactly
    // when each of its entries is found, in order, by walking the longer list once.
    QList<Run> runs;
    qsizetype kept = 0;
    for (qsizetype index = 0; index < longer.size(); ++index) {
        if (kept < shorter.size() && longer.at(index) == shorter.at(kept)) {
            ++kept;
            continue;
        }
        if (!runs.isEmpty() && runs.last().first + runs.last().count == index) {
            ++runs.last().count;
            continue;
        }
        if (runs.size() == mostRuns_)
            return std::nullopt;
        runs.append(Run { .first = index, .count = 1 });
    }
    if (kept != shorter.size())
        return std::nullopt;
    return runs;
}

template <typename Entry> bool FilteredRows::changeByRows(QList<Entry>& shown, QList<Entry>& entries)
{
    if (entries.size() <= shown.size()) {
        const std::optional<QList<Run>> removed = runsLeftOut(shown, entries);
        if (!removed)
            return false;
        // From the last run back, so the runs before keep their places.
        for (auto run = removed->crbegin(); run != removed->crend(); ++run) {
            beginRemoveRows(QModelIndex(), static_cast<int>(run->first), static_cast<int>(run->first + run->count - 1));
            shown.remove(run->first, run->count);
            shownCount_ = shown.size();
            endRemoveRows();
        }
        return true;
    }
    const std::optional<QList<Run>> inserted = runsLeftOut(entries, shown);
    if (!inserted)
        return false;
    // From the first run on: each run's place in the new list is its place once the runs before it are in.
    for (const Run& run : *inserted) {
        beginInsertRows(QModelIndex(), static_cast<int>(run.first), static_cast<int>(run.first + run.count - 1));
        shown.insert(run.first, run.count, Entry {});
        std::move(entries.begin() + run.first, entries.begin() + run.first + run.count, shown.begin() + run.first);
        shownCount_ = shown.size();
        endInsertRows();
    }
    return true;
}

} // namespace Orvo::ViewModels
