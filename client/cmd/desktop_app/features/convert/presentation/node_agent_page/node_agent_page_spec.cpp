/*
 * Turns the short literals a page declares into the NodeAgentPageSpec it runs on, and reads
 * service replies into one plain form. openNodeAgentPageSpec() makes the spec and the use
 * functions each fill in their own group of fields. Most texts are translated at that point, while
 * the thrown and success texts stay as key and default until they are shown.
 */
#include "features/convert/presentation/node_agent_page/node_agent_page_spec.h"

#include "core/i18n/tr.h"
#include "core/services/error_record.h"

#include <QFileInfo>

namespace tolvane {

namespace {

// Keys are plain ASCII, but the fallbacks hold Chinese text, which would be garbled if read as
// Latin-1.
QString textOf(SpecText text)
{
    return tolvane::tr(QString::fromLatin1(text.key), QString::fromUtf8(text.fallback));
}

}  // namespace

NodeAgentReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error)
{
    NodeAgentReply reply;
    reply.success = success;
    reply.outputFile = QString::fromStdString(outputFile);
    // A null error leaves reply.error unset, and the page then shows its failureFallback if the
    // reply failed.
    if (error) {
        reply.error = safePublicMessage(*error);
    }
    return reply;
}

// Fields not set here keep their defaults. channelAvailable stays unset, which the page treats as
// no channel until watchChannelOf() fills it.
NodeAgentPageSpec openNodeAgentPageSpec(const NodeAgentPageOpening& opening, QStringList extensions)
{
    NodeAgentPageSpec spec;
    spec.key = QString::fromLatin1(opening.key);
    spec.title = textOf(opening.title);
    spec.description = textOf(opening.description);
    spec.glyph = QString::fromLatin1(opening.glyph);
    spec.unavailableText = textOf(opening.unavailable);
    spec.extensions = std::move(extensions);
    spec.dropGlyph = QString::fromLatin1(opening.dropGlyph);
    spec.dropTitle = textOf(opening.dropTitle);
    spec.dropSubtitle = textOf(opening.dropSubtitle);
    return spec;
}

void useRunTexts(NodeAgentPageSpec& spec, SpecText start, SpecText busy, const char* startGlyph, SpecText settingsTitle)
{
    spec.startLabel = textOf(start);
    spec.busyLabel = textOf(busy);
    spec.startGlyph = QString::fromLatin1(startGlyph);
    spec.settingsTitle = textOf(settingsTitle);
}

void useConvertRunTexts(NodeAgentPageSpec& spec)
{
    useRunTexts(spec, {"convert_tools.start_convert", "开始转换"}, {"convert_tools.converting", "转换中..."}, "transform",
                {"conversion_settings", "转换设置"});
}

void useFailureTexts(NodeAgentPageSpec& spec, SpecText offline, SpecText fallback, const char* thrownKey,
                     const char* thrownDefault)
{
    spec.offlineText = textOf(offline);
    spec.failureFallback = textOf(fallback);
    // Kept untranslated because the reason that replaces {error} is known only when a call throws.
    spec.thrownKey = QString::fromLatin1(thrownKey);
    spec.thrownDefault = QString::fromUtf8(thrownDefault);
}

void useSuccessTexts(NodeAgentPageSpec& spec, const char* key, const char* cardDefault, const char* feedbackDefault)
{
    spec.successKey = QString::fromLatin1(key);
    spec.successDefault = QString::fromUtf8(cardDefault);
    // A null default leaves the field empty, which the page reads as no success feedback.
    if (feedbackDefault) {
        spec.successFeedbackDefault = QString::fromUtf8(feedbackDefault);
    }
}

// Overwrites these five switches whatever they held, so a page that differs in one must set it
// after this call.
void useAdvancedServiceBehaviour(NodeAgentPageSpec& spec)
{
    spec.offlineWarns = true;
    spec.outputDirInMain = false;
    spec.announce = true;
    spec.measureInputOnStart = true;
    spec.emptyReplyUsesRequestedPath = true;
}

// A folder or a missing path gives none, while an existing empty file gives 0, so callers can tell
// the two apart.
std::optional<qint64> existingFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return std::nullopt;
    }
    return info.size();
}

}  // namespace tolvane
