/*
 * Builds feedback events from a message and its options, numbers them and sets them as the
 * notifier's state. Success, info and warning pass their options straight through, while an error
 * is first checked for what its text already holds, so that an id or guidance is added only where
 * it is lacking. Translation keys behind the text, not its wording, decide whether the user can
 * mend the fault.
 */
#include "core/feedback/app_feedback_notifier.h"

#include "core/i18n/translated_texts.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

const QRegularExpression& diagnosticIdPattern()
{
    // The word boundaries reject longer runs: BV-1234 matches, BV-12345 does not. Lower case does
    // not match either.
    static const QRegularExpression pattern(QStringLiteral("\\bBV-\\d{4}\\b"));
    return pattern;
}

// The Simplified Chinese markers are the openings of the fallback lines in feedback_guidance.cpp.
// If those openings change, these must follow, or a message that already holds guidance gets it a
// second time.
constexpr std::array<const char16_t*, 3> kDataMarkers{u"数据状态：", u"資料狀態：", u"Data status:"};
constexpr std::array<const char16_t*, 3> kRetryMarkers{u"自动重试：", u"自動重試：", u"Automatic retry:"};

bool containsAny(const QString& text, const std::array<const char16_t*, 3>& markers)
{
    for (const char16_t* marker : markers) {
        if (text.contains(QString::fromUtf16(marker))) {
            return true;
        }
    }
    return false;
}

// The texts of a fault the user sees to on this computer: the file texts (file_access_error,
// bounded_file_read) of one in the file system, not an input/output error, which the user cannot
// tell apart from the system's own; and a microphone or speaker that is not there.
const QSet<QString>& userMendedTexts()
{
    static const QSet<QString> keys = {
        QStringLiteral("file.read.missing"),        QStringLiteral("file.read.is_folder"),
        QStringLiteral("file.read.denied"),         QStringLiteral("file.read.too_large"),
        QStringLiteral("file.write.folder_missing"), QStringLiteral("file.write.is_folder"),
        QStringLiteral("file.write.denied"),        QStringLiteral("file.write.no_resources"),
        QStringLiteral("voice.audio_device_unavailable"),
    };
    return keys;
}

}  // namespace

bool AppFeedbackNotifier::namesFaultTheUserMends(const QString& message)
{
    const QStringList keys = TranslatedTexts::keysOf(message);
    // One listed key is enough, even when the message also holds other translated texts.
    return std::any_of(keys.begin(), keys.end(), [](const QString& key) { return userMendedTexts().contains(key); });
}

bool AppFeedbackNotifier::carriesDiagnosticId(const QString& message)
{
    return diagnosticIdPattern().match(message).hasMatch();
}

bool AppFeedbackNotifier::carriesGuidance(const QString& message)
{
    // A text with only one of the two markers counts as having no guidance and gets the full set
    // of lines.
    return containsAny(message, kDataMarkers) && containsAny(message, kRetryMarkers);
}

QString AppFeedbackNotifier::normalizeDiagnosticId(const std::optional<QString>& diagnosticId)
{
    const QString text = diagnosticId.value_or(QString()).trimmed().toUpper();
    const QRegularExpressionMatch match = diagnosticIdPattern().match(text);
    // The match must cover the whole text. " bv-1234 " becomes BV-1234 and is kept, while "see
    // BV-1234" or two ids in a row fall back.
    if (match.hasMatch() && match.captured(0) == text) {
        return text;
    }
    return QStringLiteral("BV-2000");
}

void AppFeedbackNotifier::error(const QString& message, const AppFeedbackErrorOptions& options)
{
    AppFeedbackEvent event;
    event.severity = AppFeedbackSeverity::error;
    event.message = message;
    event.title = options.title;
    event.actionLabel = options.actionLabel;
    event.onAction = options.onAction;
    // Returning here leaves the id and the guidance unset, and any id or states the caller passed
    // are ignored.
    if (namesFaultTheUserMends(message)) {
        publish(std::move(event));
        return;
    }
    // The id and the guidance are judged separately: a text with its own id but no guidance still
    // gets the lines.
    if (!carriesDiagnosticId(message)) {
        event.diagnosticId = normalizeDiagnosticId(options.diagnosticId);
    }
    if (!carriesGuidance(message)) {
        event.errorGuidance = AppFeedbackErrorGuidance{options.dataState, options.retryState};
    }
    publish(std::move(event));
}

void AppFeedbackNotifier::success(const QString& message, const AppFeedbackSuccessOptions& options)
{
    // Designated initialisers must follow the declaration order of AppFeedbackEvent, so title
    // stands before message.
    publish({.severity = AppFeedbackSeverity::success, .title = options.title, .message = message,
             .actionLabel = options.actionLabel, .onAction = options.onAction});
}

void AppFeedbackNotifier::warning(const QString& message, const AppFeedbackActionOptions& options)
{
    publish({.severity = AppFeedbackSeverity::warning, .message = message,
             .actionLabel = options.actionLabel, .onAction = options.onAction});
}

// Goes through the public methods, so an error told this way still gets its id and guidance by the
// rules of error().
void AppFeedbackNotifier::tell(AppFeedbackSeverity severity, const QString& message)
{
    switch (severity) {
    case AppFeedbackSeverity::success: success(message); break;
    case AppFeedbackSeverity::info: info(message); break;
    case AppFeedbackSeverity::warning: warning(message); break;
    case AppFeedbackSeverity::error: error(message); break;
    }
}

void AppFeedbackNotifier::info(const QString& message, const AppFeedbackActionOptions& options)
{
    publish({.severity = AppFeedbackSeverity::info, .message = message,
             .actionLabel = options.actionLabel, .onAction = options.onAction});
}

void AppFeedbackNotifier::publish(AppFeedbackEvent event)
{
    // Every publication replaces the previous event, even with equal texts: the id differs.
    event.id = ++counter_;
    // Ids start at 1, so the default id 0 never belongs to a published event.
    setState(std::move(event));
}

}  // namespace tolvane
