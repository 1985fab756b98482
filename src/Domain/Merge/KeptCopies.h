#pragma once

#include <QString>

namespace Orvo::Domain::KeptCopies {

// The folder of Orvo's own inside a repository's git directory that holds the copies of the user's versions of files
// that a write replaced, where no commit can take them: "<git directory>/orvo/kept". A copy lies there under the
// file's path in the working tree.
QString folderIn(const QString& gitDirectory);

} // namespace Orvo::Domain::KeptCopies
