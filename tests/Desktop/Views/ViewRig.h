#pragma once

// Loads the application's views offscreen, with software rendering, as the application does.

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// A component of the module "Orvo" (its file name without ".qml"), created with the given initial properties.
inline std::unique_ptr<QObject> createView(QQmlEngine& engine, const QString& name, const QVariantMap& properties = {})
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvo/%1.qml").arg(name)));
    std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
    if (!view)
        throw std::runtime_error(component.errorString().toStdString());
    return view;
}

} // namespace Orvo::Tests
