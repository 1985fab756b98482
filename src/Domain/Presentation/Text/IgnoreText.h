#pragma once

#include <QString>

namespace Orvo::Domain::IgnoreText {

// "All " + pattern + " files" ("All *.log files").
QString all(const QString& pattern);

} // namespace Orvo::Domain::IgnoreText
