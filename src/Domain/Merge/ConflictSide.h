#pragma once

#include "Domain/Merge/ConflictChoice.h"

#include <QString>

namespace Orvo::Domain {

// One side of a conflict in the user's words, and which of git's stages it is.
class ConflictSide {
public:
    ConflictSide() = default;
    ConflictSide(QString word, QString name, QString shortName, ConflictChoice git)
        : word_(std::move(word))
        , name_(std::move(name))
        , short_(std::move(shortName))
        , git_(git)
    {
    }

    // The side's short word, such as "mine".
    const QString& word() const noexcept { return word_; }
    // The longer name, such as the branch name.
    const QString& name() const noexcept { return name_; }
    const QString& shortName() const noexcept { return short_; }
    // Mine is git's "ours" (stage 2), Theirs git's "theirs" (stage 3).
    ConflictChoice git() const noexcept { return git_; }

    ConflictSide withWord(QString value) const { return ConflictSide(std::move(value), name_, short_, git_); }
    ConflictSide withName(QString value) const { return ConflictSide(word_, std::move(value), short_, git_); }
    ConflictSide withShortName(QString value) const { return ConflictSide(word_, name_, std::move(value), git_); }
    ConflictSide withGit(ConflictChoice value) const { return ConflictSide(word_, name_, short_, value); }

    // The word in upper case.
    QString label() const { return word_.toUpper(); }
    QString title() const;
    // "took" for git's "theirs", "kept" for git's "ours".
    QString verb() const;
    QString useAction() const { return QStringLiteral("Use ") + word_; }
    QString takeAction() const { return QStringLiteral("Take ") + word_; }
    QString useTip() const;

    QString toString() const;

    bool operator==(const ConflictSide& other) const = default;

private:
    QString word_;
    QString name_;
    QString short_;
    ConflictChoice git_ = ConflictChoice::Mine;
};

} // namespace Orvo::Domain
