#pragma once

#include "Domain/Paths/GitPath.h"

#include <QObject>
#include <QString>

namespace Orvo::Domain {

// One way to ignore an untracked file: the line to add to ".gitignore" and the menu text.
struct IgnoreChoice {
    Q_GADGET
    // The menu text, for the row menus that offer the choice.
    Q_PROPERTY(QString label MEMBER label)

public:
    GitPath path;
    QString pattern;
    QString label;

    QString toString() const;
    bool operator==(const IgnoreChoice& other) const = default;
};

} // namespace Orvo::Domain
