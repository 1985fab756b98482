/*
 * Classifies how a conflict was settled by comparing object ids, and offers a shared empty value
 * and a text form.
 */
#include "Domain/Status/MergeResolutions.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

const MergeResolutions& MergeResolutions::empty()
{
    static const MergeResolutions instance;
    return instance;
}

Resolution MergeResolutions::how(
    const std::optional<QString>& mine, const std::optional<QString>& theirs, const std::optional<QString>& result)
{
    if (result) {
        // Mine is tested first, which decides the case where both sides equal the result. The
        // result is present here, so an absent side cannot match.
        if (mine == result)
            return Resolution::Mine;
        if (theirs == result)
            return Resolution::Theirs;
        return Resolution::Edited;
    }
    // Resolved by deleting the file.
    if (!mine)
        return Resolution::Mine;
    if (!theirs)
        return Resolution::Theirs;
    // Both sides had the file, so deleting it follows neither.
    return Resolution::Edited;
}

QString MergeResolutions::toString() const
{
    return RecordText(QStringLiteral("MergeResolutions")).add("Resolved", resolved).add("Open", open).text();
}

} // namespace Orvo::Domain
