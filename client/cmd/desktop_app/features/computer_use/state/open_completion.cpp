/*
 * Latches a one-time end: the flag is set before the signal goes out, so a later waiter returns at
 * once instead of waiting forever.
 */
#include "features/computer_use/state/open_completion.h"

#include <QCoro/QCoroSignal>

namespace tolvane {

void OpenCompletion::finish()
{
    if (finished_)
        return;
    finished_ = true;
    emit done();
}

QCoro::Task<void> OpenCompletion::wait(std::shared_ptr<OpenCompletion> completion)
{
    if (!completion || completion->finished_)
        co_return;
    co_await qCoro(completion.get(), &OpenCompletion::done);
}

} // namespace tolvane
