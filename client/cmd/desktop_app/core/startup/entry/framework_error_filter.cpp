#include "core/startup/entry/framework_error_filter.h"

#include "core/async/error_text.h"
#include "core/log/log.h"

namespace tolvane {

bool isIgnoredFrameworkError(const QString& text)
{
    return text.contains(QStringLiteral("KeyDownEvent is dispatched, but the state shows"));
}

bool reportFrameworkError(const std::exception_ptr& error)
{
    if (isIgnoredFrameworkError(describeError(error))) {
        return false;
    }
    Log::e(QStringLiteral("UI 框架捕获到未处理的错误"), {.error = LogError(error)});
    return true;
}

}  // namespace tolvane
