#pragma once

#include "Infrastructure/Git/Parsing/GitConfigEntry.h"

#include <QByteArray>
#include <QList>

namespace Orvo::Infrastructure {

// Reads the output of a configuration listing made with "--null".
class GitConfigParser {
public:
    GitConfigParser() = delete;

    // Each NUL-terminated record is a key, a line feed and the value (further line feeds belong to
    // the value), or a key alone when it has no value. Invalid UTF-8 becomes U+FFFD. Throws
    // FormatException "Missing NUL terminator." when the output does not end with NUL.
    static QList<GitConfigEntry> parse(const QByteArray& output);
};

} // namespace Orvo::Infrastructure
