// Tag creations and deletions whose git is killed with SIGKILL at random moments (the cancellation ends git's whole
// process group, the signing program included): after every one the repository reads back whole, no lock file is
// left, every other tag is as it was, the tag is either absent or exactly the one asked for, and the result says
// what resolving the tag again proves.

#include "TagRepositories.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/FaultLoop.h"

#include <gtest/gtest.h>

#include <ostream>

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

    QString tagsBefore;
    bool stoppedBeforeGit = false;

    // The first two runs are not stopped: they measure how long the write takes, the longer one counting.
    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    loop.measuringRuns = 2;
    loop.prepare = [&](int) {
        // Back to the user's tags; a deletion starts from v1 packed among them.
        repository.tryGit({ "update-ref", "-d", "refs/tags/" + name });
        if (deleting) {
            repository.git({ "tag", "-m", "Delete me", name, commit });
            repository.git({ "pack-refs", "--all" });
        }
        tagsBefore = allTags(repository);
    };
    loop.request = [&](const CancellationToken& token) {
        stoppedBeforeGit = false;
        try {
            return deleting ? writer.remove(remove, state, token) : writer.create(create, state, token);
        } catch (const OperationCanceledException&) {
            // Stopped in a check before git ran; the router answers this with its cancelled sentence.
            stoppedBeforeGit = true;
            return GitWriteResult {};
        }
    };
    loop.check = [&](const GitWriteResult& result) {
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
            default: outcome = "unexpected: " + result.toString().toStdString();
            }
        }
        return FaultFinding { present != deleting ? WriteEffect::Done
                : tagsAfter == tagsBefore         ? WriteEffect::Unchanged
                                                  : WriteEffect::Between,
            outcome };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Writes, TagFault,
    testing::Values(TagFaultCase { "Annotated", Written::Annotated, 20261221 },
        TagFaultCase { "Signed", Written::Signed, 20261222 }, TagFaultCase { "Deleted", Written::Deleted, 20261223 }),
    [](const testing::TestParamInfo<TagFaultCase>& info) { return info.param.name; });

} // namespace
