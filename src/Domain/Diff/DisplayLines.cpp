#include "Domain/Diff/DisplayLines.h"

#include <utility>

namespace Orvo::Domain {

DisplayLines::DisplayLines(QList<PatchLine> lines)
    : m_source(std::move(lines))
    , m_size(m_source.size())
{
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
