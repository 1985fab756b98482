#pragma once

// The whole desktop shell of one run, composed as the application composes it over a data folder of its own, its
// main window shown offscreen; a QML warning fails the test.

#include "Desktop/Composition/ShellFactory.h"
#include "Desktop/Launch/ShellComposition.h"
#include "Desktop/Platform/LaunchMode.h"
#include "Desktop/Services/HostRig.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Support/TaskWaiting.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

class ShellWindowRig {
public:
    // Over a data folder of its own.
    ShellWindowRig()
        : ShellWindowRig(std::nullopt)
    {
    }
    // Over the given data folder; an empty one gives the run no settings folder. The pickers answer as told
    // (storage), or are the system's own dialogs with systemPickers; nothing is started for the user, and git is
    // looked for in the given places (none: this machine's).
    explicit ShellWindowRig(const std::optional<QString>& applicationData,
        const std::optional<Infrastructure::GitLocator::Places>& gitPlaces = std::nullopt, bool systemPickers = false)
    {
        const Desktop::WindowPlatform platform {
            .starter =
                [this](const Desktop::ProcessStart& start) {
                    started.append(start.program + u' ' + start.arguments.join(u' '));
                    return true;
                },
            .storage =
                [this](QQuickWindow&, QQmlEngine&) {
                    auto scripted = std::make_unique<ScriptedStorage>();
                    storage = scripted.get();
                    return std::unique_ptr<Desktop::StorageProvider>(std::move(scripted));
                },
        };
        applicationData_ = applicationData && !applicationData->isEmpty() ? *applicationData : data.path();
        Desktop::WindowPlatform shown = platform;
        if (systemPickers)
            shown.storage = nullptr;
        composition = Desktop::ShellComposition::start(
            Desktop::LaunchMode {}, applicationData.value_or(data.path()), engine, shown, gitPlaces);
    }
    ~ShellWindowRig()
    {
        if (composition) {
            settle(composition->disposeAsync());
            composition.reset();
        }
        // The waits the disposal cancelled (the automatic fetch's timer) resume from posted events: let them end.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The start named a file in the data folder to the facts every repository read of the process shares; that
        // folder goes with the rig, and a fact a later test learns would make it anew.
        Infrastructure::KnownGitFacts::shared()->persistTo(QString());
    }
    ShellWindowRig(const ShellWindowRig&) = delete;
    ShellWindowRig& operator=(const ShellWindowRig&) = delete;

    // Remembers the folder as the last repository, as a previous run would have.
    void remember(const QString& folder) const
    {
        QDir().mkpath(applicationData_ + QStringLiteral("/Orvo"));
        QFile file(applicationData_ + QStringLiteral("/Orvo/settings.json"));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("settings.json could not be written");
        file.write(R"({"LastRepository": ")" + folder.toUtf8() + R"("})");
    }

    // Remembers the folder, shows the window with the keyboard on it, and waits until the folder's first read ended.
    void showWith(const QString& folder) const
    {
        remember(folder);
        composition->show();
        window().window().requestActivate();
        if (!runUntil([&] { return shell().repository()->hasRepository() && !shell().repository()->isBusy(); }))
            throw std::runtime_error("the repository did not open");
        settleWindow(window().window());
    }
    // The keyboard is on a shown, enabled item inside the named one.
    testing::AssertionResult focusIsIn(const QString& name) const
    {
        settleWindow(window().window());
        QQuickItem* focused = window().window().activeFocusItem();
        if (focused == nullptr)
            return testing::AssertionFailure() << "nothing has the keyboard";
        const std::string shown = focused->objectName().toStdString() + " (" + focused->metaObject()->className() + ")";
        if (!focused->isVisible())
            return testing::AssertionFailure() << shown << " has the keyboard but is hidden";
        if (!focused->isEnabled())
            return testing::AssertionFailure() << shown << " has the keyboard but is disabled";
        const QQuickItem* outer = item(name);
        for (QQuickItem* each = focused; each != nullptr; each = each->parentItem())
            if (each == outer)
                return testing::AssertionSuccess();
        return testing::AssertionFailure() << shown << " has the keyboard, outside " << name.toStdString();
    }

    Desktop::MainWindow& window() const { return composition->window(); }
    ViewModels::ShellViewModel& shell() const { return composition->shell().shell(); }
    // The named item anywhere in the window's visual tree, or null.
    QQuickItem* item(const QString& name) const { return window().find(name); }
    // The shown text of the named item, or "" when it or an item around it is hidden.
    QString shownText(const QString& name) const
    {
        QQuickItem* found = item(name);
        if (found == nullptr)
            return QStringLiteral("(no item named ") + name + u')';
        for (QQuickItem* each = found; each != nullptr; each = each->parentItem())
            if (!each->isVisible())
                return QString();
        return found->property("text").toString();
    }
    // A real click at the named item's centre, as ViewRig's.
    [[nodiscard]] testing::AssertionResult click(const QString& name) const { return Tests::click(item(name), name); }
    static void settle(QCoro::Task<> task)
    {
        const Settled<void> settled = awaitOnThisThread(std::move(task));
        if (settled.failure)
            std::rethrow_exception(settled.failure);
    }

    QTemporaryDir data;
    QQmlEngine engine;
    QmlWarningsFail warnings { engine };
    // What the window started for the user, one line each, and its pickers.
    QStringList started;
    ScriptedStorage* storage = nullptr;
    std::unique_ptr<Desktop::ShellComposition> composition;

private:
    QString applicationData_;
};

} // namespace Orvo::Tests
