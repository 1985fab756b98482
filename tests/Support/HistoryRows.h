#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Support/TestRepository.h"

#include <QString>
#include <QStringList>

namespace Orvo::Tests {

// The history row of a commit of the repository as the history list gives it to a dialog: id, subject and parents.
inline Domain::HistoryCommit historyRow(const TestRepository& repository, const QString& revision)
{
    const QStringList fields
        = repository.git({ "show", "-s", "--format=%H%x1f%s%x1f%P", revision }).text().split(QChar(0x1f));
    return Domain::HistoryCommit {
        .id = fields.at(0), .subject = fields.at(1), .parents = fields.at(2).split(u' ', Qt::SkipEmptyParts)
    };
}

} // namespace Orvo::Tests
