#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Publish/PublishTarget.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The branches of one remote a branch can be published to: the branch's own name first (new when the remote lacks
// it), then every other branch of that remote, with the chosen one, its warning and what publishing will do. The
// remote branch box shows the options' texts and selects by index. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class PublishTargetList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The target list belongs to the publish draft.")
    // "main · new branch on origin", "release · existing on origin"
    Q_PROPERTY(QStringList items READ displays NOTIFY itemsChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedChanged FINAL)
    Q_PROPERTY(QString warning READ warning NOTIFY selectedChanged FINAL)
    Q_PROPERTY(bool hasWarning READ hasWarning NOTIFY selectedChanged FINAL)
    Q_PROPERTY(QString summary READ summary NOTIFY selectedChanged FINAL)

public:
    explicit PublishTargetList(QObject* parent = nullptr);

    const QList<Domain::PublishTarget>& targets() const noexcept { return items_; }
    QStringList displays() const;
    // The chosen target; none when nothing is chosen.
    const Domain::PublishTarget* selected() const;
    int selectedIndex() const noexcept { return selected_; }
    void setSelectedIndex(int index);
    QString warning() const;
    bool hasWarning() const { return !warning().isEmpty(); }
    QString summary() const;

    // The targets for the remote and the branch in the catalog; the chosen name stays chosen while it is offered.
    void update(const Domain::BranchCatalog& catalog, const std::optional<QString>& remote,
        const std::optional<QString>& branch);
    // The first target of that name; else the first target; else none.
    void select(const std::optional<QString>& name);

signals:
    void itemsChanged();
    void selectedChanged();

private:
    std::optional<Domain::BranchCatalog> catalog_;
    QMap<QString, QStringList> index_;
    std::optional<QString> remote_;
    std::optional<QString> branch_;
    QList<Domain::PublishTarget> items_;
    int selected_ = -1;
};

} // namespace Orvo::ViewModels
