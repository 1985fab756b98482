#pragma once

#include "Domain/Diff/PatchLine.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace Orvo::Domain {

// The display lines of a diff without a copy of them: runs of the diff's own line list, which it shares,
// and separator rows between the runs. A plain list of lines is shown whole, as it is.
class DisplayLines {
public:
    // Walks the lines in order, a step at a time without looking the row up again; it reads through the
    // lines it came from, which must outlive it.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PatchLine;
        using difference_type = std::ptrdiff_t;
        using pointer = const PatchLine*;
        using reference = const PatchLine&;

        const_iterator() = default;
        const_iterator(const DisplayLines* lines, qsizetype index);

        reference operator*() const { return *m_line; }
        pointer operator->() const { return m_line; }
        const_iterator& operator++()
        {
            if (++m_index < m_stretchEnd) {
                if (m_line != &m_lines->m_separator)
                    ++m_line;
            } else {
                enterRun(m_run + 1);
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        // Moves to the first row of a run, or past the end when there is none.
        void enterRun(qsizetype run);

        const DisplayLines* m_lines = nullptr;
        qsizetype m_index = 0;
        const PatchLine* m_line = nullptr;
        qsizetype m_run = 0;
        // The row after the last of the current run.
        qsizetype m_stretchEnd = 0;
    };
    using iterator = const_iterator;
    using value_type = PatchLine;
    using size_type = qsizetype;

    DisplayLines() = default;
    // Every line of the list, in order; the list is shared, not copied.
    DisplayLines(QList<PatchLine> lines); // NOLINT(google-explicit-constructor): a list is its own display

    // No lines yet, drawn from the source as runs and separators are appended.
    static DisplayLines over(QList<PatchLine> source);
    // Appends the source's lines from `from` on, `count` of them.
    void appendRun(qsizetype from, qsizetype count);
    // Appends a separator row; every separator of the lines is the same row.
    void appendSeparator(const PatchLine& separator);
    // Lets go of spare room and, when there are no lines, of the source.
    void squeeze();

    qsizetype size() const noexcept { return m_size; }
    bool isEmpty() const noexcept { return m_size == 0; }
    const PatchLine& at(qsizetype index) const
    {
        if (m_runs.isEmpty())
            return m_source.at(index);
        const auto after = std::upper_bound(
            m_runs.cbegin(), m_runs.cend(), index, [](qsizetype row, const Run& run) { return row < run.first; });
        const Run& run = *(after - 1);
        return run.from < 0 ? m_separator : m_source.at(run.from + (index - run.first));
    }
    const PatchLine& operator[](qsizetype index) const { return at(index); }
    const PatchLine& first() const { return at(0); }
    const PatchLine& last() const { return at(m_size - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

    // The lines as a list of their own; free when they are a whole list.
    QList<PatchLine> toList() const;
    operator QList<PatchLine>() const { return toList(); } // NOLINT(google-explicit-constructor)

    // The same lines in the same order, however they are held.
    bool operator==(const DisplayLines& other) const;

private:
    // The rows from `first` up to the next run's first row: the source's lines from `from` on, or
    // separators when `from` is -1.
    struct Run {
        int first = 0;
        int from = 0;

        bool operator==(const Run& other) const = default;
    };

    // The source line shown on the last row, or -1 when it is a separator or there are no rows.
    qsizetype lastFrom() const;

    // Without runs the rows are the source's first lines.
    QList<PatchLine> m_source;
    QList<Run> m_runs;
    PatchLine m_separator;
    qsizetype m_size = 0;
};

} // namespace Orvo::Domain
