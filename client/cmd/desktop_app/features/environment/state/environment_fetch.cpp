/*
 * Supplies the wording and the log line that environment fetches share when the backend is absent
 * or a call fails.
 */
#include "features/environment/state/environment_fetch.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

QString environmentDisconnectedText()
{
    return t("environment.backend_disconnected", "后端服务未连接");
}

// The user sees only the public message; the exception itself goes to the log.
QString environmentFailureText(const EnvironmentFetchTexts& texts, const std::exception_ptr& error)
{
    return tolvane::tr(texts.failureKey, texts.failureDefault, {{QStringLiteral("error"), publicErrorMessage(error)}});
}

void logEnvironmentFetchFailure(const EnvironmentFetchTexts& texts, const std::exception_ptr& error)
{
    const TaggedLogger logger(texts.loggerTag);
    logger.e(texts.logText, {.error = LogError(error)});
}

} // namespace tolvane
