#pragma once

#include <QByteArrayView>
#include <QString>

namespace Orvo::Infrastructure {

// A bounded decode of git's bytes for display.
class DisplayText {
public:
    DisplayText() = delete;

    // Decodes leniently at most 4 x count bytes; a text longer than count characters is cut to
    // its first count characters followed by "…". Throws ArgumentOutOfRangeException for a
    // negative count.
    static QString clip(QByteArrayView bytes, int count);
};

} // namespace Orvo::Infrastructure
