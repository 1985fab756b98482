#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// A person as git writes one: a name and an e-mail address ("Name <email>").
struct GitIdentity {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString email MEMBER email)

public:
    QString name;
    QString email;

    // "Name <email>".
    QString display() const;

    // Reads "Name <email>"; absent when the text cannot stand as one identity: no name, no "@" in the
    // address, a line break, a stray angle bracket, or text after the closing ">".
    static std::optional<GitIdentity> parse(QStringView text);

    // The same person: the e-mail addresses are equal ignoring case; the names are not compared.
    bool isSamePerson(const GitIdentity& other) const;

    QString toString() const { return display(); }

    bool operator==(const GitIdentity& other) const = default;
};

} // namespace Orvo::Domain
