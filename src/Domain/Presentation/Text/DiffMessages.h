#pragma once

#include <QString>

namespace Orvo::Domain {

// The messages a diff pane shows around its reads.
struct DiffMessages {
    // No file selected.
    QString empty;
    // A diff is being read.
    QString loading;
    // The repository changed under the shown diff.
    QString changed;
    // A read was interrupted.
    QString cancelled;
    // A read failed.
    QString failed;

    // The diff pane of the working tree.
    static const DiffMessages& workingTree();
    // The diff pane of a commit in the history.
    static const DiffMessages& commit();

    bool operator==(const DiffMessages& other) const = default;
};

} // namespace Orvo::Domain
