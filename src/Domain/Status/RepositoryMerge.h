#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What git's state files say about a pending merge.
class RepositoryMerge {
public:
    RepositoryMerge() = default;
    RepositoryMerge(std::optional<QString> incomingHead, std::optional<QString> originalHead,
        std::optional<QString> message, std::optional<QString> fingerprint, std::optional<QString> limitation)
        : incomingHead_(std::move(incomingHead))
        , originalHead_(std::move(originalHead))
        , message_(std::move(message))
        , fingerprint_(std::move(fingerprint))
        , limitation_(std::move(limitation))
    {
    }

    // The commit being merged in (MERGE_HEAD).
    const std::optional<QString>& incomingHead() const noexcept { return incomingHead_; }
    // HEAD when the merge started (ORIG_HEAD).
    const std::optional<QString>& originalHead() const noexcept { return originalHead_; }
    // The prepared merge message.
    const std::optional<QString>& message() const noexcept { return message_; }
    // Fingerprint of git's merge state files.
    const std::optional<QString>& fingerprint() const noexcept { return fingerprint_; }
    // Why this merge cannot be finished here; the empty text when it can.
    const std::optional<QString>& limitation() const noexcept { return limitation_; }

    RepositoryMerge withIncomingHead(std::optional<QString> value) const;
    RepositoryMerge withOriginalHead(std::optional<QString> value) const;
    RepositoryMerge withMessage(std::optional<QString> value) const;
    RepositoryMerge withFingerprint(std::optional<QString> value) const;
    RepositoryMerge withLimitation(std::optional<QString> value) const;

    QString toString() const;

    bool operator==(const RepositoryMerge& other) const = default;

private:
    std::optional<QString> incomingHead_;
    std::optional<QString> originalHead_;
    std::optional<QString> message_;
    std::optional<QString> fingerprint_;
    std::optional<QString> limitation_;
};

} // namespace Orvo::Domain
