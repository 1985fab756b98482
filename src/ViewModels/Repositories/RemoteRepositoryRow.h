/*
 * Joins a provider's record of a repository, fixed for the life of the object, with a link to a
 * local row that may come and go. The record and the account have no setters, which is why the
 * properties worded from them are CONSTANT, while those worded from the link carry a notify
 * signal. A property that comes to depend on the link therefore needs a signal of its own, raised
 * in setLocal.
 */
#pragma once

#include "Application/Threading/TimeProvider.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// One hosted repository of an account group, worded for the page, with the listed local clone the page matched to
// it. Every text is plain: provider data is never read as markup. UI thread only.
class RemoteRepositoryRow final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A hosted row is made by its account group.")
    Q_PROPERTY(Orvo::ViewModels::LocalRepositoryRow* local READ local WRITE setLocal NOTIFY localChanged FINAL)
    Q_PROPERTY(QString fullName READ fullName CONSTANT FINAL)
    Q_PROPERTY(bool isCloned READ isCloned NOTIFY isClonedChanged FINAL)
    Q_PROPERTY(QString iconKind READ iconKind NOTIFY iconKindChanged FINAL)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged FINAL)
    // Computed when read; not refreshed as time passes.
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged FINAL)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged FINAL)
    Q_PROPERTY(QString visibilityText READ visibilityText CONSTANT FINAL)
    Q_PROPERTY(QString defaultBranchText READ defaultBranchText CONSTANT FINAL)
    Q_PROPERTY(QString updatedText READ updatedText CONSTANT FINAL)
    Q_PROPERTY(QString webText READ webText CONSTANT FINAL)
    Q_PROPERTY(QString providerName READ providerName CONSTANT FINAL)
    Q_PROPERTY(QString providerIconKind READ providerIconKind CONSTANT FINAL)
    Q_PROPERTY(QString viewText READ viewText CONSTANT FINAL)

public:
    // The record and account are taken by value and moved in, so the row keeps its own copies and
    // does not follow later changes to the caller's.
    RemoteRepositoryRow(std::shared_ptr<Application::TimeProvider> clock, Domain::RemoteRepository remote,
        Domain::AccountInfo account, QObject* parent = nullptr);

    // The reference points into the row, so it must not be kept longer than the row, for example
    // across a co_await.
    const Domain::RemoteRepository& remote() const noexcept { return remote_; }
    const Domain::AccountInfo& account() const noexcept { return account_; }
    LocalRepositoryRow* local() const { return local_; }
    // Null clears the link; giving the row already linked raises nothing.
    void setLocal(LocalRepositoryRow* row);

    QString fullName() const { return remote_.fullName; }
    // True means that a listed folder was matched, not that the folder is still usable; opening
    // also asks the local row's isValid().
    bool isCloned() const { return local_ != nullptr; }
    QString iconKind() const;
    QString stateText() const;
    QString subtitleText() const;
    QString note() const;
    QString visibilityText() const;
    QString defaultBranchText() const;
    QString updatedText() const;
    QString webText() const;
    QString providerName() const;
    QString providerIconKind() const;
    QString viewText() const;

signals:
    // These six are raised together by setLocal, after the link has changed, so a handler of any
    // one of them reads the new state from all the getters.
    void localChanged();
    void isClonedChanged();
    void iconKindChanged();
    void stateTextChanged();
    void subtitleTextChanged();
    void noteChanged();

private:
    std::shared_ptr<Application::TimeProvider> clock_;
    Domain::RemoteRepository remote_;
    Domain::AccountInfo account_;
    // Not owned: a QPointer, so a local row that is destroyed reads as null here instead of
    // dangling.
    QPointer<LocalRepositoryRow> local_;
};

} // namespace Orvo::ViewModels
