/*
 * Collects a speaker name and an optional audio sample and hands them to a
 * MeetingSpeakerRegistration. open() makes the widgets first, because the dialog base needs them
 * at construction, and then shows the dialog without blocking. Picking a sample is a coroutine
 * that may outlive the dialog, so it checks for that after each wait. The registration object
 * reports back in two ways: its change signal drives the busy look, and its success callback
 * closes the dialog.
 */
#include "features/meeting/presentation/widgets/register_speaker_dialog.h"

#include "features/meeting/presentation/providers/meeting_folder_picker.h"
#include "features/meeting/state/meeting_speaker_registration.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/theme/status_visual_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

// Carries the widgets from open() into the constructor, where the base class takes the content and
// buttons before the dialog's own members exist. It holds plain pointers and owns nothing.
struct RegisterSpeakerDialog::Parts {
    QWidget* content;
    QLineEdit* name;
    QPushButton* pick;
    QWidget* formatHint;
    QPushButton* cancel;
    QPushButton* registerButton;
    CircularProgress* busy;
};

namespace {

QString selectAudioText()
{
    return tolvane::tr(QStringLiteral("meeting.speaker.select_audio"), QStringLiteral("选择音频文件"));
}

} // namespace

// The dialog deletes itself on closing, so a caller that keeps the returned pointer must be ready
// for it to dangle. `onRegistered` may be empty.
RegisterSpeakerDialog* RegisterSpeakerDialog::open(ProviderContainer& scope, QWidget* parent, QString meetingId,
    std::function<void()> onRegistered)
{
    Parts parts;
    parts.content = new QWidget;
    auto* column = columnLayout(parts.content, {0, 0, 0, 0}, 10);
    auto* nameField = new ThemedTextField(tolvane::tr(QStringLiteral("meeting.speaker.edit_name_label"), QStringLiteral("说话人名称")),
        QStringLiteral("meeting_register_speaker_name_field"));
    nameField->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("meeting.speaker.name_example"), QStringLiteral("例如：张三")));
    parts.name = nameField->lineEdit();
    column->addWidget(nameField);
    column->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("meeting.speaker.audio_sample_label"),
                                            QStringLiteral("音频样本（可选，3-10 秒清晰语音）")),
        2, sizeLook(13, 400, onSurface())));
    parts.pick = appButton(ButtonVariant::outlined, selectAudioText(), QStringLiteral("meeting_register_speaker_sample_button"));
    setButtonGlyph(parts.pick, QStringLiteral("upload_file"));
    parts.pick->setMaximumWidth(420);
    column->addWidget(parts.pick, 0, Qt::AlignLeft);
    parts.formatHint = themedElidedLabel(tolvane::tr(QStringLiteral("meeting.speaker.audio_format_hint"),
                                             QStringLiteral("支持格式：WAV、MP3、OGG、FLAC、M4A\n提供音频样本可提升说话人自动识别的准确度。")),
        4, sizeLook(11, 400, onSurfaceVariant()));
    column->addWidget(parts.formatHint);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("meeting_register_speaker_cancel_button"));
    parts.registerButton = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("meeting.speaker.register"), QStringLiteral("注册")),
        QStringLiteral("meeting_register_speaker_submit_button"));
    // The spinner is a child of the register button and belongs to no layout, which is why
    // setRegistering() places it by hand.
    parts.busy = new CircularProgress(16, 2, Qt::white, parts.registerButton);
    parts.busy->hide();
    auto* dialog = new RegisterSpeakerDialog(scope, parent, std::move(meetingId), std::move(onRegistered), parts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Focus is asked for once the event loop runs, after the dialog is shown. The field is the
    // timer's context, so closing the dialog first cancels the call.
    QTimer::singleShot(0, dialog->name_, [field = dialog->name_] { field->setFocus(); });
    return dialog;
}

