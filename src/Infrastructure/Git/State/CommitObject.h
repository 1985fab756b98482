#pragma once

#include <QByteArrayView>

namespace Orvo::Infrastructure {

// Rules over a raw commit object as "git cat-file commit" prints it.
class CommitObject {
public:
    CommitObject() = delete;

    // Whether the object names a parent: its second line (the one after the tree line) starts with
    // "parent ". False for a shorter or different second line and for fewer than two lines.
    static bool namesParent(QByteArrayView commitObject);
};

} // namespace Orvo::Infrastructure
