/*
 * Checks that reading authors stops at the newest 2000 commits, keeps one entry for each commit
 * and applies the repository's mailmap.
 */
#include "Infrastructure/Git/History/AuthorReader.h"

#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitIdentity;
using Orvo::Tests::TestRepository;

TEST(AuthorReaderTest, NewestTwoThousandCommitsOneEntryEach)
{
    TestRepository repository;
    // 2,050 commits by two alternating authors, written in one fast-import run (each commit on the
    // branch's tip).
    QByteArray stream;
    for (int at = 1; at <= 2050; ++at) {
        const QByteArray who = at % 2 ? "Odd <odd@example.com>" : "Even <even@example.com>";
        const QByteArray message = "c" + QByteArray::number(at);
        // The data command is followed by the message's length in bytes, and fast-import reads
        // exactly that many. The rising times keep the newest commit first under date order too.
        stream += "commit refs/heads/main\nauthor " + who + " " + QByteArray::number(1700000000 + at)
            + " +0000\ncommitter " + who + " " + QByteArray::number(1700000000 + at) + " +0000\ndata "
            + QByteArray::number(message.size()) + "\n" + message + "\n";
        stream += "\n";
    }
    repository.git({ "fast-import", "--quiet" }, stream);
    // The mailmap is only written to the working tree, not committed.
    repository.write(".mailmap", "Renamed Even <even@example.com> <even@example.com>\n");

    const QList<GitIdentity> authors
        = AuthorReader(PresetGitRunner(Orvo::Tests::processRunner(), LocalGitPreset::fsmonitorOff()))
              .readAuthors(repository.root(), CancellationToken::none());
    ASSERT_EQ(authors.size(), 2000);
    // Commit 2050 is the newest and even, so the renamed author comes first and the odd one
    // second.
    EXPECT_EQ(authors[0], (GitIdentity { .name = "Renamed Even", .email = "even@example.com" }));
    EXPECT_EQ(authors[1], (GitIdentity { .name = "Odd", .email = "odd@example.com" }));
    // Repeated authors are not merged.
    EXPECT_EQ(authors[2], authors[0]);
}
