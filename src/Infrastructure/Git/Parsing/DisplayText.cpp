/*
 * Bounds git's bytes before decoding them, so the cost depends on the count asked for and not on
 * the input's length.
 */
#include "Infrastructure/Git/Parsing/DisplayText.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <algorithm>

namespace Orvo::Infrastructure {

QString DisplayText::clip(QByteArrayView bytes, int count)
{
    if (count < 0)
        throw Domain::ArgumentOutOfRangeException(
            QStringLiteral("Specified argument was out of the range of valid values. (Parameter 'count')"));
    // Widening count before the multiplication keeps a large count from overflowing int.
    const qsizetype decoded = std::min<qsizetype>(bytes.size(), qsizetype(count) * 4);
    QString text = GitBytes::decodeLenient(bytes.first(decoded));
    if (text.size() > count) {
        text.truncate(count);
        text += QChar(0x2026);
    }
    return text;
}

} // namespace Orvo::Infrastructure
