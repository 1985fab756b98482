#pragma once

#include "Domain/Diff/PatchLine.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Infrastructure {

// The numbering state of the hunk being read from a unified patch: the numbers the next old-side and
// new-side lines get. Outside a hunk both are absent. One per parse.
class PatchHunk {
public:
    std::optional<int> oldLine() const noexcept { return oldLine_; }
    std::optional<int> newLine() const noexcept { return newLine_; }
    bool isInHunk() const noexcept { return oldLine_.has_value(); }

    // Reads one patch line (clipped, without its terminator): a "diff --git " line starts a new file
    // section, a valid "@@ " line starts a hunk and a malformed one ends it; inside a hunk an empty line
    // is the context line " " and lines starting with ' ', '+' or '-' are content. Everything else is a
    // header line.
    Domain::PatchLine readLine(const QString& line, bool carriageReturn);
    // A context, addition or deletion line, numbered on the sides it belongs to.
    Domain::PatchLine readContent(const QString& line, bool carriageReturn);

    // The start line of one range of a hunk header ("-12,7" gives 12, "+1" gives 1); absent for an empty
    // or unreadable field.
    static std::optional<int> number(QStringView field);

private:
    std::optional<int> oldLine_;
    std::optional<int> newLine_;
};

} // namespace Orvo::Infrastructure
