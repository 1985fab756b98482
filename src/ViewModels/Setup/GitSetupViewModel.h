#pragma once

#include "Application/Setup/GitSetup.h"
#include "Domain/Threading/CancellationToken.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The Git setup prompt: an overlay of the main window that opens by itself whenever the setup's finding names a
// problem (no git, one too old, a chosen file that is not git) and closes by itself once a usable git is found or
// chosen. It offers the download page, choosing the git program and closing the prompt. Its start is the
// workbench's start check. Made once per process by the composition root, which sets the host source. UI thread.
class GitSetupViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The git setup view model is made by the composition root.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* installGitCommand READ installGitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* chooseGitCommand READ chooseGitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* closeCommand READ closeCommand CONSTANT FINAL)

public:
    explicit GitSetupViewModel(Application::GitSetup& setup, QObject* parent = nullptr);

    Application::GitSetup& setup() const noexcept { return *setup_; }
    bool isOpen() const noexcept { return isOpen_; }
    // The problem sentence of the current finding; empty without a problem.
    QString text() const;

    const HostSource& hostSource() const noexcept { return hostSource_; }
    void setHostSource(HostSource source) { hostSource_ = std::move(source); }

    // The setup's start check: true once a usable git was found or chosen, false when cancelled.
    QCoro::Task<bool> startAsync(Domain::CancellationToken token);

    // Opens the git download page in the browser.
    void installGit();
    // Lets the user pick the git program and hands a picked file to the setup, which judges and remembers it.
    QCoro::Task<> chooseGitAsync();
    // Closes the prompt and says so (the repository list is shown then).
    void close();

    RelayCommand* installGitCommand();
    AsyncCommand* chooseGitCommand();
    RelayCommand* closeCommand();

signals:
    void isOpenChanged();
    void textChanged();
    // The user closed the prompt.
    void dismissed();

private:
    IShellHost* host() const { return hostSource_ ? hostSource_() : nullptr; }
    void show();
    void setIsOpen(bool open);

    QPointer<Application::GitSetup> setup_;
    HostSource hostSource_;
    bool isOpen_ = false;
    RelayCommand* installGitCommand_ = nullptr;
    AsyncCommand* chooseGitCommand_ = nullptr;
    RelayCommand* closeCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
