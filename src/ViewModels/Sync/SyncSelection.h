#pragma once

#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Sync/SyncBranchChoice.h"
#include "Domain/Sync/SyncTargetSelection.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Sync/SyncBranchRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace Orvo::ViewModels {

// The two pickers' state for one sync target: the chosen remote, the remote's branch rows, the chosen branch and
// the upstream search. The user's choices raise changed(); rows applied from the remotes model do not. UI thread
// only.
class SyncSelection final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The selection is offered by the sync panel.")
    Q_PROPERTY(QString remoteName READ remoteName WRITE setRemoteName NOTIFY remoteNameChanged FINAL)
    // The target's remotes, the chosen one marked: each row a SyncRemoteRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* remoteRows READ remoteRowModel CONSTANT FINAL)
    Q_PROPERTY(QString remoteLabel READ remoteLabel NOTIFY remoteNameChanged FINAL)
    // The rows as SyncBranchRow objects.
    Q_PROPERTY(QVariantList branches READ branchValues NOTIFY branchesChanged FINAL)
    Q_PROPERTY(QVariantList visible READ visibleValues NOTIFY visibleChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::SyncBranchRow* selectedBranch READ selectedBranch NOTIFY selectedBranchChanged FINAL)
    Q_PROPERTY(QString branchLabel READ branchLabel NOTIFY selectedBranchChanged FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)

public:
    using Row = std::shared_ptr<SyncBranchRow>;
    using Rows = QList<Row>;

    // "Choose remote"
    static const QString& chooseRemote();
    // "Choose branch"
    static const QString& chooseBranch();

    // The empty target and branch choice, no rows, search "".
    static std::unique_ptr<SyncSelection> makeEmpty(QObject* parent = nullptr);
    SyncSelection(Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice, const Rows& rows,
        const QString& search, QObject* parent = nullptr);
    ~SyncSelection() override;

    // A new selection for the model's new target: this search text, and the same rows when the branch list is the
    // very list this selection shows.
    std::unique_ptr<SyncSelection> following(
        Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice, QObject* parent = nullptr) const;
    // Shows the model's current target and branch choice; the remote name stays, and changed() is not raised.
    void show(Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice);

    const Domain::SyncTargetSelection& target() const noexcept { return target_; }
    const Domain::SyncBranchChoice& choice() const noexcept { return choice_; }
    QString remoteName() const { return remoteName_.value_or(QString()); }
    const std::optional<QString>& chosenRemote() const noexcept { return remoteName_; }
    void setRemoteName(const QString& name);
    std::optional<Domain::RepositoryRemote> remote() const { return target_.remote(); }
    const QList<SyncRemoteRow>& remoteRows() const noexcept { return remoteRows_->rows(); }
    ValueRows* remoteRowModel() const noexcept { return remoteRows_; }
    QString remoteLabel() const;
    const Rows& branches() const noexcept { return branches_; }
    const Rows& visible() const noexcept { return visible_; }
    QList<QObject*> branchObjects() const;
    QList<QObject*> visibleObjects() const;
    QVariantList branchValues() const;
    QVariantList visibleValues() const;
    SyncBranchRow* selectedBranch() const noexcept { return selected_.get(); }
    // Selects the row (one of branches(), or null); the user's choice raises changed().
    void setSelectedBranch(SyncBranchRow* row);
    QString branchLabel() const;
    const QString& search() const noexcept { return search_; }
    void setSearch(const QString& search);

signals:
    // The user's choice of remote or branch changed.
    void changed();
    void remoteNameChanged();
    void branchesChanged();
    void visibleChanged();
    void selectedBranchChanged();
    void searchChanged();

private:
    void followRemotes();
    Rows rowsFor(const Domain::SyncBranchChoice& choice) const;
    void applyRows(const Rows& rows, const std::optional<Domain::SyncBranch>& chosen);
    void setBranches(const Rows& rows);
    void setVisible(const Rows& rows);
    Rows filtered() const;
    void select(const Row& row);

    Domain::SyncTargetSelection target_;
    Domain::SyncBranchChoice choice_;
    std::optional<QString> remoteName_;
    ValueRowsOf<SyncRemoteRow>* remoteRows_;
    Rows branches_;
    Rows visible_;
    Row selected_;
    QString search_;
    bool applying_ = false;
};

} // namespace Orvo::ViewModels
