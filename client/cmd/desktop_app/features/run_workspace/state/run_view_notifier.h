#pragma once

// One loaded view of the run workspace (the run list, the workspace, the plan ...): loaded once
// for its key, then reloaded in place when its view is invalidated (a refresh of the whole
// workspace invalidates each of its views), so the last value stays on screen while it reloads
// and after a failed reload.

#include "features/run_workspace/state/run_view_invalidations.h"

#include "core/state/async_value_notifier.h"

#include <functional>
#include <memory>

namespace tolvane {

// A new pointer per load, so a reload is a change without comparing the contents.
template <typename T>
using Loaded = std::shared_ptr<const T>;

template <typename T>
class RunViewNotifier : public AsyncValueNotifier<Loaded<T>> {
public:
    using Loader = std::function<QCoro::Task<T>()>;

    // Without a loader the view holds the empty value and never calls.
    RunViewNotifier(Loader loader, RunView view, RunViewInvalidations& invalidations)
        : loader_(std::move(loader))
    {
        if (!loader_) {
            this->setState(AsyncValue<Loaded<T>>::data(std::make_shared<const T>()));
            return;
        }
        QObject::connect(&invalidations, &RunViewInvalidations::invalidated, this, [this, view](RunView which) {
            if (which == view)
                reload();
        });
        reload();
    }

    void reload()
    {
        if (loader_)
            this->load(wrap(loader_));
    }

    // The loaded value, the last one while reloading or after a failure, else the empty value.
    const T& valueOrEmpty() const
    {
        static const T empty{};
        const auto* value = this->state().valueOrNull();
        return value && *value ? **value : empty;
    }

private:
    static QCoro::Task<Loaded<T>> wrap(Loader loader)
    {
        QCoro::Task<T> task = loader();
        T value = co_await task;
        co_return std::make_shared<const T>(std::move(value));
    }

    Loader loader_;
};

} // namespace tolvane