RegisterSpeakerDialog::RegisterSpeakerDialog(ProviderContainer& scope, QWidget* parent, QString meetingId,
    std::function<void()> onRegistered, Parts parts)
    : ResponsiveDialog(parent,
          titledDialogSettings(tolvane::tr(QStringLiteral("meeting.speaker.preregister_full"), QStringLiteral("预注册说话人")),
              parts.content, {parts.cancel, parts.registerButton}, {.scrollable = true})),
      scope_(scope), meetingId_(std::move(meetingId)), onRegistered_(std::move(onRegistered)), name_(parts.name),
      pick_(parts.pick), formatHint_(parts.formatHint), cancel_(parts.cancel), register_(parts.registerButton),
      busy_(parts.busy)
{
    setObjectName(QStringLiteral("meeting_register_speaker_dialog"));
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(pick_, &QPushButton::clicked, this, [this] { launchGuarded(pickSample()); });
    connect(register_, &QPushButton::clicked, this, [this] { submit(); });
    // The caller's callback may close and destroy this dialog, so a QPointer is taken before it
    // runs and checked before finishWith(true).
    registration_ = new MeetingSpeakerRegistration(scope_, meetingId_, [this] {
        QPointer self(this);
        if (onRegistered_)
            onRegistered_();
        if (self)
            finishWith(true);
    }, this);
    connect(registration_, &NotifierBase::changed, this, [this] { setRegistering(registration_->isRegistering()); });
}

// The label is emptied while registering so that the spinner stands alone on the button. Its place
// is worked out at each change because the button's size can differ by then: on a button 80 wide,
// a spinner 16 wide sits at x = 32.
void RegisterSpeakerDialog::setRegistering(bool registering)
{
    cancel_->setEnabled(!registering);
    register_->setEnabled(!registering);
    register_->setText(registering ? QString() : tolvane::tr(QStringLiteral("meeting.speaker.register"), QStringLiteral("注册")));
    busy_->move((register_->width() - busy_->width()) / 2, (register_->height() - busy_->height()) / 2);
    busy_->setVisible(registering);
}

QCoro::Task<void> RegisterSpeakerDialog::pickSample()
{
    // The dialog can be closed during either wait below, after which its members must not be
    // touched. The container's address is therefore copied out first, and `self` is tested after
    // each co_await.
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const std::optional<QString> path = co_await scope->read(meetingFolderPickerProvider)->pickAudioFile(this);
    // Cancelling the picker leaves an earlier sample and its label as they were.
    if (!path || !self)
        co_return;
    const SpeakerSampleRead read = co_await readSpeakerSample(*path);
    if (!self)
        co_return;
    // A refused file is reported and ends the pick here, before sample_ is replaced, so a sample
    // accepted earlier stays in use.
    if (read.refusal) {
        scope->read(appFeedbackProvider).warning(*read.refusal);
        co_return;
    }
    sample_ = read.sample;
    pick_->setText(sample_->label());
    pick_->setIcon(QIcon(glyphPixmap(QStringLiteral("check_circle"), 18, statusVisual(this).success, devicePixelRatioF())));
    formatHint_->hide();
}

void RegisterSpeakerDialog::submit()
{
    // The button is disabled during a registration; this check also stops a second submit that
    // arrives by another route.
    if (registration_->isRegistering())
        return;
    // Trimming comes first, so a name of blanks counts as empty and is refused.
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        scope_.read(appFeedbackProvider)
            .warning(tolvane::tr(QStringLiteral("meeting.speaker.name_required"), QStringLiteral("请输入说话人名称")));
        return;
    }
    // No value means that no sample was picked. The bytes are copied from sample_ rather than
    // moved, so the sample is still there for another try after a failure. Nothing here closes the
    // dialog; that is left to the success callback.
    std::optional<QByteArray> bytes;
    if (sample_)
        bytes = sample_->bytes;
    launchGuarded(registration_->submit(name, std::move(bytes)));
}

} // namespace tolvane
