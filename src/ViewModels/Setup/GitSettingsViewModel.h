#pragma once

#include "Application/Setup/GitSettingsModel.h"
#include "Domain/Presentation/DetailFacts.h"
#include "ViewModels/Commands/AsyncCommand.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The Git page of the settings window: the facts of the git in use, the page's last message, whether the user chose
// that git, and forgetting the choice. It announces each change of the model as its own. The settings window's host
// makes one with each window. UI thread.
class GitSettingsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The git settings view model is made by the settings window's host.")
    // The facts as the views read them: DetailFact values.
    Q_PROPERTY(QVariantList facts READ factItems NOTIFY factsChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool isChosen READ isChosen NOTIFY isChosenChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* forgetChoiceCommand READ forgetChoiceCommand CONSTANT FINAL)

public:
    explicit GitSettingsViewModel(Application::GitSettingsModel& model, QObject* parent = nullptr);

    // Program, version and origin, then what the git offers once it was described; empty while git has a problem.
    QList<Domain::DetailFact> facts() const;
    QVariantList factItems() const;
    QString message() const;
    bool isChosen() const;

    // Forgets the remembered git when another one works; otherwise the message says the chosen one stays.
    AsyncCommand* forgetChoiceCommand();

signals:
    void factsChanged();
    void messageChanged();
    void isChosenChanged();

private:
    QCoro::Task<> forgetChoiceAsync();

    QPointer<Application::GitSettingsModel> model_;
    AsyncCommand* forgetChoiceCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
