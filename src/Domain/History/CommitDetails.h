#pragma once

#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/History/CommitSignature.h"
#include "Domain/History/HistoryCommit.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Domain {

// The details pane of one commit.
struct CommitDetails {
    // The most files one commit lists.
    static constexpr int maximumFiles = 10000;

    // The row data, without refs and path.
    HistoryCommit commit;
    // The whole raw message, not clipped.
    QString message;
    // Changed files against the first parent (or the empty tree), at most 10,000.
    QList<FileDiffMetadata> files;
    // Empty, or the notice that the file list stopped at its limit.
    QString fileNotice;
    CommitSignature signature = CommitSignature::none();
    // git shows no parents but the stored commit names one: the edge of a shallow clone.
    bool isShallowBoundary = false;

    const QStringList& parents() const noexcept { return commit.parents; }

    QString toString() const;

    bool operator==(const CommitDetails& other) const = default;
};

} // namespace Orvo::Domain
