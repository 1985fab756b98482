#pragma once

#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/History/CommitDetails.h"
#include "Domain/Naming/GitIdentity.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;
class StatusBarState;

// Amend mode of the commit composer: reads the last commit so that its message and author can be edited, remembers
// which commit is amended and what the composer held before, ends by itself when HEAD moves or an amending commit
// succeeded, warns when the commit is already on the upstream, and writes the amending commit through the
// repository's writer. Lives on the UI thread as long as its Repository.
class AmendModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAmending READ isAmending NOTIFY isAmendingChanged FINAL)
    Q_PROPERTY(bool canOffer READ canOffer NOTIFY canOfferChanged FINAL)
    Q_PROPERTY(QString warning READ warning NOTIFY warningChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    static inline const QString notReadNotice = QStringLiteral(
        "The last commit's message could not be read, so the amend did not start. Your message is as you left it.");

    // Without a workspace the last commit is never read, so amend mode never starts.
    AmendModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace,
        std::shared_ptr<StatusBarState> statusBar, QObject* parent = nullptr);
    ~AmendModel() override;

    bool isAmending() const noexcept { return isAmending_; }
    // The author of the commit being amended, once it was read.
    const std::optional<Domain::GitIdentity>& author() const noexcept { return author_; }
    // HEAD when amend mode last started; none on an unborn branch.
    const std::optional<QString>& amendedHead() const noexcept { return amendedHead_; }
    // What the composer held when amend mode last started; it puts that back when amend mode ends.
    const QString& messageBeforeAmend() const noexcept { return messageBeforeAmend_; }

    // The repository can be written and HEAD is a commit.
    bool canOffer() const;
    // The sentence warning that the commit is already on the upstream; empty otherwise.
    QString warning() const;

    // Starts amend mode and reads the last commit: its full message, or none when it could not be read (amend mode
    // then ends with a notice) or when amend mode was ended or begun again while it was read (nothing changes).
    QCoro::Task<std::optional<QString>> beginAsync(QString currentMessage);
    // The details of HEAD's commit; none without a workspace, snapshot or HEAD, and when the read fails.
    QCoro::Task<std::optional<Domain::CommitDetails>> readLastCommitAsync();
    // Amends HEAD's commit with the message and what is staged, planned on the snapshot current when the writer
    // runs it.
    QCoro::Task<std::optional<Domain::GitWriteResult>> amendAsync(QString message);
    // The composer switches amend mode off: not amending, no author.
    void end();

signals:
    void isAmendingChanged();
    void authorChanged();
    void canOfferChanged();
    void warningChanged();

private:
    void setAuthor(std::optional<Domain::GitIdentity> author);
    void setIsAmending(bool value);
    void follow(const Snapshot& snapshot);
    void followWritten();

    Repository& repository_;
    std::shared_ptr<IHistoryWorkspace> workspace_;
    std::shared_ptr<StatusBarState> statusBar_;
    bool isAmending_ = false;
    std::optional<Domain::GitIdentity> author_;
    std::optional<QString> amendedHead_;
    QString messageBeforeAmend_;
    // Counts the begins, so that a read finishing after another begin on the same HEAD is told apart from it.
    quint64 begins_ = 0;
};

} // namespace Orvo::Application
