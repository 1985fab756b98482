#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

namespace Orvo::Application {

// The pages of one history query, read one after another from one git run that is kept between reads, so that a
// further page costs the same however deep it lies. The first read gives the query's pages, each later read the
// next page; the failures are IHistoryReader::readPageAsync's, except that HEAD is checked after the first read only
// (the later pages continue the listing of the head that was checked). After a failure or a cancellation, and after
// end(), every read fails with cancellation: a new listing opens new pages.
class IHistoryPages {
public:
    // Ends the kept git.
    virtual ~IHistoryPages() = default;

    virtual QCoro::Task<Domain::HistoryPage> readNextAsync(Domain::CancellationToken token) = 0;

    // Ends the kept git at once, also while a read waits on it.
    virtual void end() = 0;
};

} // namespace Orvo::Application
