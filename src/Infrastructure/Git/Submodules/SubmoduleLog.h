#pragma once

#include "Domain/Diff/FileDiff.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// Turns git's submodule summary of a diff into the text a diff pane shows for a submodule.
class SubmoduleLog {
public:
    SubmoduleLog() = delete;

    // The diff of a submodule: the given metadata, no lines, kind Unavailable and message() as its text.
    static Domain::FileDiff of(const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView output);

    // The summary decoded leniently and trimmed at both ends; when git printed nothing, the fixed
    // sentence that the submodule's recorded commit did not change.
    static QString message(QByteArrayView output);

    // "Submodule · its recorded commit is unchanged; its own changes show when you open it."
    static const QString& unchanged();
};

} // namespace Orvo::Infrastructure
