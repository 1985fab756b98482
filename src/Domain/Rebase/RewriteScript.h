#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain {

// A rewrite prepared for git's interactive rebase: the todo text and the message files' contents.
struct RewriteScript {
    QString todo;
    // File k (counted from 1) holds entry k.
    QStringList messages;

    bool operator==(const RewriteScript& other) const = default;
};

} // namespace Orvo::Domain
