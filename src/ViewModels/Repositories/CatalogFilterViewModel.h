#pragma once

#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Repositories/LocalRepositoryList.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// Which rows the repository list page shows: every list, the local list only, or one account's group.
enum class CatalogScope { All = 0, Local = 1, Account = 2 };

// The page's search box and scope switch, and the rows that pass them. The page writes the inputs (every local row
// and every account group) and then applies. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class CatalogFilterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The filter is offered by the repository list page.")
    Q_PROPERTY(QString catalogSearch READ catalogSearch WRITE setCatalogSearch NOTIFY catalogSearchChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::CatalogScope scope READ scope NOTIFY scopeChanged FINAL)
    // The account group shown with scope Account.
    Q_PROPERTY(QObject* filterGroup READ filterGroup NOTIFY filterGroupChanged FINAL)
    // LocalRepositoryRow objects.
    Q_PROPERTY(QList<QObject*> visibleLocalRows READ visibleLocalRowObjects NOTIFY visibleLocalRowsChanged FINAL)
    // The visible local rows as the page's local list shows them.
    Q_PROPERTY(Orvo::ViewModels::LocalRepositoryList* visibleLocalList READ visibleLocalList CONSTANT FINAL)
    Q_PROPERTY(bool hasVisibleLocalRows READ hasVisibleLocalRows NOTIFY hasVisibleLocalRowsChanged FINAL)
    Q_PROPERTY(bool isAllFilter READ isAllFilter NOTIFY isAllFilterChanged FINAL)
    Q_PROPERTY(bool isLocalFilter READ isLocalFilter NOTIFY isLocalFilterChanged FINAL)
    Q_PROPERTY(bool showLocalGroup READ showLocalGroup NOTIFY showLocalGroupChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showAllRepositoriesCommand READ showAllRepositoriesCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showLocalRepositoriesCommand READ showLocalRepositoriesCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showAccountCommand READ showAccountCommand CONSTANT FINAL)

public:
    using Rows = QList<LocalRepositoryRow*>;

    explicit CatalogFilterViewModel(QObject* parent = nullptr);

    const QString& catalogSearch() const noexcept { return catalogSearch_; }
    // A different text applies the filter before its change is announced.
    void setCatalogSearch(const QString& text);
    CatalogScope scope() const noexcept { return scope_; }
    QObject* filterGroup() const { return filterGroup_; }
    const Rows& visibleLocalRows() const noexcept { return visibleLocalRows_; }
    QList<QObject*> visibleLocalRowObjects() const;
    bool hasVisibleLocalRows() const { return !visibleLocalRows_.isEmpty(); }
    LocalRepositoryList* visibleLocalList() const noexcept { return visibleLocalList_; }
    bool isAllFilter() const noexcept { return scope_ == CatalogScope::All; }
    bool isLocalFilter() const noexcept { return scope_ == CatalogScope::Local; }
    bool showLocalGroup() const noexcept { return scope_ != CatalogScope::Account; }

    // The inputs; written without notices, before apply.
    const Rows& allLocalRows() const noexcept { return allLocalRows_; }
    void setAllLocalRows(Rows rows) { allLocalRows_ = std::move(rows); }
    const QList<QObject*>& allGroups() const noexcept { return allGroups_; }
    void setAllGroups(QList<QObject*> groups) { allGroups_ = std::move(groups); }

    // Sets the group, then the scope, then applies.
    void show(CatalogScope scope, QObject* group);
    // Scope Account with the group; nothing without one.
    void showAccount(QObject* group);
    // Recomputes the visible rows from the inputs, the scope and the search.
    void apply();

    RelayCommand* showAllRepositoriesCommand();
    RelayCommand* showLocalRepositoriesCommand();
    // Takes the account group.
    RelayCommand* showAccountCommand();

signals:
    void catalogSearchChanged();
    void scopeChanged();
    void filterGroupChanged();
    void visibleLocalRowsChanged();
    void hasVisibleLocalRowsChanged();
    void isAllFilterChanged();
    void isLocalFilterChanged();
    void showLocalGroupChanged();

private:
    void setScope(CatalogScope scope);
    void setFilterGroup(QObject* group);
    void setVisibleLocalRows(Rows rows);

    QString catalogSearch_;
    CatalogScope scope_ = CatalogScope::All;
    QPointer<QObject> filterGroup_;
    Rows visibleLocalRows_;
    LocalRepositoryList* visibleLocalList_ = nullptr;
    Rows allLocalRows_;
    QList<QObject*> allGroups_;
    RelayCommand* showAllRepositoriesCommand_ = nullptr;
    RelayCommand* showLocalRepositoriesCommand_ = nullptr;
    RelayCommand* showAccountCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
