#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::MessageLines {

// The characters git may take as its comment character, in the order they are tried.
inline constexpr QStringView commentCandidates = u"#;@!$%^&|:";

// The message as git gets it: every "\r\n" becomes "\n". Every commit, merge, tag and reworded message
// passes through here before it reaches git.
QString forGit(const QString& message);

// The first candidate comment character that begins no non-empty line of the message; absent when every
// candidate begins some line, and then no comment character is safe: the caller must refuse the write.
std::optional<QString> commentChar(QStringView message);

} // namespace Orvo::Domain::MessageLines
