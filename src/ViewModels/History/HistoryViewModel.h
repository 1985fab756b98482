#pragma once

#include "Application/Live/HistoryModel.h"
#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/History/HistoryList.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Navigation/Navigator.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

class CommitDetailsViewModel;

// The commit list of the History and Search pages. The navigator's section decides what it lists: the history of
// the current branch (or all branches, or one file) in History, the commits matching the search box in Search. It
// turns the section, the search text, the scope and the file-history mode into a history filter and restarts the
// repository's history model with it; paging, reading, graph layout and selection stay in the model, whose state it
// re-announces under the names the views bind. It lives as long as the open repository. UI thread only.
class HistoryViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history view model is offered by the history page.")
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged FINAL)
    // The display path of the file whose history is listed; empty while the whole history is.
    Q_PROPERTY(QString filePath READ filePathText NOTIFY filePathChanged FINAL)
    Q_PROPERTY(bool historyAllBranches READ historyAllBranches WRITE setHistoryAllBranches NOTIFY
            historyAllBranchesChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(bool isSearch READ isSearch NOTIFY isSearchChanged FINAL)
    Q_PROPERTY(bool showsGraph READ showsGraph NOTIFY showsGraphChanged FINAL)
    Q_PROPERTY(QString historyScopeTip READ historyScopeTip NOTIFY historyScopeTipChanged FINAL)
    // The shown page: its commit rows with their graph, its caption and its count.
    Q_PROPERTY(Orvo::ViewModels::HistoryList* commits READ commits CONSTANT FINAL)
    Q_PROPERTY(QString message READ message NOTIFY pageChanged FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY pageChanged FINAL)
    // The position of the selected commit in the list, -1 for none; written by the list.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedCommitChanged FINAL)
    Q_PROPERTY(bool isHistoryBusy READ isHistoryBusy NOTIFY isHistoryBusyChanged FINAL)
    Q_PROPERTY(bool showHistoryCancel READ showHistoryCancel NOTIFY showHistoryCancelChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showStatusHistoryCommand READ showStatusHistoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* copyCommitIdCommand READ copyCommitIdCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* clearFileHistoryCommand READ clearFileHistoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* toggleHistoryScopeCommand READ toggleHistoryScopeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* loadMoreHistoryCommand READ loadMoreHistoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* searchHistoryCommand READ searchHistoryCommand CONSTANT FINAL)
    // The details pane of the selected commit (null until the composition sets it), and the history of a commit's
    // file, taking a CommitFileRow.
    Q_PROPERTY(Orvo::ViewModels::CommitDetailsViewModel* details READ details CONSTANT FINAL)
    Q_MOC_INCLUDE("ViewModels/History/CommitDetailsViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::Command* showCommitFileHistoryCommand READ showCommitFileHistoryCommand CONSTANT FINAL)

public:
    // The repository owns the history model; the navigator is the process's. Both outlive this.
    HistoryViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent = nullptr);
    ~HistoryViewModel() override;

    Application::HistoryModel& model() const noexcept { return model_; }
    Application::Repository& repository() const noexcept { return *repository_; }

    const QString& searchQuery() const noexcept { return searchQuery_; }
    void setSearchQuery(const QString& query);
    const std::optional<QString>& filePath() const noexcept { return filePath_; }
    QString filePathText() const { return filePath_.value_or(QString()); }
    bool historyAllBranches() const noexcept { return historyAllBranches_; }
    void setHistoryAllBranches(bool allBranches);
    void setHostSource(HostSource source) { hostSource_ = std::move(source); }

    QString title() const;
    bool isSearch() const;
    bool showsGraph() const;
    QString historyScopeTip() const;
    HistoryList* commits() const noexcept { return commits_; }
    const Domain::ShownHistoryPage& page() const noexcept { return model_.page(); }
    QString message() const { return page().message; }
    QString countText() const { return page().countText; }
    const std::optional<Domain::HistoryCommit>& selectedCommit() const noexcept { return model_.selected(); }
    void setSelectedCommit(std::optional<Domain::HistoryCommit> commit);
    int selectedIndex() const;
    void setSelectedIndex(int position);
    bool isHistoryBusy() const noexcept { return model_.isReading(); }
    bool showHistoryCancel() const noexcept { return model_.isReading() && !model_.isQuietRead(); }
    // The section is History or Search.
    bool canShowFeed() const;
    // The repository has a snapshot and the section is History or Search.
    bool canShowHistory() const;
    // canShowHistory, and neither a write nor a history read runs.
    bool canBrowseHistory() const;

    RelayCommand* showStatusHistoryCommand();
    RelayCommand* copyCommitIdCommand();
    RelayCommand* clearFileHistoryCommand();
    RelayCommand* toggleHistoryScopeCommand();
    AsyncCommand* loadMoreHistoryCommand();
    RelayCommand* searchHistoryCommand();

    CommitDetailsViewModel* details() const noexcept { return details_; }
    // Set once by the composition, which makes the pane over the model's details a child of this.
    void setDetails(CommitDetailsViewModel* details) { details_ = details; }
    RelayCommand* showCommitFileHistoryCommand();

    // The navigator's section changed.
    void followSection();
    // The section was chosen again while it was shown.
    void reselect(Domain::WorkspaceSection section);
    // Lists the history of the file with that display path, in the History section.
    void showFileHistory(const QString& path);
    // Shows the text as a search, in the Search section.
    void search(const QString& text);
    // Searches for the full id and selects that commit once the page is read; another text selects nothing.
    QCoro::Task<> findCommitAsync(QString id);
    void copyCommitId();
    void clearFileHistory();

signals:
    void searchQueryChanged();
    void filePathChanged();
    void historyAllBranchesChanged();
    void titleChanged();
    void isSearchChanged();
    void showsGraphChanged();
    void historyScopeTipChanged();
    void pageChanged();
    void selectedCommitChanged();
    void isHistoryBusyChanged();
    void showHistoryCancelChanged();

private:
    void restart(bool delay, bool quiet);
    void setFilePath(std::optional<QString> path);
    void announceSection();
    Domain::WorkspaceSection section() const { return navigator_.section(); }

    QPointer<Application::Repository> repository_;
    Application::HistoryModel& model_;
    Navigator& navigator_;
    HistoryList* commits_ = nullptr;
    QString searchQuery_;
    std::optional<QString> filePath_;
    bool historyAllBranches_ = true;
    HostSource hostSource_;
    RelayCommand* showStatusHistoryCommand_ = nullptr;
    RelayCommand* copyCommitIdCommand_ = nullptr;
    RelayCommand* clearFileHistoryCommand_ = nullptr;
    RelayCommand* toggleHistoryScopeCommand_ = nullptr;
    AsyncCommand* loadMoreHistoryCommand_ = nullptr;
    RelayCommand* searchHistoryCommand_ = nullptr;
    CommitDetailsViewModel* details_ = nullptr;
    RelayCommand* showCommitFileHistoryCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
