// A file the user edits while a switch, a checkout of a commit, a merge or a pull's merge runs, played by a stand-in
// git that appends the user's line to f.txt just before the real git starts to write: whether git then refuses (it
// sees the local change) or is killed after writing g.txt, the put-back restores only what git wrote, the user's
// line survives, and the answer names what was put back and what was left, or, for a merge git refused before it
// wrote anything, the file git named; it never says "unchanged".

#include "Infrastructure/Git/Branches/BranchRepositories.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"

#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;
using namespace Qt::StringLiterals;

namespace {

enum class EditedWriter { Switch, Checkout, Merge, Pull };

// How git ends after the user's edit.
enum class GitEnd {
    // The real git sees f.txt changed and refuses before it writes anything.
    Refuses,
    // Git writes g.txt as the incoming side has it and is killed before it moves HEAD.
    KilledAfterWriting,
};

struct EditCase {
    std::string name;
    EditedWriter writer;
    GitEnd end;
    QString message;
    // The details' first lines, exactly.
    QString details;
    GitWriteOutcome outcome = GitWriteOutcome::Uncertain;
};

void PrintTo(const EditCase& test, std::ostream* out)
{
    *out << test.name;
}

const QByteArray userLine = "the user's line\n";

// The command the writer's git write runs with, as a shell case pattern.
QByteArray momentOf(EditedWriter writer)
{
    return writer == EditedWriter::Switch || writer == EditedWriter::Checkout ? "*\" switch \"*"
                                                                              : "*\" merge \"*\" --commit \"*";
}

QByteArray editingGit(const EditCase& test)
{
    const QByteArray end = test.end == GitEnd::Refuses
        ? QByteArray()
        : "  \"$real\" restore --source=\"$last\" --worktree -- g.txt || exit 3\n  kill -9 0\n";
    return "real='" + QFile::encodeName(realGit())
        + "'\n"
          "for argument; do last=\"$argument\"; done\n"
          "case \" $* \" in "
        + momentOf(test.writer)
        + ")\n"
          "  printf \"%s\" '"
        + QByteArray(userLine).replace("'", "'\\''") + "' >> f.txt\n" + end + ";;\nesac\nexec \"$real\" \"$@\"\n";
}

// f.txt and g.txt at "base"; the incoming side ("topic", or the upstream of a pull) changes both.
void commitBase(const TestRepository& repository)
{
    repository.write(QStringLiteral("f.txt"), "f base\n");
    repository.write(QStringLiteral("g.txt"), "g base\n");
    repository.commitAll(QStringLiteral("base"));
}

void commitIncoming(const TestRepository& repository)
{
    repository.write(QStringLiteral("f.txt"), "f incoming\n");
    repository.write(QStringLiteral("g.txt"), "g incoming\n");
    repository.commitAll(QStringLiteral("incoming"));
}

class PutBackAfterUserEdit : public testing::TestWithParam<EditCase> { };

TEST_P(PutBackAfterUserEdit, KeepsTheUsersLineAndNamesWhatWasPutBackAndLeft)
{
    const EditCase& test = GetParam();
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"), editingGit(test));
    const SharedRemote remote;
    const TestRepository& repository = remote.local;
    commitBase(repository);
    const QString base = repository.head();
    GitWriteResult result;
    if (test.writer == EditedWriter::Pull) {
        repository.git({ "push", "-q", "origin", "main" });
        remote.peer.git({ "fetch", "-q", "origin" });
        remote.peer.git({ "reset", "-q", "--hard", "origin/main" });
        commitIncoming(remote.peer);
        remote.peer.git({ "push", "-q", "origin", "main" });
        const SyncRequest request = syncRequest(repository, SyncAction::Pull);
        result = fetchOperation(processRunner(git)).pull(request, fullRead(repository), readRemote(repository), {});
    } else {
        repository.git({ "switch", "--quiet", "-c", "topic" });
        commitIncoming(repository);
        repository.git({ "switch", "--quiet", "main" });
        const QString topic = tipOf(repository, QStringLiteral("topic"));
        const GitWriteRequest request = test.writer == EditedWriter::Merge
            ? GitWriteRequest(MergeRequest { .common = { .expected = plannedOn(repository) },
                .fromName = QStringLiteral("topic"),
                .fromHead = topic,
                .message = QStringLiteral("Merge branch 'topic'") })
            : GitWriteRequest(branchRequest(repository,
                test.writer == EditedWriter::Switch ? BranchAction::Switch : BranchAction::Checkout,
                { .name = test.writer == EditedWriter::Switch ? QStringLiteral("topic") : topic }));
        result = execute(request, {}, processRunner(git));
    }

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_FALSE(result.message.contains(QStringLiteral("unchanged")));
    EXPECT_EQ(result.details.left(test.details.size()), test.details) << result.details.toStdString();
    // The user's line survives; what git wrote is gone; HEAD did not move.
    EXPECT_EQ(repository.read(QStringLiteral("f.txt")), "f base\n" + userLine);
    EXPECT_EQ(repository.read(QStringLiteral("g.txt")), "g base\n");
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "M f.txt");
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.head(), base);
    EXPECT_FALSE(QFile::exists(repository.gitDir() + QStringLiteral("/index.lock")));
    EXPECT_TRUE(readsBackWhole(repository));
}

