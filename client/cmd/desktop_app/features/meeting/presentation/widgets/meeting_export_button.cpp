/*
 * Offers a menu of export formats for one meeting and runs the chosen export. A menu entry starts
 * exportAs() with its short format value, which asks for a folder, sends the request through the
 * meeting gateway and reports the outcome as feedback. The button is enabled only while it holds a
 * meeting id.
 */
#include "features/meeting/presentation/widgets/meeting_export_button.h"

#include "features/meeting/presentation/providers/meeting_folder_picker.h"
#include "features/meeting/state/meeting_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

namespace mt = brivanta::facade::meeting;

// "txt" has no branch of its own: it reaches the final return, as does any value not known here. A
// new format needs a branch, or it would be exported as plain text.
mt::MeetingExportFormat meetingExportFormat(const QString& value)
{
    if (value == QLatin1String("md"))
        return mt::MEETING_EXPORT_FORMAT_MARKDOWN;
    if (value == QLatin1String("srt"))
        return mt::MEETING_EXPORT_FORMAT_SRT;
    if (value == QLatin1String("json"))
        return mt::MEETING_EXPORT_FORMAT_JSON;
    return mt::MEETING_EXPORT_FORMAT_TXT;
}

// The same values, in the same order, as the entries built in the constructor. The two lists are
// separate, so a change to one has to be made in the other.
QStringList MeetingExportButton::menuValues()
{
    return {QStringLiteral("md"), QStringLiteral("txt"), QStringLiteral("srt"), QStringLiteral("json")};
}

MeetingExportButton::MeetingExportButton(ProviderContainer& scope, std::optional<QString> meetingId, QWidget* parent)
    : QToolButton(parent), scope_(scope), meetingId_(std::move(meetingId))
{
    setObjectName(QStringLiteral("meeting_export_button"));
    setProperty("variant", QStringLiteral("standard"));
    const QString tip = tolvane::tr(QStringLiteral("meeting.summary.export"), QStringLiteral("导出"));
    setToolTip(tip);
    setAccessibleName(tip);
    themedGlyphIcon(this, QStringLiteral("download"), 20, onSurfaceVariant(), [this](const QIcon& icon) { setIcon(icon); });
    setEnabled(meetingId_.has_value());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("meeting_export_menu"));
    const QList<QPair<QString, QString>> entries = {
        {tolvane::tr(QStringLiteral("meeting.export_md"), QStringLiteral("导出为 Markdown")), QStringLiteral("md")},
        {tolvane::tr(QStringLiteral("meeting.export_txt"), QStringLiteral("导出为纯文本")), QStringLiteral("txt")},
        {tolvane::tr(QStringLiteral("meeting.export_srt"), QStringLiteral("导出为 SRT 字幕")), QStringLiteral("srt")},
        {tolvane::tr(QStringLiteral("meeting.export_json"), QStringLiteral("导出为 JSON")), QStringLiteral("json")},
    };
    for (const auto& [label, value] : entries) {
        QAction* action = menu->addAction(label);
        action->setData(value);
        // The loop's value is copied into the lambda, since the action is triggered long after the
        // loop has ended.
        connect(action, &QAction::triggered, this, [this, value = value] { launchGuarded(exportAs(value)); });
    }
    setMenu(menu);
    // A click opens the menu directly; the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
}

// Affects later exports only. One already running keeps the id it copied at its start.
void MeetingExportButton::setMeeting(std::optional<QString> meetingId)
{
    meetingId_ = std::move(meetingId);
    setEnabled(meetingId_.has_value());
}

QCoro::Task<void> MeetingExportButton::exportAs(QString value)
{
    if (!meetingId_)
        co_return;
    // What the later steps need is taken before the first wait. The copied id keeps the export on
    // the meeting it began with even if setMeeting() runs while the folder dialog is open, and
    // `self` shows whether the button still exists.
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const QString meetingId = *meetingId_;
    AppFeedbackNotifier& feedback = scope->read(appFeedbackProvider);
    const std::optional<QString> folder = co_await scope->read(meetingFolderPickerProvider)
        ->pickFolder(tolvane::tr(QStringLiteral("meeting.export.select_dir"), QStringLiteral("选择导出目录")), this);
    // A cancelled dialog ends the export silently, with no feedback.
    if (!folder || !self)
        co_return;
    try {
        const mt::ExportMeetingResponse response = co_await scope->read(meetingGatewayProvider)
            ->exportMeeting(meetingId.toStdString(), folder->toStdString(), meetingExportFormat(value));
        if (!self)
            co_return;
        // An export can fail in two ways, each with its own message: the response carries an
        // error, handled here, or the call throws, handled in the catch below.
        if (response.has_error()) {
            feedback.error(tolvane::tr(QStringLiteral("meeting.summary.export_failed"), QStringLiteral("导出失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(response.error())}}));
            co_return;
        }
        QStringList files;
        // The names are joined into one message: "a.md" and "b.md" are shown as "a.md, b.md".
        for (const auto& file : response.exported_files())
            files << QString::fromStdString(file);
        feedback.success(tolvane::tr(QStringLiteral("meeting.summary.export_success"), QStringLiteral("导出成功: {files}"),
            {{QStringLiteral("files"), files.join(QStringLiteral(", "))}}));
    } catch (...) {
        // Held once so that the log and the message describe the same exception. The log entry is
        // written even if the button is gone; the message needs it alive.
        const auto error = std::current_exception();
        static const TaggedLogger log(QStringLiteral("MeetingSummary"));
        log.e(QStringLiteral("会议导出异常"), {.error = LogError(error)});
        if (self)
            feedback.error(tolvane::tr(QStringLiteral("meeting.summary.export_error"), QStringLiteral("导出异常: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(error)}}));
    }
}

} // namespace tolvane
