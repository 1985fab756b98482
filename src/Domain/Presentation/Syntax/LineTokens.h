#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace Orvo::Domain {

// The spans of one line, read in place from the list that holds them, which must outlive the view.
class TokenSpan {
public:
    using const_iterator = const SyntaxToken*;
    using iterator = const_iterator;
    using value_type = SyntaxToken;

    TokenSpan() = default;
    TokenSpan(const SyntaxToken* first, qsizetype count)
        : m_first(first)
        , m_count(count)
    {
    }

    qsizetype size() const noexcept { return m_count; }
    bool isEmpty() const noexcept { return m_count == 0; }
    const SyntaxToken& at(qsizetype index) const { return m_first[index]; }
    const SyntaxToken& operator[](qsizetype index) const { return m_first[index]; }
    const SyntaxToken& first() const { return m_first[0]; }
    const SyntaxToken& last() const { return m_first[m_count - 1]; }
    const_iterator begin() const { return m_first; }
    const_iterator end() const { return m_first + m_count; }

    bool operator==(const TokenSpan& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    const SyntaxToken* m_first = nullptr;
    qsizetype m_count = 0;
};

// The spans of each display line on one side of a diff. Both sides are kept in one flat list with where
// each line's spans end, old side first; lines after the last one with spans have none.
class LineTokens {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TokenSpan;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TokenSpan;

        const_iterator() = default;
        const_iterator(const LineTokens* tokens, qsizetype index)
            : m_tokens(tokens)
            , m_index(index)
        {
        }

        TokenSpan operator*() const { return m_tokens->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const LineTokens* m_tokens = nullptr;
        qsizetype m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = TokenSpan;

    LineTokens() = default;

    // The old and the new side of `lines` lines. `ends` holds, for each line in turn, the number of spans up
    // to the end of its old side and then up to the end of its new side; it may stop early.
    static std::pair<LineTokens, LineTokens> sides(SyntaxTokens tokens, QList<int> ends, qsizetype lines);

    // The number of lines.
    qsizetype size() const noexcept { return m_lines; }
    bool isEmpty() const noexcept { return m_lines == 0; }
    TokenSpan at(qsizetype line) const
    {
        const qsizetype entry = 2 * line + m_side;
        if (entry >= m_ends.size())
            return {};
        const qsizetype start = entry == 0 ? 0 : m_ends.at(entry - 1);
        return TokenSpan(m_tokens.constData() + start, m_ends.at(entry) - start);
    }
    TokenSpan operator[](qsizetype line) const { return at(line); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_lines); }

    // The same spans on every line, however they are held.
    bool operator==(const LineTokens& other) const;

private:
    SyntaxTokens m_tokens;
    QList<int> m_ends;
    // 0 for the old side, 1 for the new.
    qsizetype m_side = 0;
    qsizetype m_lines = 0;
};

} // namespace Orvo::Domain
