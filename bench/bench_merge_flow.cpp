// The merge flow through the merge model (startAsync): from the branch "feature", switch to main, merge feature
// with a merge commit, push main to the local bare remote and switch back to feature, each step a write through the
// repository's writer, next to the same four raw git commands (`git switch main`, `git merge --no-ff`,
// `git push origin main`, `git switch feature`). Before each side, feature gets a new commit and the repository is
// read again with the merge's preview, untimed. The counter longest_ui_turn_ms is the longest time the UI thread's
// event loop was held while the flow ran.
#include "Application/Merge/MergeModel.h"
#include "BenchRemotes.h"
#include "Domain/Merge/MergeChoice.h"

#include <QCoreApplication>

#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Bench;

namespace {

RemoteFixture& fixture()
{
    static RemoteFixture made = [] {
        RemoteFixture rig;
        rig.local.git(
            { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("feature") });
        rig.refresh();
        return rig;
    }();
    return made;
}

Domain::BranchInfo localBranch(const QString& name)
{
    const QString ref = QStringLiteral("refs/heads/") + name;
    return { .name = name, .ref = ref, .head = fixture().local.git({ QStringLiteral("rev-parse"), ref }).text() };
}

void rawGit(const QStringList& arguments)
{
    if (Tests::TestRepository::runGit(fixture().local.root(), arguments).exitCode != 0)
        throw std::runtime_error("raw git failed");
}

void mergeFlow(benchmark::State& state)
{
    RemoteFixture& rig = fixture();
    Application::MergeModel& model = rig.repository->merge();
    Domain::MergeChoice choice;
    Domain::MergePreview preview;
    const auto prepare = [&] {
        rig.local.commitFile(
            QStringLiteral("d1/f10.txt"), QByteArray::number(++rig.rounds) + '\n', QStringLiteral("Feature"));
        rig.refresh();
        choice = Domain::MergeChoice { .from = localBranch(QStringLiteral("feature")),
            .into = localBranch(QStringLiteral("main")),
            .current = QStringLiteral("feature"),
            .noFastForward = true,
            .pushAfter = true,
            .message = QStringLiteral("Merge feature") };
        model.readPreview(choice);
        Tests::awaitCompletion(model.preview().currentLoadAsync());
        preview = model.preview().value();
        if (!preview.isRead())
            throw std::runtime_error("the merge preview was not read");
    };
    Pairs pairs;
    UiTurnMeter meter;
    for (auto _ : state)
        pairs.time(
            state, prepare,
            [&] {
                meter.start();
                const std::optional<Domain::GitWriteResult> result = valueOf(model.startAsync(choice, preview));
                meter.stop();
                if (!result || result->outcome != Domain::GitWriteOutcome::Succeeded)
                    throw std::runtime_error("the merge flow did not succeed");
                rig.settle();
            },
            [&] {
                rawGit({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
                rawGit({ QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("--no-ff"), QStringLiteral("-m"),
                    QStringLiteral("Merge feature"), QStringLiteral("feature") });
                rawGit(
                    { QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"), QStringLiteral("main") });
                rawGit({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("feature") });
            });
    pairs.report(state, "flow_ms", "raw_ms");
    state.counters["longest_ui_turn_ms"] = meter.longest();
}

} // namespace

BENCHMARK(mergeFlow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return Orvo::Bench::runRemoteBenchmarks(argc, argv, fixture);
}
