#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// How new commits (or tags) are signed.
enum class CommitSigning {
    None = 0,
    OpenPgp = 1,
    Ssh = 2,
    X509 = 3,
};

// The enumerator's name, for text forms.
QString commitSigningName(CommitSigning signing);

// Rules about signing settings.
class CommitSignings {
public:
    CommitSignings() = delete;

    // The signing kind named by the value of "gpg.format": "ssh" and "x509" (exact, case-sensitive)
    // name their kinds; anything else, an absent value included, is OpenPGP, as in git.
    static CommitSigning key(const std::optional<QString>& format);
};

} // namespace Orvo::Domain
