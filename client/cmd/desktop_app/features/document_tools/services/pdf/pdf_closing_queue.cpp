/*
 * Hands closing work to one function-local queue, created on first use and shared by the functions
 * below.
 */
#include "features/document_tools/services/pdf/pdf_closing_queue.h"

#include "features/document_tools/services/pdf/qpdf_document.h"

#include "core/log/serial_task_queue.h"

namespace tolvane {

namespace {

SerialTaskQueue& closingQueue()
{
    static SerialTaskQueue queue;
    return queue;
}

}  // namespace

void closeAfterTheWait(std::vector<std::unique_ptr<QpdfDocument>> documents)
{
    // std::function needs a copyable callable, which a lambda owning unique_ptr elements is not,
    // so a shared pointer holds the vector.
    auto held = std::make_shared<std::vector<std::unique_ptr<QpdfDocument>>>(std::move(documents));
    afterTheWait([held] { held->clear(); });
}

void afterTheWait(std::function<void()> step)
{
    closingQueue().enqueue(std::move(step));
}

void waitUntilClosed()
{
    closingQueue().waitForIdle();
}

}  // namespace tolvane
