#pragma once

#include "Domain/Common/RecordText.h"

#include <QString>

namespace Orvo::ViewModels::Detail {

// A page record's member in its text form: the type of the object it names, or "null" for none.
inline QString pageMember(const void* object, const char* type)
{
    return object ? QString::fromLatin1(type) : QStringLiteral("null");
}

} // namespace Orvo::ViewModels::Detail
