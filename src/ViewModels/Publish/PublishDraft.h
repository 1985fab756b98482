#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Publish/PublishInput.h"
#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Views/Sync/PublishContext.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Publish/PublishTargetList.h"

#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The publish form: how to put the open repository, or its current branch, on a remote. Mode 0 creates a hosted
// repository and adds it, mode 1 adds a remote by its address, mode 2 pushes the branch to a remote the repository
// has. It holds the fields, their sentences and what publishing will do; every change raises its own signal and
// then fieldsChanged, which carries the errors, the summary, the validity and whatever follows the mode and the
// context. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class PublishDraft : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The publish draft belongs to the publish dialog.")
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isProviderMode READ isProviderMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isUrlMode READ isUrlMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isBranchMode READ isBranchMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool showModeSwitch READ showModeSwitch NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setIsPrivate NOTIFY isPrivateChanged FINAL)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY isPrivateChanged FINAL)
    Q_PROPERTY(QString remoteUrl READ remoteUrl WRITE setRemoteUrl NOTIFY remoteUrlChanged FINAL)
    Q_PROPERTY(QString remoteName READ remoteName WRITE setRemoteName NOTIFY remoteNameChanged FINAL)
    // The names of the repository's remotes, for the remote box.
    Q_PROPERTY(QStringList remoteNames READ remoteNames NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(int existingRemoteIndex READ existingRemoteIndex WRITE setExistingRemoteIndex NOTIFY
            existingRemoteChanged FINAL)
    Q_PROPERTY(bool pushAfter READ pushAfter WRITE setPushAfter NOTIFY pushAfterChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::PublishTargetList* targets READ targets CONSTANT FINAL)
    Q_PROPERTY(bool showRemoteName READ showRemoteName NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString nameError READ nameError NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(bool hasNameError READ hasNameError NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString remoteError READ remoteError NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(bool hasRemoteError READ hasRemoteError NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString summary READ summary NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY fieldsChanged FINAL)

public:
    explicit PublishDraft(QObject* parent = nullptr);

    const Domain::PublishContext& context() const noexcept { return context_; }
    void setContext(Domain::PublishContext context);

    int mode() const noexcept { return static_cast<int>(mode_); }
    Domain::PublishKind kind() const noexcept { return mode_; }
    void setMode(int mode);
    bool isProviderMode() const noexcept { return mode_ == Domain::PublishKind::CreateRepository; }
    bool isUrlMode() const noexcept { return mode_ == Domain::PublishKind::AddRemote; }
    bool isBranchMode() const noexcept { return mode_ == Domain::PublishKind::ExistingRemote; }
    bool showModeSwitch() const noexcept { return !isBranchMode(); }
    // "Publish branch" in mode 2, else "Publish repository".
    QString title() const;
    QString subtitle() const;

    const QString& name() const noexcept { return name_; }
    void setName(const QString& name);
    bool isPrivate() const noexcept { return isPrivate_; }
    void setIsPrivate(bool isPrivate);
    bool isPublic() const noexcept { return !isPrivate_; }
    const QString& remoteUrl() const noexcept { return remoteUrl_; }
    void setRemoteUrl(const QString& address);
    const QString& remoteName() const noexcept { return remoteName_; }
    void setRemoteName(const QString& name);
    QStringList remoteNames() const;
    const std::optional<Domain::RepositoryRemote>& existingRemote() const noexcept { return existingRemote_; }
    void setExistingRemote(std::optional<Domain::RepositoryRemote> remote);
    int existingRemoteIndex() const;
    void setExistingRemoteIndex(int index);
    bool pushAfter() const noexcept { return pushAfter_; }
    void setPushAfter(bool push);
    PublishTargetList* targets() const noexcept { return targets_; }

    bool showRemoteName() const;
    QString nameError() const;
    bool hasNameError() const { return !nameError().isEmpty(); }
    QString remoteError() const;
    bool hasRemoteError() const { return !remoteError().isEmpty(); }
    QString summary() const;
    bool isValid() const;
    // The form as a record, built on every read.
    Domain::PublishInput input() const;

    // Every field from the context's defaults, and the dialog shown; the chosen target name stays chosen while
    // the remote offers it.
    void open(const Domain::PublishContext& context, const Domain::BranchCatalog& catalog);
    // Follows a new snapshot, keeping the chosen remote by name and the chosen target.
    void updateContext(const Domain::PublishContext& context);
    // Rebuilds the targets from a new branch list.
    void updateTargets(const Domain::BranchCatalog& catalog);
    void resetFields() override;

signals:
    void modeChanged();
    void nameChanged();
    void isPrivateChanged();
    void remoteUrlChanged();
    void remoteNameChanged();
    void existingRemoteChanged();
    void pushAfterChanged();
    void fieldsChanged();

private:
    const Domain::RepositorySnapshot* snapshot() const;
    std::optional<QString> targetName() const;

    Domain::PublishContext context_;
    Domain::BranchCatalog catalog_;
    Domain::PublishKind mode_ = Domain::PublishKind::CreateRepository;
    QString name_;
    bool isPrivate_ = true;
    QString remoteUrl_;
    QString remoteName_ = QStringLiteral("origin");
    std::optional<Domain::RepositoryRemote> existingRemote_;
    bool pushAfter_ = false;
    PublishTargetList* targets_;
};

} // namespace Orvo::ViewModels
