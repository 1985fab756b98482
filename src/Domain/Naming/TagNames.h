#pragma once

#include <QString>
#include <QStringView>

namespace Orvo::Domain::TagNames {

// The sentence for a tag name, or the empty text: a blank name gives the empty text, otherwise the ref rules
// for the trimmed name.
QString error(QStringView name);
bool isValid(QStringView name);

} // namespace Orvo::Domain::TagNames
