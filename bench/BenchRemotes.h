#pragma once

// A repository with a bare remote on this disk, opened under a Repository root over the shell's real ports, for the
// benchmarks of the remotes model and the merge flow: 200 files of its own, or a generated repository's files. Another
// repository with a history of its own pushes to the remote's branch "elsewhere", so every fetch has something to
// bring.

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"
#include "BenchSupport.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Support/LargeRepository.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace Orvo::Bench {

inline QCoro::Task<> appliedTo(
    Application::Repository* repository, std::shared_ptr<const Domain::RepositorySnapshot> snapshot)
{
    repository->apply(std::move(snapshot));
    co_return;
}

class RemoteFixture {
public:
    // trackedFiles: 0 for the 200 files of its own, else the count of files of the generated repository whose main
    // becomes the local main.
    explicit RemoteFixture(int trackedFiles = 0)
        : remote(Tests::TestRepository::bare())
    {
        if (trackedFiles > 0) {
            local.git({ QStringLiteral("pull"), QStringLiteral("-q"), Tests::largeRepository(trackedFiles, 0),
                QStringLiteral("main") });
        } else {
            for (int file = 0; file < 200; ++file)
                local.write(QStringLiteral("d%1/f%2.txt").arg(file / 20).arg(file), "line\n");
            local.commitAll(QStringLiteral("First"));
        }
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("main") });
        repository = std::make_unique<Application::Repository>(
            Application::RepositoryServices { .workspace = shell().workspace,
                .statusBar = std::make_shared<Application::StatusBarState>(),
                .dispatcher = shell().viewDispatcher },
            true);
        repository->writer().setApplySnapshot(
            [root = repository.get()](auto snapshot) { return appliedTo(root, std::move(snapshot)); });
        const auto opened = valueOf(shell().workspace->openAsync(local.root(), {}));
        if (!opened)
            throw std::runtime_error("the repository did not open");
        repository->apply(opened);
        settle();
    }

    Application::RemotesModel& remotes() const { return repository->remotes(); }

    // Reads the repository again as a refresh would, and waits until the remotes model has read its overview.
    void refresh() const
    {
        const auto snapshot = valueOf(shell().workspace->refreshAsync({}));
        if (!snapshot)
            throw std::runtime_error("the repository was not read again");
        repository->apply(snapshot);
        repository->completeRefresh();
        settle();
    }

    void settle() const
    {
        for (int round = 0; round < 100 && remotes().isReading(); ++round)
            Tests::awaitCompletion(remotes().loader().currentLoadAsync());
        finish(shell().viewDispatcher->invokeAsync([] {}));
    }

    // A commit of its own history reaches the remote's branch "elsewhere".
    void pushFromElsewhere()
    {
        elsewhere.commitFile(QStringLiteral("e.txt"), QByteArray::number(++rounds) + '\n', QStringLiteral("Elsewhere"));
        elsewhere.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("--force"), remote.root(),
            QStringLiteral("HEAD:refs/heads/elsewhere") });
    }

    // A new commit on the local main, not pushed yet.
    void commitLocally()
    {
        local.commitFile(QStringLiteral("d0/f0.txt"), QByteArray::number(++rounds) + '\n', QStringLiteral("Local"));
    }

    Tests::TestRepository local;
    Tests::TestRepository remote;
    Tests::TestRepository elsewhere;
    std::unique_ptr<Application::Repository> repository;
    int rounds = 0;
};

// The main of a benchmark over one fixture: the benchmarks run in an application object, and the fixture's root and
// the shell's workspace end before it.
inline int runRemoteBenchmarks(int argc, char** argv, RemoteFixture& (*fixture)())
{
    QCoreApplication application(argc, argv);
    Tests::installTestEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().repository.reset();
    finish(shell().workspace->disposeAsync());
    return 0;
}

} // namespace Orvo::Bench
