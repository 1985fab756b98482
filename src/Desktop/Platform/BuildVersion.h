#pragma once

#include <QString>

namespace Orvo::Desktop::BuildVersion {

// The program's version as stamped at build time: the version number, then "+" and the source revision when the
// build knew it ("0.1.0+1a2b3c4d5e6f"). Crash logs carry it whole; the about page shows the part before the "+".
const QString& value();

} // namespace Orvo::Desktop::BuildVersion
