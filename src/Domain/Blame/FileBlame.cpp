#include "Domain/Blame/FileBlame.h"

#include <algorithm>

namespace Orvo::Domain {

bool FileBlame::isBinary() const
{
    return std::any_of(lines.begin(), lines.end(), [](const BlameLine& line) { return line.text.contains(QChar(0)); });
}

} // namespace Orvo::Domain
