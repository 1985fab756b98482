#pragma once

#include "Domain/Blame/BlameLine.h"

#include <QList>

#include <functional>

namespace Orvo::Domain {

// The blame of one file: one line per line of the file, in file order.
struct FileBlame {
    QList<BlameLine> lines;

    // Some line holds a NUL character.
    bool isBinary() const;

    QString toString() const;

    bool operator==(const FileBlame& other) const = default;
};

// Takes the first lines of a long blame while the rest is still read, on the thread that reads it; an empty function
// takes none.
using BlameFirstLines = std::function<void(const FileBlame& first)>;

} // namespace Orvo::Domain
