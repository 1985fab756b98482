#pragma once

// A machine made of temporary folders whose only places for git are one folder on its PATH and one standard install
// folder (and a folder to choose from). Git is installed by linking the real program into a folder as "git"; a git
// too old is a stand-in that reports the given version.

#include "Application/Ports/Git/IGitInstallations.h"
#include "Application/Ports/Storage/IGitChoiceStore.h"
#include "Desktop/Composition/GitChoiceStorePort.h"
#include "Desktop/Composition/GitInstallationsPort.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Setup/GitLocator.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Orvo::Tests {

class GitMachine {
public:
    GitMachine()
    {
        for (const QString& folder :
            { QStringLiteral("path"), QStringLiteral("install"), QStringLiteral("chosen"), QStringLiteral("settings") })
            QDir(root_.path()).mkpath(folder);
    }

    QString folder(const QString& name) const { return root_.filePath(name); }
    QString gitIn(const QString& name) const { return folder(name) + QStringLiteral("/git"); }

    void installGit(const QString& name) const
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("git"));
        ASSERT_FALSE(real.isEmpty());
        ASSERT_TRUE(QFile::link(real, gitIn(name)));
    }
    // A program named "git" that reports the version ("2.30.0") and does nothing else.
    void installVersion(const QString& name, const QByteArray& version) const
    {
        makeExecutable(gitIn(name), "#!/bin/sh\necho 'git version " + version + "'\n");
    }
    // A program named "git" that is not git.
    void installImpostor(const QString& name) const { makeExecutable(gitIn(name), "#!/bin/sh\nexit 1\n"); }
    void uninstall(const QString& name) const { ASSERT_TRUE(QFile::remove(gitIn(name))); }

    std::optional<QString> remembered() const { return choiceFile().load({}); }
    void remember(const QString& path) const { choiceFile().save(path, {}); }

    // The machine's places, as the locator searches them.
    Infrastructure::GitLocator::Places places() const
    {
        return Infrastructure::GitLocator::Places { .searchPaths = { folder(QStringLiteral("path")) },
            .installFolders = { folder(QStringLiteral("install")) } };
    }
    // The real locator over the machine's places; a git it finds usable is written into the given holder.
    std::shared_ptr<Application::IGitInstallations> installations(
        std::shared_ptr<Infrastructure::GitExecutable> executable
        = std::make_shared<Infrastructure::GitExecutable>()) const
    {
        return std::make_shared<Desktop::GitInstallationsPort>(
            std::make_shared<const Infrastructure::GitLocator>(std::move(executable), places()));
    }
    std::shared_ptr<Application::IGitChoiceStore> choices() const
    {
        return std::make_shared<Desktop::GitChoiceStorePort>(std::make_shared<Infrastructure::GitChoiceStore>(
            Infrastructure::StorageJsonContext::gitChoiceFile(folder(QStringLiteral("settings")))));
    }

private:
    Infrastructure::GitChoiceStore choiceFile() const
    {
        return Infrastructure::GitChoiceStore(
            Infrastructure::StorageJsonContext::gitChoiceFile(folder(QStringLiteral("settings"))));
    }

    QTemporaryDir root_;
};

} // namespace Orvo::Tests
