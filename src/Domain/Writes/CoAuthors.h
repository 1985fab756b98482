#pragma once

#include "Domain/Naming/GitIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::CoAuthors {

// A commit message taken apart around its last paragraph of "Key: value" trailer lines.
struct Text {
    // The message without its trailing white space.
    QString body;
    // Everything before the trailer block, ending with its blank line and a line feed; body without a block.
    QString beforeBlock;
    // The trailer lines (without carriage returns); empty when the last paragraph is not all trailers. A message
    // without a blank line has a block only when every line of it names a co-author.
    QStringList block;
    // "\r\n" when the message holds a carriage return and line feed pair, else "\n".
    QString newLine = QStringLiteral("\n");
    // The trailing white space taken off the message, put back after edits.
    QString end;

    // Splits a message (never fails).
    static Text of(QStringView message);

    bool operator==(const Text& other) const = default;
};

// "Key: value": a ":" after at least one character, and only ASCII letters, digits and "-" before it.
bool isTrailer(QStringView line);

// The person of a "Co-authored-by: Name <email>" line (the key in any ASCII letter case).
std::optional<GitIdentity> person(QStringView line);

// The co-authors named in the message's trailer block, in order.
QList<GitIdentity> of(QStringView message);

// True when the message is only co-author trailers: nothing but white space above the block.
bool lacksSubject(QStringView message);

// Adds "Co-authored-by: " + the identity's "Name <email>", unless that person is already listed.
QString with(const QString& message, const GitIdentity& identity);

// Removes every co-author trailer of that person; other lines and the message's ending stay as they were.
QString without(const QString& message, const GitIdentity& identity);

} // namespace Orvo::Domain::CoAuthors
