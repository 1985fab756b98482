#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// One row of a failure table: when any of the phrases occurs in git's text, the sentence
// is what the user reads.
struct GitFailureRow {
    QStringList phrases;
    QString sentence;

    bool operator==(const GitFailureRow&) const = default;
};

using GitFailureTable = QList<GitFailureRow>;

namespace GitFailureText {

// The sentence of the first row one of whose phrases occurs in the text (ordinal,
// ignoring case), else the fallback.
QString classify(const QString& text, const GitFailureTable& table, const QString& fallback);

} // namespace GitFailureText

} // namespace Orvo::Infrastructure
