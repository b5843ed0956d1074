#pragma once

// An asynchronous value computed once by a task when its holder is built; the holder is rebuilt
// (and the task run again) when it is invalidated or a watched holder changes.

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

namespace tolvane {

template <typename T>
class TaskValueNotifier : public AsyncValueNotifier<T> {
public:
    explicit TaskValueNotifier(QCoro::Task<T> task) { this->load(std::move(task)); }
};

} // namespace tolvane
