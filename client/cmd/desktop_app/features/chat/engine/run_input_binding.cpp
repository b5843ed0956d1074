/*
 * Checks that a run's input origin and its voice identity agree, then builds the matching input
 * context. mapRunInputContext calls isValid first, so the ids reach the context only after passing
 * the checks.
 */
#include "features/chat/engine/run_input_binding.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_input_context.h"

#include <QString>

namespace tolvane {

namespace {

bool isCleanId(const std::string& value, int maxLength)
{
    // Length is counted in UTF-16 units after conversion, so an emoji takes two. Outer whitespace
    // is refused, not trimmed away.
    const QString text = QString::fromStdString(value);
    return !text.isEmpty() && text.trimmed() == text && text.size() <= maxLength;
}

} // namespace

bool RunInputBinding::isValid() const
{
    if (origin == RunInputOrigin::text)
        return mediaSessionId.empty() && mediaSessionGeneration.empty() && inputTurnId.empty();
    return isCleanId(mediaSessionId, RunInputContexts::kMaxSessionIdLength)
        && isCleanId(mediaSessionGeneration, RunInputContexts::kMaxGenerationLength)
        && isCleanId(inputTurnId, RunInputContexts::kMaxTurnIdLength);
}

llm::RunInputContext mapRunInputContext(const RunInputBinding& binding)
{
    if (!binding.isValid())
        throw LlmRequestError("Run 输入绑定不符合冻结协议");
    switch (binding.origin) {
    case RunInputOrigin::text:
        return RunInputContexts::typed();
    case RunInputOrigin::voice:
        return RunInputContexts::spoken(
            {binding.mediaSessionId, binding.mediaSessionGeneration, binding.inputTurnId});
    // A native-audio binding can pass isValid and still end here, because this client may not
    // start such a run.
    case RunInputOrigin::nativeAudio:
        break;
    }
    throw LlmRequestError("原生音频 Run 只可由 Node 创建");
}

} // namespace tolvane
