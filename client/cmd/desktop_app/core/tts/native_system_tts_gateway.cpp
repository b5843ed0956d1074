#include "core/tts/native_system_tts_gateway.h"

#include "core/file/platform_reply.h"
#include "core/utils/app_errors.h"

#include <QVariantList>
#include <QVariantMap>

namespace tolvane {

namespace {

QString textEntry(const QVariantMap& map, const char* key, const QString& missing)
{
    const QVariant value = map.value(QLatin1String(key));
    return value.isValid() && !value.isNull() ? value.toString() : missing;
}

bool isTrue(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

}  // namespace

NativeSystemTtsGateway::NativeSystemTtsGateway(MethodChannel channel) : m_channel(std::move(channel)) {}

SystemTtsVoice NativeSystemTtsGateway::decodeVoice(const QVariantMap& map)
{
    return {textEntry(map, "identifier", {}), textEntry(map, "name", {}),
            textEntry(map, "locale", QStringLiteral("und")), isTrue(map.value(QStringLiteral("isDefault")))};
}

QCoro::Task<SystemTtsCapabilities> NativeSystemTtsGateway::inspect()
{
    const MethodReply reply = co_await m_channel.invoke(QStringLiteral("inspect"));
    if (!reply.isSuccess() || reply.value().typeId() != QMetaType::QVariantMap) {
        co_return SystemTtsCapabilities::unsupported();
    }
    const QVariantMap answer = reply.value().toMap();
    SystemTtsCapabilities capabilities;
    capabilities.platform = SystemTtsPlatform::macOS;
    const QVariant voices = answer.value(QStringLiteral("voices"));
    if (voices.typeId() == QMetaType::QVariantList) {
        for (const QVariant& entry : voices.toList()) {
            if (entry.typeId() == QMetaType::QVariantMap) {
                capabilities.voices.append(decodeVoice(entry.toMap()));
            }
        }
    }
    capabilities.available = isTrue(answer.value(QStringLiteral("available"))) && !capabilities.voices.isEmpty();
    co_return capabilities;
}

QCoro::Task<QString> NativeSystemTtsGateway::synthesizeToFile(QString outputPath, QString text, SystemTtsVoice voice,
                                                              double rate, double pitch)
{
    const QVariantMap arguments{
        {QStringLiteral("text"), text},
        {QStringLiteral("voiceIdentifier"), voice.identifier},
        {QStringLiteral("rate"), rate},
        {QStringLiteral("pitch"), pitch},
        {QStringLiteral("outputPath"), outputPath},
    };
    const MethodReply reply = co_await m_channel.invoke(QStringLiteral("synthesizeToFile"), arguments);
    throwIfReplyFailed(reply, QStringLiteral("synthesizeToFile"), m_channel.name());
    if (reply.value().typeId() != QMetaType::QString || reply.value().toString().isEmpty()) {
        throw StateError(QStringLiteral("系统 TTS 未返回音频文件"));
    }
    co_return reply.value().toString();
}

}  // namespace tolvane
