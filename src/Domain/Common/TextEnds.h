#pragma once

#include <QString>
#include <QStringView>

namespace Orvo::Domain::TextEnds {

// Where the text ends once its trailing white space is left out.
qsizetype trimmedEnd(QStringView text);

// The text without the carriage returns at its end.
QStringView withoutCarriageReturns(QStringView text);

// Removes the carriage returns at the end of the text.
void chopCarriageReturns(QString& text);

} // namespace Orvo::Domain::TextEnds
