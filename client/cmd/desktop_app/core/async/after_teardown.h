#pragma once

// Runs `work` on the next turn of the event loop: what an object's end calls for that its
// destructor must not do itself, since a write there is heard by the watches of the objects still
// being destroyed around it (a destructor writes no state). `work` holds nothing of that object,
// which is gone by then. Without an application (the process is ending) nothing runs.
//
//   afterTeardown([close = deps_.closeSession] { launchGuarded(close(nullptr)); });
//
// For a write of a provider's holder, ProviderContainer::afterTeardown also checks that the
// container is still there.

#include "core/async/unhandled_error.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <utility>

namespace tolvane {

inline void afterTeardown(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !work) {
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [work = std::move(work)] {
            try {
                work();
            } catch (...) {
                reportUnhandledError(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

}  // namespace tolvane
