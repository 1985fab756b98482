/*
 * A blank name gets no error text yet is not valid, so isValid tests for blankness itself before
 * relying on error.
 */
#include "Domain/Naming/TagNames.h"

#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain::TagNames {

QString error(QStringView name)
{
    const QStringView trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    return RefNames::error(trimmed, u"tag");
}

bool isValid(QStringView name)
{
    return !name.trimmed().isEmpty() && error(name).isEmpty();
}

} // namespace Orvo::Domain::TagNames
