#pragma once

#include <QString>

namespace Orvo::Infrastructure::GitOutputRedaction {

// Makes git output fit for display: progress collapsed, secrets hidden, characters
// unfit for display removed, a very long text shortened. Never fails.
QString redact(const QString& text);

// Only the hiding: credentials in URLs and scp-like addresses, key word lines
// (authorization, password, token, secret) and hosting tokens. Lone surrogates become
// U+FFFD. Never fails.
QString hide(const QString& text);

// Keeps the last state of every line that carriage returns rewrote; a text without
// a carriage return comes back unchanged.
QString collapseProgress(const QString& text);

} // namespace Orvo::Infrastructure::GitOutputRedaction
