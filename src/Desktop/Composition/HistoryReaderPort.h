/*
 * Declares the adapter between the application's asynchronous history interface and a synchronous
 * command-line reader. Reads and the file save return tasks that carry a cancellation token, while
 * opening a page sequence hands back a shared object straight away. All calls go to the one reader
 * given at construction, so the port itself has no other state to keep in step.
 */
#pragma once

#include "Application/Ports/Git/IHistoryReader.h"
#include "Infrastructure/Git/History/CliHistoryReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking history reader to the application: each call runs on the thread pool and
// resumes the caller on its own thread with the result or the read's exception.
class HistoryReaderPort final : public Application::IHistoryReader {
public:
    explicit HistoryReaderPort(std::shared_ptr<const Infrastructure::CliHistoryReader> reader);

    // Arguments arrive by value because a task can still be pending after the caller's own
    // variables are gone. An absent head is a different input from an empty string.
    QCoro::Task<Domain::HistoryPage> readPageAsync(QString root, std::optional<QString> head,
        Domain::HistoryQuery query, Domain::CancellationToken token) override;
    // Not a task and takes no token: the caller gets the page sequence at once and cannot cancel
    // the opening itself.
    std::shared_ptr<Application::IHistoryPages> openPages(
        QString root, std::optional<QString> head, Domain::HistoryQuery query) override;
    QCoro::Task<Domain::CommitDetails> readCommitAsync(
        QString root, QString id, Domain::CancellationToken token) override;
    QCoro::Task<Domain::FileDiff> readDiffAsync(QString root, Domain::CommitDetails details,
        Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token) override;
    QCoro::Task<Domain::FileBlame> readBlameAsync(QString root, std::optional<QString> revision, QString path,
        Domain::BlameOptions options, Domain::CancellationToken token, Domain::BlameFirstLines first) override;
    QCoro::Task<Domain::SavedFileVersion> saveAsync(QString root, QString revision, Domain::GitPath path,
        QString destination, Domain::CancellationToken token) override;
    QCoro::Task<Domain::UnkeptWork> readUnkeptWorkAsync(
        QString root, QString revision, Domain::GitPath path, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::GitIdentity>> readAuthorsAsync(QString root, Domain::CancellationToken token) override;
    QCoro::Task<Domain::RepositoryDetails> readDetailsAsync(
        QString root, bool noCommitsYet, bool hasLfsFiles, Domain::CancellationToken token) override;

private:
    // Shared ownership keeps the reader alive at least as long as this port, and the const type
    // limits the port to the reader's const methods.
    std::shared_ptr<const Infrastructure::CliHistoryReader> reader_;
};

} // namespace Orvo::Desktop
