// The repository list page's filter over 1,500 rows: the 500 local rows the list keeps at most and the 1,000 hosted
// rows one account lists at most, in one account group. One iteration types a search (every row's name and path or
// full name is searched) and clears it again, so both the narrowed and the whole lists are made; the rows themselves
// are the same objects throughout. Reported: wall time per iteration, cpu_ms, and the rows filtered.
#include "Application/Accounts/AccountsModel.h"
#include "Application/Catalog/HostedRepositories.h"
#include "Application/Catalog/LocalRepository.h"
#include "BenchProcess.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Repositories/AccountGroup.h"
#include "ViewModels/Repositories/CatalogFilterViewModel.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace Orvo;

namespace {

constexpr int localRows = 500;
constexpr int hostedRows = 1000;

// The rows and the group the filter is given, as the page gives them.
struct FilterInputs {
    FilterInputs()
    {
        const std::shared_ptr<Application::TimeProvider> clock = Application::TimeProvider::system();
        for (int index = 0; index < localRows; ++index) {
            auto* repository = new Application::LocalRepository(
                Domain::RepositoryEntry {
                    .path = QStringLiteral("/home/me/Repos/team-%1/project-%2").arg(index % 20).arg(index),
                    .name = QStringLiteral("project-%1").arg(index) },
                &owner);
            rows.append(new ViewModels::LocalRepositoryRow(repository, clock, &owner));
        }
        QList<Domain::RemoteRepository> listed;
        for (int index = 0; index < hostedRows; ++index)
            listed.append(
                Domain::RemoteRepository { .fullName = QStringLiteral("team-%1/service-%2").arg(index % 40).arg(index),
                    .cloneUrl = QStringLiteral("https://example.com/team/service-%1.git").arg(index) });
        hosted = std::make_unique<Application::HostedRepositories>(
            accounts, Domain::AccountInfo { .id = QStringLiteral("a") }, nullptr);
        const Tests::Settled<void> loaded = Tests::awaitOnThisThread(hosted->repositories().loadAsync(
            [listed](Domain::CancellationToken) -> QCoro::Task<std::optional<QList<Domain::RemoteRepository>>> {
                co_return listed;
            }));
        if (loaded.failure)
            throw std::runtime_error("the hosted rows could not be made");
        group = std::make_unique<ViewModels::AccountGroup>(*hosted, clock);
        if (group->rows().size() != hostedRows)
            throw std::runtime_error("the group does not hold every hosted row");
        filter.setAllLocalRows(rows);
        filter.setAllGroups({ group.get() });
        filter.apply();
    }

    QTemporaryDir data;
    Desktop::ShellServices shell = Desktop::ShellServices::create(
        Desktop::ShellSettings { .applicationData = data.path(), .memorySecrets = true });
    Application::AccountsModel accounts { shell.repositoryCatalog };
    QObject owner;
    QList<ViewModels::LocalRepositoryRow*> rows;
    std::unique_ptr<Application::HostedRepositories> hosted;
    std::unique_ptr<ViewModels::AccountGroup> group;
    ViewModels::CatalogFilterViewModel filter;
};

void filterRows(benchmark::State& state)
{
    FilterInputs inputs;
    const ViewModels::LocalRepositoryRow* firstLocal = inputs.rows.first();
    const ViewModels::RemoteRepositoryRow* firstHosted = inputs.group->rows().first();
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        inputs.filter.setCatalogSearch(QStringLiteral("team-7"));
        inputs.filter.setCatalogSearch(QString());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (inputs.filter.visibleLocalRows().size() != localRows || inputs.group->visibleRows().size() != hostedRows
            || inputs.filter.visibleLocalRows().first() != firstLocal
            || inputs.group->visibleRows().first() != firstHosted)
            state.SkipWithError("the whole lists did not come back with the same rows");
    }
    state.counters["rows"] = localRows + hostedRows;
}

} // namespace

BENCHMARK(filterRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
