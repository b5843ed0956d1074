#include "features/identity/voice/presentation/enrollment/voice_enrollment_dialog.h"

#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "features/voice/state/voice_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

ColorFn voiceEnrollmentErrorColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}

void announce(QLabel* label)
{
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

[[noreturn]] void throwHolderGone()
{
    throw StateError(QStringLiteral("the voice identity holder went with its scope"));
}

} // namespace

struct VoiceEnrollmentDialog::Parts {
    ResponsiveDialogSettings settings;
    QCheckBox* consent;
    QProgressBar* progress;
    QLabel* stage;
    QLabel* failure;
    QPushButton* cancel;
    QPushButton* start;

    explicit Parts(sp::VoiceIdentitySubjectKind subject)
    {
        auto* content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0});
        column->addWidget(themedLabel(t("settings.voice_guest.enroll.notice"),
            styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("voice_enroll_notice")));
        consent = new QCheckBox(t("settings.voice_guest.enroll.consent"));
        consent->setObjectName(QStringLiteral("voice_enroll_consent"));
        column->addWidget(consent);
        progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("voice_enroll_progress"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        column->addWidget(progress);
        stage = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("voice_enroll_stage"));
        column->addWidget(stage);
        failure = themedLabel(t("settings.voice_guest.enroll.failed"),
            styleLook(&TextTheme::bodyMedium, voiceEnrollmentErrorColor()), QStringLiteral("voice_enroll_failed"));
        column->addWidget(failure);
        cancel = appButton(ButtonVariant::text, t("common.cancel"), QStringLiteral("voice_enroll_cancel"));
        start = appButton(ButtonVariant::filled, t("settings.voice_guest.enroll.start"),
            QStringLiteral("voice_enroll_start"));
        settings.title = new DialogTitle(subject == sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST
                ? t("settings.voice_guest.enroll.guest")
                : t("settings.voice_guest.enroll.owner"));
        settings.content = content;
        settings.actions = {cancel, start};
        settings.scrollable = true;
        settings.barrierDismissible = false;
    }
};

VoiceEnrollmentDialog::VoiceEnrollmentDialog(
    QWidget* parent, std::unique_ptr<VoiceEnrollmentFlow> flow, sp::VoiceIdentitySubjectKind subject)
    : VoiceEnrollmentDialog(parent, std::move(flow), Parts(subject), subject)
{
}

VoiceEnrollmentDialog::VoiceEnrollmentDialog(
    QWidget* parent, std::unique_ptr<VoiceEnrollmentFlow> flow, Parts parts, sp::VoiceIdentitySubjectKind)
    : ResponsiveDialog(parent, parts.settings)
    , flow_(std::move(flow))
    , consent_(parts.consent)
    , progress_(parts.progress)
    , stage_(parts.stage)
    , failure_(parts.failure)
    , cancel_(parts.cancel)
    , start_(parts.start)
{
    setObjectName(QStringLiteral("voice_enrollment_dialog"));
    connect(consent_, &QCheckBox::toggled, this, [this](bool on) { flow_->setConsentAccepted(on); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!flow_->state().busy) {
            finishWith(false);
        }
    });
    connect(start_, &QPushButton::clicked, this, [this] {
        QPointer<VoiceEnrollmentDialog> self(this);
        launchGuarded(this, flow_->start(), [self](bool saved) {
            if (self && saved) {
                self->finishWith(true);
            }
        });
    });
    connect(flow_.get(), &NotifierBase::changed, this, [this] { render(); });
    render();
}

void VoiceEnrollmentDialog::render()
{
    const VoiceEnrollmentState& state = flow_->state();
    consent_->setEnabled(!state.busy);
    progress_->setVisible(state.busy);
    const QString stage = tolvane::tr(QStringLiteral("settings.voice_guest.enroll.") + state.stage);
    stage_->setVisible(state.busy);
    if (stage_->text() != stage) {
        stage_->setText(stage);
        stage_->setAccessibleName(stage);
        announce(stage_);
    }
    if (state.failureShown && failure_->isHidden()) {
        failure_->setAccessibleName(failure_->text());
        announce(failure_);
    }
    failure_->setVisible(state.failureShown);
    cancel_->setEnabled(!state.busy);
    start_->setEnabled(state.canStart());
}

void VoiceEnrollmentDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!flow_->state().busy) {
            finishWith(false);
        }
        return;
    }
    ResponsiveDialog::keyPressEvent(event);
}

VoiceEnrollmentDependencies voiceEnrollmentDependencies(ProviderContainer& container, const ProfileIdentityScope& scope)
{
    std::shared_ptr<VoiceSessionController> voice = container.read(voiceSessionProvider);
    QPointer<VoiceIdentityPageController> page = &container.read(voiceIdentityPageProvider(scope));
    VoiceEnrollmentDependencies deps;
    deps.startSession = [voice] {
        return voice->start(false, QString(), sp::VOICE_REALTIME_PURPOSE_ASR, QString());
    };
    deps.sessionState = [voice] { return voice->state(); };
    deps.watchSession = [voice](QObject* context, std::function<void()> changed) {
        return QObject::connect(voice.get(), &NotifierBase::changed, context, std::move(changed));
    };
    deps.startEnrollmentInput = [voice](QString operationId) {
        return voice->startIdentityEnrollmentInput(std::move(operationId));
    };
    deps.closeSession = [voice](std::exception_ptr reason) { return voice->close(std::move(reason)); };
    // The holder goes with its scope while the dialog is open; the flow then fails as it does
    // for a holder that is no longer current.
    deps.beginEnrollment = [page](QString guestId, QString generation, QString sessionId,
                               sp::VoiceIdentitySubjectKind subject) {
        if (!page) {
            throwHolderGone();
        }
        return page->beginEnrollment(std::move(guestId), std::move(generation), std::move(sessionId), subject);
    };
    deps.commitEnrollment = [page](QString inputTurnId, VoiceEnrollmentDependencies::Operation operation) {
        if (!page) {
            throwHolderGone();
        }
        return page->commitEnrollment(std::move(inputTurnId), std::move(operation));
    };
    return deps;
}

VoiceEnrollmentDialog* VoiceEnrollmentDialog::show(QWidget* parent, ProviderContainer& container,
    const ProfileIdentityScope& scope, sp::VoiceIdentitySubjectKind subject, const QString& guestId)
{
    auto flow = std::make_unique<VoiceEnrollmentFlow>(voiceEnrollmentDependencies(container, scope), subject,
        subject == sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST ? guestId : QString());
    auto* dialog = new VoiceEnrollmentDialog(parent, std::move(flow), subject);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace tolvane
