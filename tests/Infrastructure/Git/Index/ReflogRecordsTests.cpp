/*
 * Tests the search for a commit in the output of git reflog by the marker at the start of its
 * reflog subject. The first two tests feed hand-written bytes to findMarked, four NUL-ended
 * records to an entry: commit, parents, tree and subject. The last one makes real commits, one of
 * them under a marked reflog action, and passes git's own output through the same search, which
 * shows that the hand-written form matches what git prints.
 */
#include "Infrastructure/Git/Index/ReflogRecords.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Qt::StringLiterals;
using Orvo::Tests::TestRepository;

namespace {

// The colon belongs to the prefix: without it, "orvo-commit-12: x" would match as well.
const QString prefix = QStringLiteral("orvo-commit-1:");

TEST(ReflogRecordsTest, FindsTheNewestMarkedEntryThatIsNotExcluded)
{
    // The _ba literal keeps the NUL bytes inside the text. The records after them begin with
    // letters, because a digit right after \0 would be read as part of the octal escape.
    const QByteArray marked = "c1\0p1 p2\0t1\0orvo-commit-1: first\0"_ba;
    const QByteArray other = "c0\0p0\0t0\0commit: other\0"_ba;
    const ReflogEntry found {
        .id = u"c1"_s, .parents = u"p1 p2"_s, .tree = u"t1"_s, .subject = u"orvo-commit-1: first"_s
    };
    const struct {
        const char* name;
        QByteArray output;
        QString excluded;
        std::optional<ReflogEntry> expected;
    } cases[] = {
        { "marked", other + marked, QString(), found },
        { "nothing", QByteArray(), QString(), std::nullopt },
        { "unmarked only", other, QString(), std::nullopt },
        { "marker without colon", "c1\0p\0t\0orvo-commit-1 x\0"_ba, QString(), std::nullopt },
        { "other write's marker", "c1\0p\0t\0orvo-commit-12: x\0"_ba, QString(), std::nullopt },
        { "marker later in the subject", "c1\0p\0t\0commit: orvo-commit-1: x\0"_ba, QString(), std::nullopt },
        { "excluded commit", marked, u"c1"_s, std::nullopt },
        { "the older of two when the newer is excluded", marked + "c2\0\0t2\0orvo-commit-1: y\0"_ba, u"c1"_s,
            ReflogEntry { .id = u"c2"_s, .tree = u"t2"_s, .subject = u"orvo-commit-1: y"_s } },
        { "entry of three records", "c1\0p\0orvo-commit-1: x\0"_ba, QString(), std::nullopt },
        { "found before an unterminated tail", marked + "c2\0p"_ba, QString(), found },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReflogRecords::findMarked(c.output, prefix, c.excluded), c.expected) << c.name;
}

TEST(ReflogRecordsTest, AnUnterminatedTailBeforeAnyMarkedEntryFails)
{
    EXPECT_THROW(ReflogRecords::findMarked("c0\0p0\0t0\0commit: x\0c1\0p1"_ba, prefix, QString()),
        Orvo::Domain::FormatException);
}

TEST(ReflogRecordsTest, ReadsGitsOwnReflog)
{
    const TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    QString marked;
    {
        // The action replaces git's usual "commit" in the reflog subject. The inner block ends it
        // before the "after" commit, which must stay unmarked.
        Orvo::Tests::ScopedEnvironment environment;
        environment.set("GIT_REFLOG_ACTION", "orvo-commit-1");
        marked = repository.commitFile(QStringLiteral("a.txt"), "b\n", QStringLiteral("marked\n\nbody"));
    }
    repository.commitFile(QStringLiteral("a.txt"), "c\n", QStringLiteral("after"));
    // %x00 separates the fields and -z ends each entry with a NUL too, which gives four NUL-ended
    // records per entry.
    const QByteArray output = repository
                                  .git({ "reflog", "show", "-n", "16", "--no-show-signature",
                                      "--format=%H%x00%P%x00%T%x00%gs", "-z", "HEAD" })
                                  .standardOutput;
    const QString tree = repository.git({ "rev-parse", marked + "^{tree}" }).text();

    EXPECT_EQ(ReflogRecords::findMarked(output, prefix, QString()),
        (ReflogEntry { .id = marked, .parents = first, .tree = tree, .subject = u"orvo-commit-1: marked"_s }));
    // With the one marked commit excluded, the two unmarked ones must not be taken in its place.
    EXPECT_EQ(ReflogRecords::findMarked(output, prefix, marked), std::nullopt);
}

} // namespace
