#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// The parents and tree of one commit, as git prints them.
struct CommitPair {
    // The parent ids separated by single spaces; empty for a root commit.
    QString parents;
    // The tree id.
    QString tree;

    bool operator==(const CommitPair& other) const = default;
};

} // namespace Orvo::Infrastructure
