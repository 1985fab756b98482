#pragma once

#include "Support/ScopedEnvironment.h"

#include <QLocale>

#include <clocale>
#include <ctime>
#include <optional>
#include <string>

namespace Orvo::Tests {

// Puts the process into a German culture ("," as decimal separator, "." between digit groups) and the Berlin
// time zone while it lives. The Qt default locale is always set; the C locale follows when de_DE.UTF-8 is
// installed. Everything is restored when it goes out of scope.
class ForeignCulture {
public:
    ForeignCulture()
        : before_(QLocale())
        , cBefore_(std::setlocale(LC_ALL, nullptr))
    {
        environment_.emplace();
        environment_->set("LC_ALL", "de_DE.UTF-8");
        environment_->set("TZ", "Europe/Berlin");
        tzset();
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ForeignCulture(const ForeignCulture&) = delete;
    ForeignCulture& operator=(const ForeignCulture&) = delete;
    ~ForeignCulture()
    {
        QLocale::setDefault(before_);
        std::setlocale(LC_ALL, cBefore_.c_str());
        environment_.reset();
        tzset();
    }

    // The default locale really groups digits with "." now, so an invariant text proves something.
    static bool groupsWithDot() { return QLocale().toString(1000) == QLatin1String("1.000"); }

private:
    std::optional<ScopedEnvironment> environment_;
    QLocale before_;
    std::string cBefore_;
};

} // namespace Orvo::Tests
