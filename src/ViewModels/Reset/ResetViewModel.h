#pragma once

#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Status/ResetMode.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class HistoryModel;
class ResetModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The reset dialog: the current branch moved back to a commit chosen in the history, soft, mixed or hard, asked
// before git runs. Every request starts in mixed mode; the three mode flags are views of the one mode (writing
// true chooses that mode, writing false changes nothing), and what a hard reset loses shows only for hard. The
// title, refusal and warnings read the reset model while the question is open and are empty otherwise. UI thread
// only; lives as long as the repository's feature set.
class ResetViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reset dialog is offered by the workspace.")
    // 0 soft, 1 mixed, 2 hard.
    Q_PROPERTY(int mode READ modeValue WRITE setModeValue NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isSoft READ isSoft WRITE setIsSoft NOTIFY isSoftChanged FINAL)
    Q_PROPERTY(bool isMixed READ isMixed WRITE setIsMixed NOTIFY isMixedChanged FINAL)
    Q_PROPERTY(bool isHard READ isHard WRITE setIsHard NOTIFY isHardChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged FINAL)
    Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY hasRefusalChanged FINAL)
    Q_PROPERTY(QString pushedWarning READ pushedWarning NOTIFY pushedWarningChanged FINAL)
    Q_PROPERTY(QString loss READ loss NOTIFY lossChanged FINAL)
    // The subject is the commit to reset to.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* question READ questionBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestResetCommand READ requestResetCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit ResetViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~ResetViewModel() override;

    Domain::ResetMode mode() const noexcept { return mode_; }
    // Ignores an equal mode.
    void setMode(Domain::ResetMode mode);
    int modeValue() const noexcept { return static_cast<int>(mode_); }
    // A number outside the three modes is ignored.
    void setModeValue(int mode);
    bool isSoft() const noexcept { return mode_ == Domain::ResetMode::Soft; }
    bool isMixed() const noexcept { return mode_ == Domain::ResetMode::Mixed; }
    bool isHard() const noexcept { return mode_ == Domain::ResetMode::Hard; }
    // True chooses the mode; false changes nothing.
    void setIsSoft(bool chosen);
    void setIsMixed(bool chosen);
    void setIsHard(bool chosen);

    QString title() const;
    QString refusal() const;
    bool hasRefusal() const { return !refusal().isEmpty(); }
    QString pushedWarning() const;
    QString loss() const;
    Confirmation<Domain::HistoryCommit>* question() const noexcept { return question_; }
    ConfirmationBase* questionBlock() const noexcept { return question_; }

    // Reads how far the branch would move, sets mixed and asks; without a commit nothing.
    QCoro::Task<> requestAsync(std::optional<Domain::HistoryCommit> commit);
    AsyncCommand* requestResetCommand();

signals:
    void modeChanged();
    void isSoftChanged();
    void isMixedChanged();
    void isHardChanged();
    void titleChanged();
    void refusalChanged();
    void hasRefusalChanged();
    void pushedWarningChanged();
    void lossChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Application::ResetModel& model_;
    Application::HistoryModel& history_;
    Domain::ResetMode mode_ = Domain::ResetMode::Mixed;
    Confirmation<Domain::HistoryCommit>* question_;
    AsyncCommand* requestResetCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
