// Tag creations and deletions whose git is killed with SIGKILL at random moments (the cancellation ends git's whole
// process group, the signing program included): after every one the repository reads back whole, no lock file is
// left, every other tag is as it was, the tag is either absent or exactly the one asked for, and the result says
// what resolving the tag again proves.

#include "TagRepositories.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/KillMoments.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <random>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

constexpr int keptTags = 500;

// One commit, "second" on top, and the user's tags: keptTags lightweight ones in packed-refs and one annotated
// loose one, none of which a write may touch.
TestRepository manyTags()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("base"));
    const QString base = repository.head();
    repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("second"));
    QByteArray updates;
    for (int tag = 0; tag < keptTags; ++tag)
        updates += "create refs/tags/kept/t" + QByteArray::number(tag) + ' ' + base.toUtf8() + '\n';
    repository.git({ "update-ref", "--stdin" }, updates);
    repository.git({ "pack-refs", "--all" });
    repository.git({ "tag", "-m", "Mine", "mine", base });
    return repository;
}

enum class Written { Annotated, Signed, Deleted };

struct TagFaultCase {
    std::string name;
    Written kind;
    unsigned seed;
};

void PrintTo(const TagFaultCase& test, std::ostream* out)
{
    *out << test.name;
}

// A message long enough that git takes a few milliseconds to store it.
QString longMessage()
{
    QString message = QStringLiteral("Release\r\n\r\n");
    for (int line = 0; line < 10000; ++line)
        message += QStringLiteral("Change %1 of the release notes.\r\n").arg(line);
    return message;
}

class TagFault : public testing::TestWithParam<TagFaultCase> { };

TEST_P(TagFault, GitKilledAtRandomMomentsLeavesTheTagsWholeAndTheResultProved)
{
    const TagFaultCase& test = GetParam();
    std::mt19937 random(test.seed);
    const int runs = 12;
    qint64 duration = 1;
    std::map<std::string, int> found;
    const TestRepository repository = manyTags();
    const QString commit = repository.head();
    const QString message = longMessage();
    const QByteArray stored = message.toUtf8().replace("\r\n", "\n");
    StandInPrograms programs;
    if (test.kind == Written::Signed) {
        // The signing program takes a moment, as a real one does.
        programs.script(QStringLiteral("gpg"), signingStandIn("sleep 0.02\n"));
        signTagsWith(repository, programs.path(QStringLiteral("gpg")));
    }
    const bool deleting = test.kind == Written::Deleted;
    const QString name = QStringLiteral("v1");
    // The writer is called as the router calls it, on the write state read once: the kills then fall within the
    // writer's own time, most of which is git's.
    const RepositorySnapshot state = fullRead(repository);
    const TagWriter writer = tagWriter();
    const TagRequest create { .tag = { .name = name,
                                  .commit = commit,
                                  .message = test.kind == Written::Signed ? QStringLiteral("Signed") : message } };
    const TagDeleteRequest remove { .name = name };

    // The first two runs are not stopped: they measure how long the write takes, the longer one counting.
    for (int run = 0; run < runs + 2; ++run) {
        const bool measuring = run < 2;
        // Back to the user's tags; a deletion starts from v1 packed among them.
        repository.tryGit({ "update-ref", "-d", "refs/tags/" + name });
        if (deleting) {
            repository.git({ "tag", "-m", "Delete me", name, commit });
            repository.git({ "pack-refs", "--all" });
        }
        const QString tagsBefore = allTags(repository);
        const auto delay = std::chrono::milliseconds(measuring ? 0 : momentInSlice(random, run - 2, runs, duration));
        SCOPED_TRACE(testing::Message() << "seed " << test.seed << ", run " << run << ", killed after " << delay.count()
                                        << " ms of " << duration);
        CancellationSource source;
        if (!measuring)
            source.cancelAfter(delay);
        QElapsedTimer clock;
        clock.start();
        GitWriteResult result;
        bool stoppedBeforeGit = false;
        try {
            result = deleting ? writer.remove(remove, state, source.token())
                              : writer.create(create, state, source.token());
        } catch (const OperationCanceledException&) {
            // Stopped in a check before git ran; the router answers this with its cancelled sentence.
            stoppedBeforeGit = true;
        }
        if (measuring) {
            ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
            duration = std::max<qint64>(clock.elapsed(), duration);
            continue;
        }

        // Every other tag is the user's, untouched; v1 is gone, whole as before, or exactly the tag asked for.
        const QString tagsAfter = allTags(repository);
        const QString mark = QStringLiteral("refs/tags/") + name + QLatin1Char(' ');
        const auto withoutV1 = [&](const QString& tags) {
            QStringList lines = tags.split(u'\n');
            lines.removeIf([&](const QString& line) { return line.startsWith(mark); });
            return lines;
        };
        EXPECT_EQ(withoutV1(tagsAfter), withoutV1(tagsBefore));
        const bool present = tagsAfter.contains(mark);
        if (present && deleting) {
            EXPECT_EQ(tagsAfter, tagsBefore);
        }
        if (present && !deleting) {
            EXPECT_EQ(taggedCommit(repository, name), commit);
            if (test.kind == Written::Annotated) {
                const QByteArray object = repository.git({ "cat-file", "tag", "refs/tags/" + name }).standardOutput;
                EXPECT_EQ(object.mid(object.indexOf("\n\n") + 2), stored);
            }
        }
        std::string outcome;
        if (stoppedBeforeGit) {
            EXPECT_EQ(tagsAfter, tagsBefore);
            outcome = "stopped before git ran";
        } else {
            switch (result.outcome) {
            case GitWriteOutcome::Succeeded:
                EXPECT_EQ(present, !deleting);
                outcome = deleting ? "deletion proved" : "tag proved";
                break;
            case GitWriteOutcome::Cancelled:
                // Said only when a read found the tag where it was.
                EXPECT_EQ(tagsAfter, tagsBefore);
                EXPECT_EQ(result.message,
                    deleting ? "Deleting the tag was interrupted before anything changed."
                             : "Creating the tag was interrupted before anything changed.");
                outcome = "cancelled, nothing changed";
                break;
            case GitWriteOutcome::Rejected:
                EXPECT_EQ(tagsAfter, tagsBefore);
                outcome = "rejected: " + result.message.toStdString();
                break;
            default:
                ADD_FAILURE() << result.toString().toStdString();
                outcome = "unexpected: " + result.toString().toStdString();
            }
        }
        const QStringList locks = locksAndPrivateIndexes(repository);
        EXPECT_EQ(locks, QStringList()) << outcome;
        for (const QString& lock : locks)
            QFile::remove(QDir(repository.gitDir()).filePath(lock));
        EXPECT_TRUE(readsBackWhole(repository));
        ++found[outcome];
    }
    std::string summary;
    for (const auto& [outcome, count] : found)
        summary += outcome + ": " + std::to_string(count) + "; ";
    std::cout << "[ states   ] " << test.name << " (" << duration << " ms a write): " << summary << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Writes, TagFault,
    testing::Values(TagFaultCase { "Annotated", Written::Annotated, 20261221 },
        TagFaultCase { "Signed", Written::Signed, 20261222 }, TagFaultCase { "Deleted", Written::Deleted, 20261223 }),
    [](const testing::TestParamInfo<TagFaultCase>& info) { return info.param.name; });

} // namespace
