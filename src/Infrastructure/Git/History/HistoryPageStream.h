#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

class GitProcess;
class GitOutputStream;
class GitRecordStream;
class HistoryRecordFilter;

// The pages of one history query read one after another from a single run of git's log, kept between reads: a
// further page continues where the last one ended instead of walking the history again up to it. git runs without
// a commit limit and waits on its full output pipe while no page is wanted. The first read gives the query's pages
// (from its page index), each later read the next page. The arguments, records, filter and head check are the page
// reader's, so every page is exactly what HistoryPageReader would read for it; HEAD is checked after the first read
// only, as git lists the head it was given by id and later pages continue that checked listing.
// Reads come one at a time (any thread); end() may be called from any thread at any time.
class HistoryPageStream {
public:
    HistoryPageStream(PresetGitRunner runner, QString root, std::optional<QString> head, Domain::HistoryQuery query);
    HistoryPageStream(const HistoryPageStream&) = delete;
    HistoryPageStream& operator=(const HistoryPageStream&) = delete;
    // Ends git and waits for its process group to be gone.
    ~HistoryPageStream();

    // The next pages, under the page reader's time limit, with its failures. The first read starts git. After any
    // failure or cancellation git is ended and every later read fails with OperationCanceledException; so does a
    // read after end(). At the end of the history a read gives an empty last page.
    Domain::HistoryPage next(const Domain::CancellationToken& token);

    // Ends git at once, also while a read waits on it.
    void end();

    // Whether git was started and has not yet been ended or seen to exit.
    bool isRunning() const;
    // git's process id while it runs, else 0.
    qint64 processId() const;

private:
    Domain::HistoryPage read(const Domain::CancellationToken& token);
    void finish();

    PresetGitRunner runner_;
    QString root_;
    std::optional<QString> head_;
    Domain::HistoryQuery query_;
    Domain::CancellationSource life_;

    // Taken by the one read that runs at a time.
    std::mutex reading_;
    std::unique_ptr<GitProcess> process_;
    std::unique_ptr<GitOutputStream> output_;
    std::unique_ptr<GitRecordStream> records_;
    std::unique_ptr<HistoryRecordFilter> filter_;
    // The first commit of the next page: seen while the last page was read, to tell that more exist.
    std::optional<Domain::HistoryCommit> pending_;
    // The last page number read, -1 before the first read.
    int number_ = -1;
    bool done_ = false;
    bool broken_ = false;
    mutable std::mutex state_;
    qint64 pid_ = 0;
};

} // namespace Orvo::Infrastructure
