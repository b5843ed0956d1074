/*
 * Maps routing modes and capabilities to translated texts. Each lookup picks a key suffix and a
 * built-in Chinese text, then asks tr with the full key under "settings.routing.". Nothing is
 * cached, so each call asks tr afresh. Values without an entry of their own get an "unknown" text
 * instead of an empty one.
 */
#include "features/settings/routing_editor/view/routing_texts.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

namespace cap = brivanta::facade::capability;
namespace common = brivanta::client::common;

// Holds pointers to string literals, which live as long as the program, so the struct can be
// copied and returned freely.
struct ModeTexts {
    const char* label;
    const char* labelText;
    const char* hint;
    const char* hintText;
};

ModeTexts modeTexts(RoutingMode mode)
{
    switch (mode) {
    case cap::ROUTING_MODE_LOCAL_FIRST:
        return {"local_first", "本地优先", "local_first_hint", "优先使用本机能力；远端处理仍需单独授权。"};
    case cap::ROUTING_MODE_LOCAL_ONLY:
        return {"local_only", "仅本地", "local_only_hint",
            "模型与分析处理只在本设备执行，任务及子任务不能转到局域网或云端。"};
    case cap::ROUTING_MODE_AUTOMATIC:
        return {"automatic", "自动选择", "automatic_hint",
            "从已授权、身份兼容的候选中选择；不会自动批准数据外发、付费或Quelta共享网络。"};
    case cap::ROUTING_MODE_PINNED_CLOUD:
        return {"pinned_cloud", "指定云端", "pinned_cloud_hint",
            "各能力只使用指定 Provider 与精确模型。未配置、失效或不支持时明确不可用，不自动换源。"};
    // Catches any value outside the four modes, such as one this client does not know. Label and
    // hint share one key here, so both show the same text.
    default:
        return {"unknown", "未知策略", "unknown", "未知策略"};
    }
}

// The suffix is plain ASCII, but the fallback holds Chinese text and has to be read as UTF-8.
// "local_first" becomes the key "settings.routing.local_first".
QString routingText(const char* suffix, const char* fallback)
{
    return tr(QStringLiteral("settings.routing.") + QString::fromLatin1(suffix), QString::fromUtf8(fallback));
}

} // namespace

QString routingModeLabel(RoutingMode mode)
{
    const ModeTexts texts = modeTexts(mode);
    return routingText(texts.label, texts.labelText);
}

QString routingModeDescription(RoutingMode mode)
{
    const ModeTexts texts = modeTexts(mode);
    return routingText(texts.hint, texts.hintText);
}

QString routingCapabilityLabel(WorkerType capability)
{
    struct Entry {
        WorkerType type;
        const char* suffix;
        const char* text;
    };
    static const Entry entries[] = {
        {common::WORKER_TYPE_LLM, "llm", "对话"},
        {common::WORKER_TYPE_VLM, "vlm", "视觉理解"},
        {common::WORKER_TYPE_S2S, "s2s", "实时双向语音"},
        {common::WORKER_TYPE_TEXT_EMBEDDING, "text_embedding", "文本向量"},
        {common::WORKER_TYPE_IMAGE_EMBEDDING, "image_embedding", "图文向量"},
        {common::WORKER_TYPE_RERANK, "rerank", "重排序"},
        {common::WORKER_TYPE_ASR, "asr", "语音识别"},
        {common::WORKER_TYPE_TTS, "tts", "语音合成"},
        {common::WORKER_TYPE_TRANSLATION, "translation", "翻译"},
        {common::WORKER_TYPE_ANALYSIS, "analysis", "文本分析"},
        {common::WORKER_TYPE_DIARIZATION, "diarization", "说话人分离"},
        {common::WORKER_TYPE_IMAGE_OCR, "ocr", "图片文字识别"},
    };
    // The suffix is chosen by hand and need not follow the enum name: WORKER_TYPE_IMAGE_OCR uses
    // "ocr". A capability added to the routable ones needs an entry above, or its row is labelled
    // as unknown.
    for (const Entry& entry : entries) {
        if (entry.type == capability) {
            return tr(QStringLiteral("settings.routing.capability.") + QString::fromLatin1(entry.suffix),
                QString::fromUtf8(entry.text));
        }
    }
    return tr(QStringLiteral("settings.routing.capability.unknown"), QStringLiteral("未知能力"));
}

} // namespace tolvane
