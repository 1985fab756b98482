#pragma once

#include "Domain/Catalog/CloneRequest.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

struct CloneTargetResolution;

// Where a clone goes, checked before anything touches the disk: the trimmed address, the full path of a new or
// empty folder, and the folder that will hold it.
struct CloneTarget {
    QString address;
    QString folder;
    QString parent;

    bool operator==(const CloneTarget& other) const = default;

    static CloneTargetResolution resolve(const Domain::CloneRequest& request);

    // A valid remote address, or the full path (no control characters) of an existing folder: a local repository.
    static bool isSource(const QString& text);
};

// The target, or the sentence that refuses the request; exactly one is set.
struct CloneTargetResolution {
    std::optional<CloneTarget> target;
    std::optional<QString> refusal;
};

// The sentence for a failed "git clone", from its redacted output.
namespace CloneFailureText {
QString explain(const QString& text);
} // namespace CloneFailureText

} // namespace Orvo::Infrastructure
