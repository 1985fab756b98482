#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// A request for one or more history pages of 100 commits.
struct HistoryQuery {
    static constexpr int pageSize = 100;
    static constexpr int maximumTextLength = 1024;
    // PageIndex + Pages may not exceed this (so the commit count stays within 32 bits).
    static constexpr int maximumPageEnd = 21474836;

    // Search text; empty for none.
    QString text;
    // First page to read, 0-based.
    int pageIndex = 0;
    // All local branches, remote-tracking branches and tags instead of the current branch.
    bool allBranches = false;
    // The upstream tip listed together with the current branch.
    std::optional<QString> upstream;
    // File history of this path.
    std::optional<QString> path;
    // Number of pages to read at once.
    int pages = 1;

    // At most 1,024 UTF-16 code units and no NUL character.
    static bool isValidText(QStringView text);
    bool isValidText() const { return isValidText(text); }
    // A text as above, PageIndex >= 0, Pages >= 1 and PageIndex + Pages <= 21,474,836.
    bool isValid() const;

    QString toString() const;

    bool operator==(const HistoryQuery& other) const = default;
};

} // namespace Orvo::Domain
