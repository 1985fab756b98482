/*
 * Words the notice for a file saved as a pointer, and the record's labelled text.
 */
#include "Domain/History/SavedFileVersion.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/LfsText.h"

namespace Orvo::Domain {

QString SavedFileVersion::message() const
{
    // The size may be absent even here and is passed on as it is.
    return notDownloaded ? LfsText::file(std::nullopt, lfsSize, false) : QString();
}

QString SavedFileVersion::toString() const
{
    return RecordText(QStringLiteral("SavedFileVersion"))
        .add("NotDownloaded", notDownloaded)
        .add("LfsSize", lfsSize ? std::optional<QString>(QString::number(*lfsSize)) : std::nullopt)
        .text();
}

} // namespace Orvo::Domain
