#pragma once

#include "Domain/Paths/GitPath.h"

#include <QStringList>
#include <QStringView>

namespace Orvo::Domain::FileNames {

// Extensions (with the dot, lower case) of files that run a program when opened with their associated program.
const QStringList& runningExtensions();

// The extension of the path's last segment (from its last ".", with the dot) is one of those, ignoring case.
bool runs(const GitPath& path);
bool runs(QStringView displayPath);

} // namespace Orvo::Domain::FileNames
