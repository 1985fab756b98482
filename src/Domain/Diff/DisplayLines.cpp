#include "Domain/Diff/DisplayLines.h"

#include <utility>

namespace Orvo::Domain {

DisplayLines::DisplayLines(QList<PatchLine> lines)
    : m_source(std::move(lines))
    , m_size(m_source.size())
{
}

DisplayLines::const_iterator::const_iterator(const DisplayLines* lines, qsizetype index)
    : m_lines(lines)
    , m_index(index)
{
    const QList<Run>& runs = m_lines->m_runs;
    if (index >= m_lines->m_size) {
        m_stretchEnd = index + 1;
        m_run = runs.size();
        return;
    }
    if (runs.isEmpty()) {
        m_line = m_lines->m_source.constData() + index;
        m_stretchEnd = m_lines->m_size;
        return;
    }
    const auto after = std::upper_bound(
        runs.cbegin(), runs.cend(), index, [](qsizetype row, const Run& run) { return row < run.first; });
    enterRun(after - runs.cbegin() - 1);
    const Run& run = runs.at(m_run);
    m_index = index;
    if (run.from >= 0)
        m_line += index - run.first;
}

void DisplayLines::const_iterator::enterRun(qsizetype run)
{
    const QList<Run>& runs = m_lines->m_runs;
    m_run = run;
    if (run >= runs.size()) {
        m_line = nullptr;
        m_stretchEnd = m_index + 1;
        return;
    }
    const Run& entered = runs.at(run);
    m_index = entered.first;
    m_line = entered.from < 0 ? &m_lines->m_separator : m_lines->m_source.constData() + entered.from;
    m_stretchEnd = run + 1 < runs.size() ? runs.at(run + 1).first : m_lines->m_size;
}

DisplayLines DisplayLines::over(QList<PatchLine> source)
{
    DisplayLines lines;
    lines.m_source = std::move(source);
    return lines;
}

qsizetype DisplayLines::lastFrom() const
{
    if (m_size == 0)
        return -1;
    if (m_runs.isEmpty())
        return m_size - 1;
    const Run& run = m_runs.last();
    return run.from < 0 ? -1 : run.from + (m_size - 1 - run.first);
}

void DisplayLines::appendRun(qsizetype from, qsizetype count)
{
    if (count <= 0)
        return;
    // Lines that follow on from the last row extend its run.
    const qsizetype last = lastFrom();
    const bool follows = m_size == 0 ? from == 0 : last >= 0 && last + 1 == from;
    if (!follows) {
        if (m_runs.isEmpty() && m_size > 0)
            m_runs.append(Run { .first = 0, .from = 0 });
        m_runs.append(Run { .first = static_cast<int>(m_size), .from = static_cast<int>(from) });
    }
    m_size += count;
}

void DisplayLines::appendSeparator(const PatchLine& separator)
{
    m_separator = separator;
    if (m_runs.isEmpty() || m_runs.last().from >= 0) {
        if (m_runs.isEmpty() && m_size > 0)
            m_runs.append(Run { .first = 0, .from = 0 });
        m_runs.append(Run { .first = static_cast<int>(m_size), .from = -1 });
    }
    ++m_size;
}

void DisplayLines::squeeze()
{
    if (m_size == 0) {
        *this = DisplayLines();
        return;
    }
    m_runs.squeeze();
}

QList<PatchLine> DisplayLines::toList() const
{
    if (m_runs.isEmpty() && m_size == m_source.size())
        return m_source;
    QList<PatchLine> lines;
    lines.reserve(m_size);
    for (const PatchLine& line : *this)
        lines.append(line);
    return lines;
}

bool DisplayLines::operator==(const DisplayLines& other) const
{
    if (m_size != other.m_size)
        return false;
    if (m_source.constData() == other.m_source.constData() && m_runs == other.m_runs
        && (m_runs.isEmpty() || m_separator == other.m_separator))
        return true;
    for (qsizetype index = 0; index < m_size; ++index) {
        if (at(index) != other.at(index))
            return false;
    }
    return true;
}

} // namespace Orvo::Domain
