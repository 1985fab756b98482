#pragma once

#include "Application/Live/LoaderBase.h"

#include <QObject>

namespace Orvo::Tests {

// Counts the reads a loader starts: each makes it busy.
class LoaderReads {
public:
    explicit LoaderReads(Application::LoaderBase& loader)
    {
        QObject::connect(&loader, &Application::LoaderBase::isBusyChanged, &loader, [this, &loader] {
            if (loader.isBusy())
                ++count;
        });
    }

    int count = 0;
};

} // namespace Orvo::Tests
