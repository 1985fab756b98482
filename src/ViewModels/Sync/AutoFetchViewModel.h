#pragma once

#include "Domain/Presentation/Text/AutoFetchText.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class AutoFetchModel;
class LayoutPreferences;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The automatic-fetch choice of the settings window and the Fetch button's tip. One per process. UI thread only.
class AutoFetchViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The automatic fetch is offered by the shell.")
    Q_PROPERTY(QStringList optionLabels READ optionLabels CONSTANT FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedChanged FINAL)
    Q_PROPERTY(QString fetchTip READ fetchTip NOTIFY fetchTipChanged FINAL)

public:
    // The model and the preferences it follows outlive the view model.
    AutoFetchViewModel(
        Application::AutoFetchModel& model, Application::LayoutPreferences& preferences, QObject* parent = nullptr);

    // Off, every minute, every 5 minutes, every 15 minutes.
    const QList<Domain::AutoFetchOption>& options() const { return Domain::AutoFetchText::options(); }
    QStringList optionLabels() const;
    // The option of the model's interval.
    Domain::AutoFetchOption selected() const;
    // Keeps the option's interval as the preference the model follows.
    void setSelected(const Domain::AutoFetchOption& option);
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // "Fetch (Ctrl+Shift+F)" and what the automatic fetch does.
    QString fetchTip() const;

signals:
    void selectedChanged();
    void fetchTipChanged();

private:
    QPointer<Application::AutoFetchModel> model_;
    QPointer<Application::LayoutPreferences> preferences_;
};

} // namespace Orvo::ViewModels
