#pragma once

#include <QString>
#include <QtGlobal>

namespace Orvo::Domain::DetailsText {

// "[… " + count + " characters omitted …]": stands where a shortened details text left characters out.
QString omitted(qsizetype count);

} // namespace Orvo::Domain::DetailsText
