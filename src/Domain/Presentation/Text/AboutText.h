#pragma once

#include <QString>

namespace Orvo::Domain::AboutText {

// "Version 1.4.0" from "1.4.0+3f2a9c1": the informational version without its build metadata.
QString version(const QString& informationalVersion);

} // namespace Orvo::Domain::AboutText
