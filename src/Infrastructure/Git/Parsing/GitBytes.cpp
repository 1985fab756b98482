#include "Infrastructure/Git/Parsing/GitBytes.h"

#include "Domain/Paths/GitPath.h"

#include "Domain/Errors/OrvoException.h"

#include <QStringDecoder>

namespace Orvo::Infrastructure {

static QString withoutTrailingLineEnds(QString text)
{
    qsizetype length = text.size();
    while (length > 0 && (text[length - 1] == u'\r' || text[length - 1] == u'\n'))
        --length;
    text.truncate(length);
    return text;
}

// Stateless: a sequence cut off at the end is invalid, not something to wait for. A leading
// byte-order mark is kept as U+FEFF (QString::fromUtf8 would drop it).
static constexpr auto decoderFlags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QString GitBytes::decodeLenient(QByteArrayView bytes)
{
    return Domain::decodeLenient(bytes);
}

QString GitBytes::decodeStrict(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, decoderFlags);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Domain::DecodingException();
    return text;
}

QString GitBytes::text(QByteArrayView bytes)
{
    return withoutTrailingLineEnds(decodeLenient(bytes));
}

QString GitBytes::strictText(QByteArrayView bytes)
{
    return withoutTrailingLineEnds(decodeStrict(bytes));
}

QString GitBytes::firstLine(QByteArrayView bytes)
{
    const QString trimmed = decodeLenient(bytes).trimmed();
    QString line = trimmed.left(trimmed.indexOf(u'\n'));
    qsizetype length = line.size();
    while (length > 0 && line[length - 1] == u'\r')
        --length;
    line.truncate(length);
    return line;
}

QString GitBytes::strictLine(QByteArrayView bytes)
{
    QString line = decodeStrict(bytes);
    if (line.endsWith(u'\n'))
        line.chop(1);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

} // namespace Orvo::Infrastructure
