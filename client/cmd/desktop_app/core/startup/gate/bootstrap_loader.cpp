#include "core/startup/gate/bootstrap_loader.h"

#include "core/async/with_timeout.h"
#include "core/i18n/language_bootstrap.h"
#include "core/log/log.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

QCoro::Task<void> nothingToDo()
{
    co_return;
}

QCoro::Task<StartupTelemetryFinish> noTelemetry()
{
    co_return StartupTelemetryFinish();
}

constexpr qsizetype kMaxOwnMessageLength = 200;

// The message of one of our own errors, written for the log; a library's text is left out (the
// log keeps its type only). Its first line only, bounded, and sanitised by the log like every
// message: a process output that an error appends below its own text stays out.
QString ownMessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& own) {
        return own.message().section(QLatin1Char('\n'), 0, 0).left(kMaxOwnMessageLength).trimmed();
    } catch (const TimeoutError& timeout) {
        return QStringLiteral("等待超过 %1 ms").arg(timeout.timeoutMs());
    } catch (...) {
    }
    return {};
}

// Runs a best-effort step: any failure is logged and start-up goes on. Everything is taken by
// value: the coroutine outlives the caller's temporaries.
QCoro::Task<void> tolerate(QCoro::Task<void> step,
                           std::function<void(const QString&, const LogDetails&)> logError,
                           QString message)
{
    try {
        co_await std::move(step);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const QString own = ownMessageOf(error);
        logError(own.isEmpty() ? message : message + QStringLiteral(": ") + own, {.error = LogError(error)});
    }
}

}  // namespace

BootstrapLoaderSteps defaultBootstrapLoaderSteps()
{
    return {
        .startTelemetry = noTelemetry,
        .ensureNodeAgentStarted = nothingToDo,
        .initializeNodeAgent = nothingToDo,
        .resolveInitialLanguage = LanguageBootstrap::resolveInitialLanguage,
        .loadI18n = [](Language language) { return I18nService::load(language); },
        .logError = [](const QString& message, const LogDetails& details) { Log::e(message, details); },
    };
}

const Provider<BootstrapLoaderSteps> bootstrapLoaderStepsProvider{
    "bootstrapLoaderStepsProvider", [](Ref&) { return defaultBootstrapLoaderSteps(); }};

QCoro::Task<AppBootstrapSnapshot> loadApplicationBootstrap(BootstrapLoaderSteps steps)
{
    QCoro::Task<StartupTelemetryFinish> starting = steps.startTelemetry();
    const StartupTelemetryFinish finish = co_await std::move(starting);
    try {
        // Each task is made in a statement of its own: GCC 12 may destroy temporaries of a
        // co_await expression twice.
        QCoro::Task<void> start = tolerate(
            withTimeout(steps.ensureNodeAgentStarted(), BootstrapLoaderSteps::kNodeAgentStartBoundMs),
            steps.logError, QStringLiteral("Node Agent 本地进程准备失败，将继续尝试连接现有服务"));
        co_await std::move(start);
        QCoro::Task<void> connect = tolerate(steps.initializeNodeAgent(), steps.logError,
                                             QStringLiteral("initializeNodeAgent 初始化失败，将以离线模式启动"));
        co_await std::move(connect);

        QCoro::Task<Language> resolving = steps.resolveInitialLanguage();
        const Language language = co_await std::move(resolving);
        QCoro::Task<I18nServicePtr> loading = steps.loadI18n(language);
        I18nServicePtr i18n = co_await std::move(loading);
        if (finish) {
            finish(true);
        }
        co_return AppBootstrapSnapshot{language, std::move(i18n)};
    } catch (...) {
        if (finish) {
            finish(false);
        }
        throw;
    }
}

}  // namespace tolvane
