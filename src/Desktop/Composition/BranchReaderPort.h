/*
 * Declares the adapter that lets application code await branch reads which themselves block. It
 * implements IBranchReader over a shared, read-only reader and adds no state of its own. Arguments
 * are taken by value so that a task can own them after the caller's variables are gone.
 */
#pragma once

#include "Application/Ports/Git/IBranchReader.h"
#include "Infrastructure/Git/Branches/CliBranchReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking branch reader to the application: each call runs on the thread pool and resumes the
// caller on its own thread with the answer or the read's exception.
class BranchReaderPort final : public Application::IBranchReader {
public:
    // The reader must not be null, as the calls dereference it without a check.
    explicit BranchReaderPort(std::shared_ptr<const Infrastructure::CliBranchReader> reader);

    QCoro::Task<Domain::MergePreview> previewMergeAsync(
        QString root, QString into, QString from, Domain::CancellationToken token) override;
    QCoro::Task<Domain::RebasePreview> previewRebaseAsync(
        QString root, QString target, Domain::CancellationToken token) override;
    QCoro::Task<Domain::BranchSet> readBranchesAsync(QString root, Domain::CancellationToken token) override;
    // Differs from the overload above only by the refspecs, which are handed on to the reader.
    QCoro::Task<Domain::BranchSet> readBranchesAsync(
        QString root, QStringList fetchRefspecs, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::TagInfo>> readTagsAsync(QString root, Domain::CancellationToken token) override;
    QCoro::Task<bool> containsAsync(QString root, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<int>> distanceAsync(
        QString root, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::GitPath>> readNotInIndexAsync(
        QString root, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::GitPath>> readIgnoredInTheWayAsync(
        QString root, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::RewriteRange>> readRewriteAsync(
        QString root, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QString>> remoteUrlAsync(
        QString root, QString remote, Domain::CancellationToken token) override;

private:
    // Shared with the running tasks, so a read may outlive the port. Calls may overlap on several
    // threads, and through the pointer to const they can use only the reader's const methods.
    std::shared_ptr<const Infrastructure::CliBranchReader> reader_;
};

} // namespace Orvo::Desktop
