#pragma once

#include "Domain/Accounts/AccountProvider.h"
#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Branches/PullRequestPage.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::ViewModels {

// One branch of the branch picker with the flags and texts its row binds. Equal when its branch, current flag and
// request page are.
struct BranchRow {
    Q_GADGET
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent FINAL)
    Q_PROPERTY(bool isRemote READ isRemote FINAL)
    Q_PROPERTY(bool canRename READ canRename FINAL)
    Q_PROPERTY(bool canRequest READ canRequest FINAL)
    Q_PROPERTY(bool hasRequest READ hasRequest FINAL)
    Q_PROPERTY(bool canDelete READ canDelete FINAL)
    Q_PROPERTY(bool canMerge READ canMerge FINAL)
    Q_PROPERTY(QString requestLabel READ requestLabel FINAL)
    Q_PROPERTY(QString requestIcon READ requestIcon FINAL)
    Q_PROPERTY(QString mergeTip READ mergeTip FINAL)
    Q_PROPERTY(QString deleteTitle READ deleteTitle FINAL)
    Q_PROPERTY(QString deleteSubtitle READ deleteSubtitle FINAL)
    Q_PROPERTY(QString deleteText READ deleteText FINAL)
    Q_PROPERTY(QString tooltip READ tooltip FINAL)

public:
    Domain::BranchInfo branch;
    bool isCurrent = false;
    std::optional<Domain::PullRequestPage> request;
    // The page's provider, else the catalog's.
    std::optional<Domain::AccountProvider> requestProvider;

    QString name() const { return branch.name; }
    bool isRemote() const { return branch.isRemote; }
    bool canRename() const { return !branch.isRemote; }
    bool canRequest() const { return !branch.isRemote; }
    bool hasRequest() const { return request.has_value(); }
    bool canDelete() const { return !isCurrent; }
    bool canMerge() const { return !isCurrent; }
    QString requestLabel() const;
    QString requestIcon() const;
    QString mergeTip() const;
    QString deleteTitle() const;
    QString deleteSubtitle() const;
    QString deleteText() const;
    QString tooltip() const;

    bool operator==(const BranchRow& other) const = default;
};

using BranchRowPointer = std::shared_ptr<const BranchRow>;

// One remote's section of the branch list: "REMOTE · " and the remote's name above its rows.
struct BranchGroup {
    QString remote;
    QList<BranchRowPointer> rows;

    QString title() const { return QStringLiteral("REMOTE · ") + remote; }
    bool operator==(const BranchGroup& other) const = default;
};

// The branch list the picker shows for one catalog, immutable and shared. Filtered lists share the rows of the list
// they were filtered from, so a branch keeps the same row object whatever is typed, and filtering builds no row.
class BranchList final : public std::enable_shared_from_this<BranchList> {
    struct Token { };

public:
    using Pointer = std::shared_ptr<const BranchList>;
    // Rows by branch ref.
    using RowMap = QHash<QString, BranchRowPointer>;

    BranchList(Token, Domain::BranchCatalog catalog, std::shared_ptr<const RowMap> rows);

    // The list of the catalog, with a new row for each of its branches.
    static Pointer of(const Domain::BranchCatalog& catalog);
    // The list of the empty catalog (one shared object).
    static const Pointer& empty();
    // The branches whose names contain the trimmed text, ignoring case, as rows of this list; this very list when
    // the filter keeps everything.
    Pointer filter(QStringView text) const;

    const Domain::BranchCatalog& catalog() const noexcept { return catalog_; }
    const BranchRowPointer& current() const noexcept { return current_; }
    bool hasCurrent() const noexcept { return current_ != nullptr; }
    const QList<BranchRowPointer>& local() const noexcept { return local_; }
    bool hasLocal() const noexcept { return !local_.isEmpty(); }
    const QList<BranchGroup>& remoteGroups() const noexcept { return remoteGroups_; }
    bool hasAny() const noexcept { return current_ || !local_.isEmpty() || !remoteGroups_.isEmpty(); }
    // The row of the catalog's first match (first local, else first remote, else current); null when none.
    BranchRowPointer firstMatch() const;
    // Every row in the order shown: current, local, then each remote group's.
    QList<BranchRowPointer> allRows() const;

private:
    BranchRowPointer rowOf(const Domain::BranchInfo& branch) const;

    Domain::BranchCatalog catalog_;
    std::shared_ptr<const RowMap> rows_;
    BranchRowPointer current_;
    QList<BranchRowPointer> local_;
    QList<BranchGroup> remoteGroups_;
};

} // namespace Orvo::ViewModels

Q_DECLARE_METATYPE(Orvo::ViewModels::BranchRow)
