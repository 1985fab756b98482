/*
 * Offers QML the state of the publish dialog and the commands that change it. The changing
 * properties are grouped under three signals by source: the repository's context, the details of
 * the last outcome, and whether a publish is running. One emit therefore refreshes every binding
 * that depends on that source. The draft and accounts objects stay the same for the view model's
 * life, so their properties are constant and changes show through their own signals.
 */
#pragma once

#include "Domain/Views/Sync/PublishContext.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Publish/PublishAccountsViewModel.h"
#include "ViewModels/Publish/PublishDraft.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

namespace Orvo::Application {
// Names are enough here, because these types are used only through references and pointers; the
// source file includes the full definitions.
class BranchesModel;
class PublishAccountsModel;
class RemotesModel;
class Repository;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The publish dialog of one open repository: opens it for the current snapshot, turns the confirmed draft into the
// remotes model's publish, shows its progress and keeps a failure's sentence and details in the dialog. It follows
// every snapshot, also while the dialog is closed. UI thread only.
class PublishViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The publish dialog is offered by the shell.")
    Q_PROPERTY(Orvo::ViewModels::PublishDraft* draft READ draft CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::PublishAccountsViewModel* accounts READ accounts CONSTANT FINAL)
    // The tool bar's Publish button shows while the branch has no home on a remote.
    Q_PROPERTY(bool showPublish READ showPublish NOTIFY contextChanged FINAL)
    Q_PROPERTY(QString tip READ tip NOTIFY contextChanged FINAL)
    Q_PROPERTY(QString pushLabel READ pushLabel NOTIFY contextChanged FINAL)
    Q_PROPERTY(bool canPush READ canPush NOTIFY contextChanged FINAL)
    Q_PROPERTY(QString publishDetails READ publishDetails NOTIFY publishDetailsChanged FINAL)
    Q_PROPERTY(bool hasPublishDetails READ hasPublishDetails NOTIFY publishDetailsChanged FINAL)
    Q_PROPERTY(bool isPublishing READ isPublishing NOTIFY isPublishingChanged FINAL)
    Q_PROPERTY(bool canEditPublish READ canEditPublish NOTIFY isPublishingChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openPublishCommand READ openPublishCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* publishCommand READ publishCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelPublishCommand READ cancelPublishCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* usePublishProviderCommand READ usePublishProviderCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* usePublishUrlCommand READ usePublishUrlCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* setPublishPrivateCommand READ setPublishPrivateCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* setPublishPublicCommand READ setPublishPublicCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* choosePublishGitHubCommand READ choosePublishGitHubCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* choosePublishGitLabCommand READ choosePublishGitLabCommand CONSTANT FINAL)

public:
    // "Publishing…"
    static const QString& publishingText();

    // The three models belong to the same repository and outlive the view model.
    PublishViewModel(Application::PublishAccountsModel& accounts, Application::RemotesModel& remotes,
        Application::BranchesModel& branches, QObject* parent = nullptr);
    // Defined in the source file, where PublishAccountsModel is complete, as destroying the
    // unique_ptr member requires.
    ~PublishViewModel() override;

    // Keeps the accounts model the view model was made with for the view model's life.
    void adoptAccountsModel(std::unique_ptr<Application::PublishAccountsModel> model);

    PublishDraft* draft() const noexcept { return draft_; }
    PublishAccountsViewModel* accounts() const noexcept { return accounts_; }
    const Domain::PublishContext& context() const noexcept { return context_; }
    // This and the next three getters read through to the stored context, so they change together
    // and share contextChanged.
    bool showPublish() const { return context_.showPublish(); }
    QString tip() const { return context_.tip(); }
    QString pushLabel() const { return context_.pushLabel(); }
    bool canPush() const { return context_.canPush(); }
    const QString& publishDetails() const noexcept { return publishDetails_; }
    bool hasPublishDetails() const noexcept { return !publishDetails_.isEmpty(); }
    bool isPublishing() const;
    // The exact opposite of isPublishing, which is why both properties use the same signal.
    bool canEditPublish() const { return !isPublishing(); }
    bool canPublish() const;

    // Each getter creates its command on the first call, with this object as parent, and then
    // returns the same pointer, as the CONSTANT properties promise.
    AsyncCommand* openPublishCommand();
    AsyncCommand* publishCommand();
    RelayCommand* cancelPublishCommand();
    RelayCommand* usePublishProviderCommand();
    RelayCommand* usePublishUrlCommand();
    RelayCommand* setPublishPrivateCommand();
    RelayCommand* setPublishPublicCommand();
    RelayCommand* choosePublishGitHubCommand();
    RelayCommand* choosePublishGitLabCommand();

    QCoro::Task<> openPublishAsync();
    // Checks canPublish itself, so a direct call with a closed or invalid draft does nothing.
    QCoro::Task<> publishAsync();
    // Asks a running publish to stop and leaves the dialog open; with none running it closes the
    // dialog.
    void cancelPublish();

signals:
    void contextChanged();
    void publishDetailsChanged();
    void isPublishingChanged();

private:
    bool canOpen() const;
    // Signals only when the context differs from the stored one.
    void setContext(Domain::PublishContext context);
    void setPublishDetails(const QString& details);
    void followContext();
    void followPublishing();
    void closeDialog();
    // Builds the commands that edit the draft or provider, which are disabled while a publish
    // runs.
    RelayCommand* setting(RelayCommand*& command, std::function<void()> action);

    // Null unless a model was adopted. It is released after the destructor body, so accounts_,
    // which listens to that model, is already gone by then.
    std::unique_ptr<Application::PublishAccountsModel> ownedAccountsModel_;
    // The model in use whether or not it is owned above; as a plain reference it has no null state
    // to check.
    Application::PublishAccountsModel& accountsModel_;
    // These three pointers turn null when their object is destroyed, so they are tested before
    // use, also after a wait.
    QPointer<Application::RemotesModel> remotes_;
    QPointer<Application::BranchesModel> branches_;
    QPointer<Application::Repository> repository_;
    // draft_ and accounts_ are children of this object and are set once in the constructor.
    PublishDraft* draft_;
    PublishAccountsViewModel* accounts_;
    Domain::PublishContext context_;
    // Empty means there are no details to show; opening, starting a publish and closing all clear
    // it.
    QString publishDetails_;
    // The command pointers stay null until their getter is first called. The constructor already
    // calls the first two getters to register those commands for requery.
    AsyncCommand* openPublishCommand_ = nullptr;
    AsyncCommand* publishCommand_ = nullptr;
    RelayCommand* cancelPublishCommand_ = nullptr;
    RelayCommand* usePublishProviderCommand_ = nullptr;
    RelayCommand* usePublishUrlCommand_ = nullptr;
    RelayCommand* setPublishPrivateCommand_ = nullptr;
    RelayCommand* setPublishPublicCommand_ = nullptr;
    RelayCommand* choosePublishGitHubCommand_ = nullptr;
    RelayCommand* choosePublishGitLabCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
