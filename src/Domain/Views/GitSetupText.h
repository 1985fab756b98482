#pragma once

#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Setup/GitFeatures.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

struct GitFinding;
struct GitInstallation;

// Why no usable git is available, and the facts of the git in use.
namespace GitSetupText {

// One labelled fact of the Git settings page.
using Fact = DetailFact;

// The Git project's download page.
const QUrl& downloadPage();
// The problem sentence of a finding; the empty text for a usable git.
QString problem(const GitFinding& finding);
// The note after forgetting a chosen git, when looking for another found none.
QString forgotten(const GitFinding& finding);
// Program, version and origin; with features also Git LFS, the credential helper and commit signing.
QList<Fact> facts(const GitInstallation& installation, const std::optional<GitFeatures>& features);
// The short name of a configured credential helper: "A custom script" for a shell command, otherwise the
// first word's file name without folder, extension and "git-credential-" prefix.
QString helperName(const QString& helper);

} // namespace GitSetupText

} // namespace Orvo::Domain
