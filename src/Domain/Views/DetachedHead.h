#pragma once

#include <QString>

namespace Orvo::Domain {

// The detached-HEAD card, warning and keep-commits title.
struct DetachedHead {

    // The commit HEAD is detached at; the empty text without one.
    QString id;
    // Commits made while detached that no branch holds.
    int commits = 0;

    QString shortId() const;
    // "1 commit is", "3 commits are".
    QString countText() const;
    QString cardText() const;
    // "Keep 3 commits?"
    QString keepTitle() const;
    QString warning() const;

    bool operator==(const DetachedHead& other) const = default;
};

} // namespace Orvo::Domain
