#pragma once

#include "Application/Catalog/HostedRepositories.h"
#include "Application/Threading/TimeProvider.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Repositories/RemoteRepositoryList.h"
#include "ViewModels/Repositories/RemoteRepositoryRow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// One signed-in account's foldable group on the repository list page: the account's hosted repositories as rows
// (made anew whenever a listing lands), the rows the page filter lets through, the group's selection and its load
// state in words. Listed only when asked. UI thread only.
class AccountGroup final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An account group is made by the repository list page.")
    // RemoteRepositoryRow objects.
    Q_PROPERTY(QList<QObject*> rows READ rowObjects NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QList<QObject*> visibleRows READ visibleRowObjects NOTIFY visibleRowsChanged FINAL)
    Q_PROPERTY(bool hasVisibleRows READ hasVisibleRows NOTIFY hasVisibleRowsChanged FINAL)
    // The visible rows as the group's list shows them.
    Q_PROPERTY(Orvo::ViewModels::RemoteRepositoryList* visibleList READ visibleList CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::RemoteRepositoryRow* selectedRow READ selectedRow WRITE setSelectedRow NOTIFY
            selectedRowChanged FINAL)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged FINAL)
    Q_PROPERTY(bool isFiltered READ isFiltered WRITE setIsFiltered NOTIFY isFilteredChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Fold* fold READ fold CONSTANT FINAL)
    Q_PROPERTY(QString providerName READ providerName CONSTANT FINAL)
    Q_PROPERTY(QString iconKind READ iconKind CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged FINAL)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged FINAL)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged FINAL)
    Q_PROPERTY(QString loadText READ loadText NOTIFY loadTextChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY hasMessageChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* loadCommand READ loadCommand CONSTANT FINAL)

public:
    using Rows = QList<RemoteRepositoryRow*>;

    // The hosted list outlives the group's use; the clock gives "now" for the rows' times.
    AccountGroup(Application::HostedRepositories& hosted, std::shared_ptr<Application::TimeProvider> clock,
        QObject* parent = nullptr);

    Application::HostedRepositories* hosted() const { return hosted_; }
    const Domain::AccountInfo& account() const noexcept { return account_; }
    const Rows& rows() const noexcept { return rows_; }
    QList<QObject*> rowObjects() const;
    const Rows& visibleRows() const noexcept { return visibleRows_; }
    QList<QObject*> visibleRowObjects() const;
    // Set by the page filter; the same list changes nothing.
    void setVisibleRows(Rows rows);
    bool hasVisibleRows() const { return !visibleRows_.isEmpty(); }
    RemoteRepositoryList* visibleList() const noexcept { return visibleList_; }
    RemoteRepositoryRow* selectedRow() const { return selectedRow_; }
    void setSelectedRow(RemoteRepositoryRow* row);
    bool isVisible() const noexcept { return isVisible_; }
    void setIsVisible(bool visible);
    bool isFiltered() const noexcept { return isFiltered_; }
    void setIsFiltered(bool filtered);
    Fold* fold() const noexcept { return fold_; }
    QString providerName() const;
    QString iconKind() const;
    QString title() const;
    QString countText() const { return QString::number(rows_.size()); }
    QString headerText() const;
    bool isLoading() const;
    bool isLoaded() const;
    QString loadText() const;
    QString message() const;
    bool hasMessage() const { return !message().isEmpty(); }

    // Lists the account's repositories; enabled while no listing runs.
    AsyncCommand* loadCommand();

signals:
    void rowsChanged();
    void visibleRowsChanged();
    void hasVisibleRowsChanged();
    void selectedRowChanged();
    void isVisibleChanged();
    void isFilteredChanged();
    void countTextChanged();
    void headerTextChanged();
    void isLoadingChanged();
    void isLoadedChanged();
    void loadTextChanged();
    void messageChanged();
    void hasMessageChanged();

private:
    void takeRows();
    void announceMessage();

    QPointer<Application::HostedRepositories> hosted_;
    Domain::AccountInfo account_;
    std::shared_ptr<Application::TimeProvider> clock_;
    Rows rows_;
    Rows visibleRows_;
    RemoteRepositoryList* visibleList_ = nullptr;
    QPointer<RemoteRepositoryRow> selectedRow_;
    bool isVisible_ = true;
    bool isFiltered_ = false;
    Fold* fold_;
    AsyncCommand* loadCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
