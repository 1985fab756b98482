#pragma once

#include "Domain/Tags/TagInfo.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace Orvo::Domain::TagList {

// The reader lists at most this many tags, newest version first.
inline constexpr int maximumTags = 5000;

// The first tag's name, else "Tags".
QString buttonText(const QList<TagInfo>& tags);
// Empty for fewer than two tags, else the count in decimal.
QString countText(const QList<TagInfo>& tags);
// The tags whose names contain the trimmed text, ignoring case, in order; the list itself for an empty text.
QList<TagInfo> filter(const QList<TagInfo>& tags, QStringView text);

} // namespace Orvo::Domain::TagList