const QString branchUnexpected = QStringLiteral("The branch operation ended in an unexpected state. Review the current "
                                                "branch and working files before continuing.");
const QString checkoutUnexpected = QStringLiteral(
    "The checkout ended in an unexpected state. Review the current branch and working files before continuing.");
const QString mergeReview
    = QStringLiteral("Merge stopped with changes that need review. Check HEAD and the working tree before continuing.");
const QString pullReview
    = QStringLiteral("Pull stopped with changes that need review. Check HEAD and the working tree before continuing.");
const QString leftAsTheyAre = QStringLiteral("Working files left as they are:\nf.txt\n");
const QString mergeLeft = QStringLiteral("Working files the merge left changed:\nf.txt\n");
const QString putBackG = QStringLiteral("Working files put back as they were:\ng.txt");
// Git refused before it wrote anything, naming the file in the way.
QString refused(const QString& word)
{
    return u"Git did not "_s + word
        + u": your local changes to f.txt would be overwritten. Git changed nothing; commit or stash those changes, "
          u"then "_s
        + word + u" again."_s;
}
const QString refusal
    = QStringLiteral("error: Your local changes to the following files would be overwritten by merge:\n");

INSTANTIATE_TEST_SUITE_P(Writers, PutBackAfterUserEdit,
    testing::Values(
        EditCase { "SwitchRefused", EditedWriter::Switch, GitEnd::Refuses, branchUnexpected, leftAsTheyAre },
        EditCase { "SwitchKilled", EditedWriter::Switch, GitEnd::KilledAfterWriting, branchUnexpected,
            leftAsTheyAre + putBackG },
        EditCase { "CheckoutRefused", EditedWriter::Checkout, GitEnd::Refuses, checkoutUnexpected, leftAsTheyAre },
        EditCase { "CheckoutKilled", EditedWriter::Checkout, GitEnd::KilledAfterWriting, checkoutUnexpected,
            leftAsTheyAre + putBackG },
        EditCase { "MergeRefused", EditedWriter::Merge, GitEnd::Refuses, refused(u"merge"_s), refusal,
            GitWriteOutcome::Rejected },
        EditCase { "MergeKilled", EditedWriter::Merge, GitEnd::KilledAfterWriting, mergeReview, mergeLeft + putBackG },
        EditCase { "PullRefused", EditedWriter::Pull, GitEnd::Refuses, refused(u"pull"_s), refusal,
            GitWriteOutcome::Rejected },
        EditCase { "PullKilled", EditedWriter::Pull, GitEnd::KilledAfterWriting, pullReview, mergeLeft + putBackG }),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

} // namespace
