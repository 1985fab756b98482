/*
 * Reads history pages and stashes through their ports, each wrapped around a command-line reader
 * on a real repository. Every test awaits one call and looks at how it settled: a value that
 * arrives on the calling thread, or the reader's exception.
 */
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/StashReaderPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QThread>

#include <gtest/gtest.h>

#include <exception>

using namespace Orvo::Domain;
using Orvo::Desktop::HistoryReaderPort;
using Orvo::Desktop::StashReaderPort;
using Orvo::Infrastructure::CliHistoryReader;
using Orvo::Infrastructure::CliStashReader;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::processRunner;
using Orvo::Tests::Settled;
using Orvo::Tests::TestRepository;

TEST(HistoryReaderPortTest, PageArrivesOnTheCallersThread)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    HistoryReaderPort port(std::make_shared<const CliHistoryReader>(processRunner()));

    const Settled<HistoryPage> settled
        = awaitOnThisThread(port.readPageAsync(repository.root(), repository.head(), HistoryQuery {}, {}));

    ASSERT_TRUE(settled.value.has_value());
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(settled.value->commits.size(), 1);
    EXPECT_EQ(settled.value->commits[0].subject, "first");
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

TEST(HistoryReaderPortTest, RefusedQueryArrivesAsItsException)
{
    const TestRepository repository;
    HistoryReaderPort port(std::make_shared<const CliHistoryReader>(processRunner()));

    // A page index of -1 is refused with an ArgumentException. The exception must come out of the
    // awaited task as a failure, with its type kept.
    const Settled<HistoryPage> settled
        = awaitOnThisThread(port.readPageAsync(repository.root(), std::nullopt, HistoryQuery { .pageIndex = -1 }, {}));

    // rethrow_exception needs a non-null pointer, so a call that did not fail has to stop the test
    // here.
    ASSERT_TRUE(settled.failure);
    EXPECT_THROW(std::rethrow_exception(settled.failure), ArgumentException);
}

TEST(StashReaderPortTest, StashesArriveOnTheCallersThread)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // Changes the committed file, since git stash push saves nothing when there are no local
    // changes to tracked files.
    repository.write("a.txt", "2\n");
    repository.git({ QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-q") });
    StashReaderPort port(std::make_shared<const CliStashReader>(processRunner()));

    const Settled<QList<StashEntry>> settled = awaitOnThisThread(port.readStashesAsync(repository.root(), {}));

    ASSERT_TRUE(settled.value.has_value());
    ASSERT_EQ(settled.value->size(), 1);
    // The branch is the one the stash was made on, read back from the stash entry.
    EXPECT_EQ(settled.value->first().branch, QStringLiteral("main"));
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}
