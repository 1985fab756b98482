#pragma once

#include "Domain/Blame/BlameLine.h"

#include <QList>

namespace Orvo::Domain {

// The blame of one file: one line per line of the file, in file order.
struct FileBlame {
    QList<BlameLine> lines;

    // Some line holds a NUL character.
    bool isBinary() const;

    QString toString() const;

    bool operator==(const FileBlame& other) const = default;
};

} // namespace Orvo::Domain
