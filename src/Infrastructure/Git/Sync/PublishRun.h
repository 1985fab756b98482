#pragma once

#include "Domain/Publish/PublishOperation.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The state of one publish, made at its start and dropped at its end: what was asked, and what has been changed so
// far. The changes only ever go from none to done, in order: created on the provider, remote added, upstream
// recorded. Every sentence that can come after a change starts with what was changed.
struct PublishRun {
    // The record's names and address trimmed; the remote branch is the record's branch when it names none.
    static PublishRun of(const Domain::PublishOperation& publish, const Domain::WriteRequestBase& common);

    const Domain::PublishOperation& publish;
    const Domain::WriteRequestBase& common;
    QString root;
    QString remoteName;
    QString remoteBranch;
    // Replaced by the clone address of a repository created on the provider.
    std::optional<QString> remoteUrl;
    // The full name of the repository created on the provider, once created.
    std::optional<QString> createdName;
    bool remoteWasAdded = false;
    bool upstreamRecorded = false;

    QString branch() const { return publish.branch.value_or(QString()); }
    // remoteName/remoteBranch.
    QString upstream() const;
    QString mergeRef() const;
    // The hosting account to tie to the remote; none for the "external" choice, and none for an existing remote
    // unless the record names a repository.
    std::optional<QString> accountId() const;
    // What publishing has changed so far, in one or two sentences; empty while nothing changed.
    QString changed() const;
    // changed() and a space, or empty.
    QString prefix() const;
    // The sentence for a cancellation.
    QString canceled() const;

    void report(const QString& text) const;
    Domain::GitWriteResult rejected(const QString& message, const QString& details = {}) const;
};

} // namespace Orvo::Infrastructure
