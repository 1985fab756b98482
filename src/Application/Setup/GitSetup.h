#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/AsyncSemaphore.h"

#include "Application/Ports/Git/IGitInstallations.h"
#include "Application/Ports/Storage/IGitChoiceStore.h"
#include "Domain/Setup/GitFeatures.h"
#include "Domain/Setup/GitFinding.h"
#include "Domain/Threading/CancellationToken.h"
#include <QPointer>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// Decides which git every repository operation runs: the one the user chose (remembered in git.json) while it
// works, else the first usable one the locator finds, and publishes the result as an observable finding. The start
// check waits, without a time limit, until a usable git exists; each activation of the main window looks again
// while the finding shows a problem. Checks, choices and forgetting run one at a time, in the order they came.
// UI thread.
class GitSetup final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Domain::GitFinding finding READ finding NOTIFY findingChanged FINAL)

public:
    // The store may be absent: then nothing is remembered.
    GitSetup(std::shared_ptr<IGitInstallations> installations, std::shared_ptr<IGitChoiceStore> choices,
        QObject* parent = nullptr);

    // The last shown result; a finding without problem and without git until the first check.
    const Domain::GitFinding& finding() const noexcept { return finding_; }
    // A usable git was shown at least once.
    bool isReady() const { return ready_->isCompleted(); }

    // Checks, then waits until a usable git exists: true then, false when cancelled.
    QCoro::Task<bool> startAsync(Domain::CancellationToken token);
    // Looks for git and shows what it found, whatever it found.
    QCoro::Task<> checkAsync(Domain::CancellationToken token);
    // Judges the chosen file and remembers it when it works. It is shown when it works, or while no usable git was
    // ever shown, so a file that does not work never replaces a git that does; the caller gets the finding anyway.
    QCoro::Task<Domain::GitFinding> chooseAsync(QString path, Domain::CancellationToken token);
    // Searches for another git; only when one works is the choice forgotten and the found one shown.
    QCoro::Task<Domain::GitFinding> forgetChoiceAsync(Domain::CancellationToken token);
    // What the git in use offers; none without one.
    QCoro::Task<std::optional<Domain::GitFeatures>> describeAsync(Domain::CancellationToken token);
    // The main window was activated: checks again while the finding shows a problem.
    QCoro::Task<> activatedAsync();

signals:
    void findingChanged();

private:
    // The setup may be destroyed while one of its waits is pending (the window closed during a check): its
    // coroutines keep what they use after a wait themselves, and show a finding only while the setup exists.
    struct Ports {
        std::shared_ptr<IGitInstallations> installations;
        std::shared_ptr<IGitChoiceStore> choices;
    };
    Ports ports() const { return { installations_, choices_ }; }
    static QCoro::Task<Domain::GitFinding> lookAsync(Ports ports, Domain::CancellationToken token);
    static QCoro::Task<std::optional<QString>> chosenAsync(Ports ports, Domain::CancellationToken token);
    static QCoro::Task<> rememberAsync(Ports ports, std::optional<QString> path, Domain::CancellationToken token);
    void show(const Domain::GitFinding& finding);

    std::shared_ptr<IGitInstallations> installations_;
    std::shared_ptr<IGitChoiceStore> choices_;
    Domain::GitFinding finding_ { .problem = Domain::GitProblem::None };
    std::shared_ptr<AsyncCompletion> ready_ = AsyncCompletion::create();
    std::shared_ptr<AsyncSemaphore> lock_ = std::make_shared<AsyncSemaphore>(1);
};

} // namespace Orvo::Application
