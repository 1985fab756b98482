#pragma once

#include "Application/Setup/GitSetup.h"
#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Setup/GitFeatures.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace Orvo::Application {

// The Git page of the settings window: the facts of the git in use, whether the user chose it, the page's message,
// and choosing another git or forgetting the choice. It follows the setup's finding from its creation until
// detach(). The page loads it when it opens and detaches it when it closes. UI thread.
class GitSettingsModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Orvo::Domain::DetailFact> facts READ facts NOTIFY factsChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool isChosen READ isChosen NOTIFY isChosenChanged FINAL)

public:
    explicit GitSettingsModel(GitSetup& setup, QObject* parent = nullptr);

    const QList<Domain::DetailFact>& facts() const noexcept { return facts_; }
    const QString& message() const noexcept { return message_; }
    bool isChosen() const noexcept { return isChosen_; }
    // What the git in use offers, from the last load.
    const std::optional<Domain::GitFeatures>& features() const noexcept { return features_; }

    // Reads what the git in use offers, then shows the facts.
    QCoro::Task<> loadAsync();
    // Tries the chosen file; the message words its problem, or is empty when it works.
    QCoro::Task<> chooseAsync(QString path);
    // Forgets the choice when another git works; otherwise the message says the chosen one stays.
    QCoro::Task<> forgetChoiceAsync();
    // Stops following the setup.
    void detach();

signals:
    void factsChanged();
    void messageChanged();
    void isChosenChanged();

private:
    void show();
    void setFacts(const QList<Domain::DetailFact>& facts);
    void setMessage(const QString& message);
    void setIsChosen(bool chosen);

    QPointer<GitSetup> setup_;
    QMetaObject::Connection following_;
    QList<Domain::DetailFact> facts_;
    QString message_;
    bool isChosen_ = false;
    std::optional<Domain::GitFeatures> features_;
};

} // namespace Orvo::Application
