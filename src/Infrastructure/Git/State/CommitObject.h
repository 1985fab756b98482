#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Orvo::Infrastructure {

// Rules over a raw commit object as "git cat-file commit" prints it.
class CommitObject {
public:
    CommitObject() = delete;

    // Whether the object names a parent: its second line (the one after the tree line) starts with
    // "parent ". False for a shorter or different second line and for fewer than two lines.
    static bool namesParent(QByteArrayView commitObject);

    // The message exactly as stored: every byte after the first empty line, which ends the headers. Nothing when
    // the object has no empty line.
    static std::optional<QByteArray> message(QByteArrayView commitObject);
};

} // namespace Orvo::Infrastructure
