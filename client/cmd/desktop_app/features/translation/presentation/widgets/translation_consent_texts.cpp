/*
 * Turns protobuf values of a translation plan or operation into display strings, using stateless
 * functions. Fixed labels go through tr with a key and a Chinese fallback, and variable parts are
 * filled in by placeholder name. The enum switches end in a default, so a value this code does not
 * know still yields a text.
 */
#include "features/translation/presentation/widgets/translation_consent_texts.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QDateTime>

namespace tolvane {

namespace tl = brivanta::facade::translation;

QString consentExpiryText(const google::protobuf::Timestamp& stamp, const QTimeZone& zone)
{
    // Whole milliseconds are enough for the display, and the integer division drops the rest: 2 s
    // and 345'678'901 ns give 2345.
    const qint64 ms = stamp.seconds() * 1000 + stamp.nanos() / 1'000'000;
    return formatLocalDateTime(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()), zone);
}

QString consentBoundaryText(int boundary)
{
    namespace llm = brivanta::facade::llm;
    // The argument is a plain int, so numbers outside the enum can arrive. They take the default,
    // whose wording assumes the cautious case of processing away from the device.
    switch (boundary) {
    case llm::DATA_PROCESSING_BOUNDARY_LOCAL_DEVICE:
        return tolvane::tr(QStringLiteral("translation.boundary.local"), QStringLiteral("本机处理"));
    case llm::DATA_PROCESSING_BOUNDARY_LAN:
        return tolvane::tr(QStringLiteral("translation.boundary.lan"), QStringLiteral("局域网设备处理"));
    case llm::DATA_PROCESSING_BOUNDARY_CLOUD:
        return tolvane::tr(QStringLiteral("translation.boundary.cloud"), QStringLiteral("云端处理"));
    default:
        return tolvane::tr(QStringLiteral("translation.boundary.unknown"), QStringLiteral("处理边界未知，按设备外处理"));
    }
}

QString consentCharactersText(const tl::TranslationSourceTerms& source)
{
    // Presence decides, not the value: a count set to 0 shows "0", while an unset one shows the
    // unknown text.
    const QString count = source.has_input_characters()
        ? QString::number(source.input_characters())
        : tolvane::tr(QStringLiteral("translation.consent.unknown"), QStringLiteral("未知（未来字幕）"));
    return tolvane::tr(QStringLiteral("translation.consent.characters"), QStringLiteral("输入字符：{count}"),
        {{QStringLiteral("count"), count}});
}

QString consentModelId(const tl::TranslationSelection& selection)
{
    // An unset protobuf message reads as its default instance, so the local branch needs no
    // further presence check.
    return QString::fromStdString(selection.has_provider() ? selection.provider().model_id() : selection.local_model().model_id());
}

QString consentOutputText(const tl::TranslateFileOutputConfig& output)
{
    // The generated name carries the enum's full prefix; removing it turns
    // TRANSLATE_FILE_OUTPUT_FORMAT_MD into "MD".
    QString format = QString::fromStdString(tl::TranslateFileOutputFormat_Name(output.format()));
    format.remove(QStringLiteral("TRANSLATE_FILE_OUTPUT_FORMAT_"));
    return tolvane::tr(QStringLiteral("translation.consent.output"), QStringLiteral("输出：{format} · {directory}"),
        {{QStringLiteral("format"), format}, {QStringLiteral("directory"), QString::fromStdString(output.output_dir())}});
}

QString operationStateText(tl::TranslationOperationState state)
{
    switch (state) {
    case tl::TRANSLATION_OPERATION_STATE_PREPARED:
        return tolvane::tr(QStringLiteral("translation.status.prepared"), QStringLiteral("已准备"));
    case tl::TRANSLATION_OPERATION_STATE_RUNNING:
        return tolvane::tr(QStringLiteral("translation.status.running"), QStringLiteral("执行中"));
    case tl::TRANSLATION_OPERATION_STATE_COMPLETED:
        // Completion at the server does not mean the text reached this page, so the label says
        // both.
        return tolvane::tr(QStringLiteral("translation.status.completed"), QStringLiteral("服务端已完成，当前页面未取回完整译文"));
    case tl::TRANSLATION_OPERATION_STATE_FAILED:
        return tolvane::tr(QStringLiteral("translation.status.failed"), QStringLiteral("执行失败"));
    case tl::TRANSLATION_OPERATION_STATE_CANCELLED:
        return tolvane::tr(QStringLiteral("translation.status.cancelled"), QStringLiteral("本机已取消，供应商费用仍可能未知"));
    default:
        return tolvane::tr(QStringLiteral("translation.status.unavailable"), QStringLiteral("状态不可用"));
    }
}

} // namespace tolvane
