/*
 * Each with-method copies the whole record, replaces one field in the copy and returns it, so the
 * original stays unchanged and calls can be chained. No field is checked against another.
 */
#include "Infrastructure/Git/Parsing/StatusRecords.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

StatusRecords StatusRecords::withBranch(std::optional<QString> value) const
{
    StatusRecords copy = *this;
    copy.branch_ = std::move(value);
    return copy;
}

StatusRecords StatusRecords::withHead(std::optional<QString> value) const
{
    StatusRecords copy = *this;
    copy.head_ = std::move(value);
    return copy;
}

StatusRecords StatusRecords::withUpstream(std::optional<QString> value) const
{
    StatusRecords copy = *this;
    copy.upstream_ = std::move(value);
    return copy;
}

StatusRecords StatusRecords::withFiles(QList<Domain::FileStatus> value) const
{
    StatusRecords copy = *this;
    copy.files_ = std::move(value);
    return copy;
}

StatusRecords StatusRecords::withHasHeader(bool value) const
{
    StatusRecords copy = *this;
    copy.hasHeader_ = value;
    return copy;
}

StatusRecords::BranchHeader StatusRecords::header() const
{
    // Only the flag decides: a record with a branch set but hasHeader false still throws, while
    // one with the flag set may return three absent values.
    if (!hasHeader_)
        throw Domain::FormatException(QStringLiteral("Missing branch metadata."));
    return { branch_, head_, upstream_ };
}

} // namespace Orvo::Infrastructure
