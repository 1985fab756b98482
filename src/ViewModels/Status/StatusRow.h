#pragma once

#include "Domain/Ignore/IgnoreChoice.h"
#include "Domain/Status/FileStatus.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// One row of the staged or unstaged list: a file's status and the side it is shown on, with its texts computed on
// each read. Rows are made whenever one is needed and never kept by the lists; two rows are equal when their files
// and sides are.
struct StatusRow {
    Q_GADGET
    // A value type of the QML module: a list row binds through a "statusRow" property.
    QML_VALUE_TYPE(statusRow)
    Q_PROPERTY(bool fromIndex MEMBER fromIndex FINAL)
    Q_PROPERTY(QString pathText READ pathText FINAL)
    Q_PROPERTY(QString originalPathText READ originalPathText FINAL)
    Q_PROPERTY(QString source READ source FINAL)
    Q_PROPERTY(QString code READ code FINAL)
    Q_PROPERTY(QString description READ description FINAL)
    Q_PROPERTY(bool isFile READ isFile FINAL)
    Q_PROPERTY(bool offersIgnore READ offersIgnore FINAL)
    // Each an IgnoreChoice, or nothing when the path offers no such rule.
    Q_PROPERTY(QVariant ignoreFile READ ignoreFileValue FINAL)
    Q_PROPERTY(QVariant ignoreExtension READ ignoreExtensionValue FINAL)
    Q_PROPERTY(QVariant ignoreFolder READ ignoreFolderValue FINAL)
    // The FileStatus, for the file commands.
    Q_PROPERTY(QVariant file READ fileValue FINAL)
    // For the row menu: whether the file is a checked-out submodule, and each ignore choice's label (empty when the
    // path offers no such rule).
    Q_PROPERTY(bool submoduleIsCheckedOut READ submoduleIsCheckedOut FINAL)
    Q_PROPERTY(QString ignoreFileLabel READ ignoreFileLabel FINAL)
    Q_PROPERTY(QString ignoreExtensionLabel READ ignoreExtensionLabel FINAL)
    Q_PROPERTY(QString ignoreFolderLabel READ ignoreFolderLabel FINAL)

public:
    Domain::FileStatus file;
    // A row of the staged list.
    bool fromIndex = false;

    // The path's escaped display form.
    QString pathText() const;
    // The escaped path a renamed or copied file came from, or "—".
    QString originalPathText() const;
    // "Staged · index" or "Unstaged · working tree".
    QString source() const;
    // "!" for a conflict, else the state letter of the row's side.
    QString code() const;
    QString description() const;
    // Not a submodule nor an untracked folder that is a repository of its own.
    bool isFile() const;
    bool offersIgnore() const;
    std::optional<Domain::IgnoreChoice> ignoreFile() const;
    std::optional<Domain::IgnoreChoice> ignoreExtension() const;
    std::optional<Domain::IgnoreChoice> ignoreFolder() const;
    bool submoduleIsCheckedOut() const { return file.submoduleIsCheckedOut; }
    QString ignoreFileLabel() const;
    QString ignoreExtensionLabel() const;
    QString ignoreFolderLabel() const;

    QString toString() const;
    bool operator==(const StatusRow& other) const = default;

private:
    QVariant ignoreFileValue() const;
    QVariant ignoreExtensionValue() const;
    QVariant ignoreFolderValue() const;
    QVariant fileValue() const;
};

size_t qHash(const StatusRow& row, size_t seed = 0);

} // namespace Orvo::ViewModels
