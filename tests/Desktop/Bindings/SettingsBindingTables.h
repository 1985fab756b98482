#pragma once

// The members the settings window's About page binds on its actions, in the form of BindingTables.h. Its update
// check (UpdateViewModel) is with the pickers' owners; the accounts page with the account owners.

#include "Desktop/Bindings/BindingTables.h"
#include "Desktop/Views/Settings/SettingsWindowBuilder.h"

#include <vector>

namespace Orvo::Tests::Bindings {

inline const std::vector<Owner>& settingsOwners()
{
    static const std::vector<Owner> owners {
        { "settings", "Orvo::Desktop::AboutActions", &Orvo::Desktop::AboutActions::staticMetaObject, "AboutActions",
            {
                // "Version " and the build's version up to its first "+".
                { "version", "QString", Access::Fixed },
                // The crash-log folder, empty without one.
                { "crashLogs", "QString", Access::Fixed },
                { "siteDomain", "QString", Access::Fixed },
            } },
    };
    return owners;
}

} // namespace Orvo::Tests::Bindings
