#pragma once

// A real repository with a real bare remote, opened in a real workspace under a Repository root whose clock is a
// ManualTime, for the remotes model's tests. Another clone of the remote stands for a colleague who pushes.

#include "../Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Support/ManualTime.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

namespace Orvo::Tests {

class SyncRig {
public:
    SyncRig()
        : remote(TestRepository::bare())
    {
        Application::RepositoryServices services = rig.services(rig.workspace);
        services.time = time;
        rig.repository = std::make_unique<Application::Repository>(services, true);
        rig.repository->writer().setApplySnapshot(
            [root = rig.repository.get()](Snapshot snapshot) { return appliedTo(root, std::move(snapshot)); });
        local.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
        local.git({ QStringLiteral("push"), QStringLiteral("-u"), QStringLiteral("origin"), QStringLiteral("main") });
    }

    Application::RemotesModel& model() const { return rig.repository->remotes(); }

    // Opens the local repository and waits until the overview was read.
    void open()
    {
        rig.open(local);
        settle();
    }

    // Waits until no overview read runs, also one that a landed read started.
    void settle() const
    {
        // An interrupted read is no longer busy but has still to land.
        awaitCompletion(model().loader().currentLoadAsync());
        for (int round = 0; round < 100 && model().isReading(); ++round)
            awaitCompletion(model().loader().currentLoadAsync());
        rig.runDispatched();
    }

    // A colleague's commit reaches the remote; returns its id.
    QString pushFromElsewhere(const QString& file = QStringLiteral("b.txt"))
    {
        if (!colleague) {
            colleague = std::make_unique<TestRepository>();
            colleague->git({ QStringLiteral("pull"), remote.root(), QStringLiteral("main") });
        }
        const QString id = colleague->commitFile(file, "from elsewhere\n", QStringLiteral("Elsewhere"));
        colleague->git({ QStringLiteral("push"), remote.root(), QStringLiteral("HEAD:main") });
        return id;
    }

    std::optional<Domain::GitWriteResult> synchronize(Domain::SyncAction action, bool allowed) const
    {
        std::optional<Domain::GitWriteResult> result = valueOf(model().synchronizeAsync(action, allowed));
        settle();
        return result;
    }

    // 14:05 local time on the clock's day.
    static QDateTime fivePastTwo() { return QDateTime(QDate(2026, 1, 5), QTime(14, 5), Qt::LocalTime).toUTC(); }

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>(fivePastTwo());
    LiveRig rig;
    TestRepository local;
    TestRepository remote;
    std::unique_ptr<TestRepository> colleague;
};

} // namespace Orvo::Tests
