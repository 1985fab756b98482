/*
 * Cuts one NUL-separated record of the branch listing into views over the caller's bytes and
 * decodes each part into the returned record. The text overload encodes to UTF-8 first and takes
 * the same path, so both overloads accept and reject the same lines.
 */
#include "Infrastructure/Git/Branches/BranchRefParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <array>

namespace Orvo::Infrastructure {

namespace {

constexpr qsizetype branchParts = 5;

[[noreturn]] void invalidRecord()
{
    throw Domain::FormatException(QStringLiteral("Invalid branch record."));
}

} // namespace

BranchRefRecord BranchRefParser::parse(const QString& line)
{
    // Text that came from git decodes back to itself.
    const QByteArray bytes = line.toUtf8();
    return parse(QByteArrayView(bytes));
}

BranchRefRecord BranchRefParser::parse(QByteArrayView line)
{
    while (!line.isEmpty() && line.back() == '\r')
        line.chop(1);
    std::array<QByteArrayView, branchParts> parts;
    qsizetype start = 0;
    for (qsizetype index = 0; index < branchParts - 1; ++index) {
        const qsizetype end = line.indexOf('\0', start);
        if (end < 0)
            invalidRecord();
        parts[index] = line.sliced(start, end - start);
        start = end + 1;
    }
    // The loop has used up four separators, so the rest of the line is the fifth part; a NUL still
    // in it would mean a sixth.
    parts[branchParts - 1] = line.sliced(start);
    if (parts[branchParts - 1].contains('\0'))
        invalidRecord();
    return BranchRefRecord { GitBytes::decodeLenient(parts[0]), GitBytes::decodeLenient(parts[1]),
        GitBytes::decodeLenient(parts[2]), GitBytes::decodeLenient(parts[3]), parts[4] == "*" };
}

} // namespace Orvo::Infrastructure
