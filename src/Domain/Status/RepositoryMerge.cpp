#include "Domain/Status/RepositoryMerge.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

RepositoryMerge RepositoryMerge::withIncomingHead(std::optional<QString> value) const
{
    RepositoryMerge copy = *this;
    copy.incomingHead_ = std::move(value);
    return copy;
}

RepositoryMerge RepositoryMerge::withOriginalHead(std::optional<QString> value) const
{
    RepositoryMerge copy = *this;
    copy.originalHead_ = std::move(value);
    return copy;
}

RepositoryMerge RepositoryMerge::withMessage(std::optional<QString> value) const
{
    RepositoryMerge copy = *this;
    copy.message_ = std::move(value);
    return copy;
}

RepositoryMerge RepositoryMerge::withFingerprint(std::optional<QString> value) const
{
    RepositoryMerge copy = *this;
    copy.fingerprint_ = std::move(value);
    return copy;
}

RepositoryMerge RepositoryMerge::withLimitation(std::optional<QString> value) const
{
    RepositoryMerge copy = *this;
    copy.limitation_ = std::move(value);
    return copy;
}

QString RepositoryMerge::toString() const
{
    return RecordText(QStringLiteral("RepositoryMerge"))
        .add("IncomingHead", incomingHead_)
        .add("OriginalHead", originalHead_)
        .add("Message", message_)
        .add("Fingerprint", fingerprint_)
        .add("Limitation", limitation_)
        .text();
}

} // namespace Orvo::Domain
