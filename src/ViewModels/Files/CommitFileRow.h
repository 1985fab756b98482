#pragma once

#include "Domain/Diff/FileDiffMetadata.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// One changed file of the commit the details pane shows: the file's diff record and the full id of its commit. Two
// rows are equal when both members are.
struct CommitFileRow {
    Q_GADGET
    QML_VALUE_TYPE(commitFileRow)
    Q_PROPERTY(QString pathText READ pathText FINAL)
    Q_PROPERTY(QString status READ status FINAL)
    Q_PROPERTY(QString description READ description FINAL)
    Q_PROPERTY(QString commit MEMBER commit FINAL)
    // The GitPath of the file, for the path commands.
    Q_PROPERTY(QVariant path READ pathValue FINAL)

public:
    Domain::FileDiffMetadata file;
    QString commit;

    // The path's escaped display form.
    QString pathText() const;
    // git's status field of the file.
    QString status() const { return file.status; }
    // "old → new" for a renamed or copied file, otherwise the path.
    QString description() const;
    // The file has a stored version in the commit: a new object, not a submodule, a displayable path.
    bool hasVersion() const { return file.hasVersion(); }

    QString toString() const;
    bool operator==(const CommitFileRow& other) const = default;

private:
    QVariant pathValue() const;
};

// The row a view passed.
std::optional<CommitFileRow> commitFileRowOf(const QVariant& value);

} // namespace Orvo::ViewModels
