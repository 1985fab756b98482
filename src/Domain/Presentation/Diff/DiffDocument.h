#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a diff pane shows: the rows, a message, whether a bounded preview can be asked for, and whether the
// rows are the file's complete text diff (the condition for offering hunk actions).
struct DiffDocument {
    Q_GADGET
    Q_PROPERTY(Orvo::Domain::DiffPresentation presentation MEMBER presentation)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool canPreview MEMBER canPreview)
    Q_PROPERTY(bool isCompleteText MEMBER isCompleteText)

public:
    DiffPresentation presentation;
    QString message;
    bool canPreview = false;
    bool isCompleteText = false;

    const DisplayLines& lines() const { return presentation.lines; }

    // A document without rows that shows the message, carrying the source when one is given.
    static DiffDocument empty(const QString& message, const std::optional<DiffSource>& source = std::nullopt);
    // The built rows of a diff with the diff's message.
    static DiffDocument from(const FileDiff& diff, const DiffPresentation& presentation);

    bool operator==(const DiffDocument& other) const = default;
};

} // namespace Orvo::Domain
