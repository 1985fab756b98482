/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they live in the records' own
 * namespace; each writes the text of the record's toString().
 */
#pragma once

// Readable diff records in test failure messages.

#include "Domain/Diff/FileDiff.h"

#include <ostream>

namespace Orvo::Domain {

inline void PrintTo(const PatchLine& line, std::ostream* out)
{
    *out << line.toString().toStdString();
}

inline void PrintTo(const FileDiffMetadata& entry, std::ostream* out)
{
    *out << entry.toString().toStdString();
}

inline void PrintTo(const FileDiff& diff, std::ostream* out)
{
    *out << diff.toString().toStdString();
}

} // namespace Orvo::Domain
