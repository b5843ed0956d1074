#pragma once

// One thread of the lifecycle dialog: its state mark, title, "current" or message count, and
// the actions its state allows (a small progress mark while busy).
//
//   auto* tile = new ThreadLifecycleTile(thread, currentThreadId, busy, onMutate, onPurge);

#include "brivanta/facade/llm/threads.pb.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class ThreadLifecycleTile : public QWidget {
    Q_OBJECT
public:
    using Mutate = std::function<void(const brivanta::facade::llm::Thread&, brivanta::facade::llm::ThreadLifecycleAction)>;
    using Purge = std::function<void(const brivanta::facade::llm::Thread&)>;

    ThreadLifecycleTile(brivanta::facade::llm::Thread thread, const QString& currentThreadId, bool busy,
        Mutate onMutate, Purge onPurge, QWidget* parent = nullptr);

    // The action words of a thread's buttons, in order ("purge" for the purge button).
    static QStringList actionWords(const brivanta::facade::llm::Thread& thread);
};

} // namespace tolvane
