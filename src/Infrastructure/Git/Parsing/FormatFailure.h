#pragma once

#include "Domain/Errors/OrvoException.h"

#include <QString>

namespace Orvo::Infrastructure {

// Ends the reading of git's output with a FormatException carrying a fixed sentence.
[[noreturn]] inline void failFormat(const char* sentence)
{
    throw Domain::FormatException(QString::fromLatin1(sentence));
}

} // namespace Orvo::Infrastructure
