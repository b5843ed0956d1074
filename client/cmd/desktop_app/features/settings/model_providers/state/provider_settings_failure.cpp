#include "features/settings/model_providers/state/provider_settings_failure.h"

#include "core/log/log.h"
#include "core/log/log_error.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolvane {

namespace {

constexpr int kStackTraceLines = 24;

struct FailureNames {
    const char* name;
    const char* key;
};

FailureNames namesOf(ProviderSettingsFailure failure)
{
    switch (failure) {
    case ProviderSettingsFailure::loadProviders: return {"loadProviders", "settings.provider.failure.load_providers"};
    case ProviderSettingsFailure::loadDefaults: return {"loadDefaults", "settings.provider.failure.load_defaults"};
    case ProviderSettingsFailure::loadPresets: return {"loadPresets", "settings.provider.failure.load_presets"};
    case ProviderSettingsFailure::createProvider: return {"createProvider", "settings.provider.failure.create"};
    case ProviderSettingsFailure::updateProvider: return {"updateProvider", "settings.provider.failure.update"};
    case ProviderSettingsFailure::removeProvider: return {"removeProvider", "settings.provider.failure.remove"};
    case ProviderSettingsFailure::setDefault: return {"setDefault", "settings.provider.failure.set_default"};
    case ProviderSettingsFailure::validateProvider: return {"validateProvider", "settings.provider.failure.validate"};
    }
    return {"loadProviders", "settings.provider.failure.load_providers"};
}

} // namespace

QString providerSettingsFailureName(ProviderSettingsFailure failure)
{
    return QString::fromLatin1(namesOf(failure).name);
}

QString providerSettingsFailureKey(ProviderSettingsFailure failure)
{
    return QString::fromLatin1(namesOf(failure).key);
}

ProviderSettingsException::ProviderSettingsException(ProviderSettingsFailure failure)
    : std::runtime_error("ProviderSettingsException(" + providerSettingsFailureName(failure).toStdString() + ")"),
      failure_(failure)
{
}

QString maskProviderStackTrace(const QString& stackTrace)
{
    static const QRegularExpression fileAddress(QStringLiteral(R"(file:///(?:[^/\s]+/)+)"));
    QString masked = stackTrace;
    masked.replace(fileAddress, QStringLiteral("file:///<local>/"));
    return masked.split(QLatin1Char('\n')).mid(0, kStackTraceLines).join(QLatin1Char('\n'));
}

void reportProviderSettingsFailure(ProviderSettingsFailure failure, const std::exception_ptr& error,
    const QString& stackTrace)
{
    const LogError logged(error);
    Log::e(QStringLiteral("AI Provider 操作失败: failure=") + providerSettingsFailureName(failure)
            + QStringLiteral(", errorType=") + safeLogErrorType(logged),
        {.error = logged, .stackTrace = maskProviderStackTrace(stackTrace)});
}

} // namespace tolvane
