#pragma once

// An asynchronous value loaded by a task when its holder is made and again on refresh(); the
// earlier value stays visible while it reloads and after a failed reload.
//
//   ReloadableValueNotifier<RemoteDirectoryResult> listing([=] { return service.listDirectory(...); });
//   listing.refresh();

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

template <typename T>
class ReloadableValueNotifier final : public AsyncValueNotifier<T> {
public:
    explicit ReloadableValueNotifier(std::function<QCoro::Task<T>()> loader) : loader_(std::move(loader)) { refresh(); }

    void refresh() { this->load(loader_()); }

private:
    std::function<QCoro::Task<T>()> loader_;
};

} // namespace tolvane
