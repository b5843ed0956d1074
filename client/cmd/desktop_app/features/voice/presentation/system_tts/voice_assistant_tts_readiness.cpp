/*
 * Reduces the system TTS state to one line of status and at most one action. refresh() runs at
 * construction and on each provider change, picks the words and stores the matching step in step_;
 * a click on the button makes perform() carry out that stored step. Label, visibility and step are
 * set together, so the button does what its text says. Enabling and installing run as tasks that
 * the row does not wait for; their results come back through the provider.
 */
#include "features/voice/presentation/system_tts/voice_assistant_tts_readiness.h"

#include "features/voice/presentation/system_tts/system_tts_model_download_dialog.h"
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Gives the first model not installed, or null if all are. The pointer leads into the passed state
// and is valid only as long as that list is unchanged.
const sp::SystemTTSModel* firstMissingModel(const sp::SystemTTSState& state)
{
    for (const auto& model : state.models()) {
        if (!model.installed()) {
            return &model;
        }
    }
    return nullptr;
}

// Takes no pointer to the row, so the row may go while the call runs. The feedback notifier is
// held by QPointer, which turns null if it is deleted during the wait; the error then goes
// unreported.
QCoro::Task<void> enableReadOut(SystemTTSNotifier& notifier, QPointer<AppFeedbackNotifier> feedback)
{
    try {
        auto enabling = notifier.setEnabled(true);
        co_await std::move(enabling);
    } catch (...) {
        if (feedback) {
            feedback->error(publicErrorMessage(std::current_exception()));
        }
    }
}

} // namespace

VoiceAssistantTtsReadiness::VoiceAssistantTtsReadiness(ProviderContainer& scope, AppFeedbackNotifier* feedback, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , feedback_(feedback)
{
    setObjectName(QStringLiteral("voice_assistant_tts_readiness"));
    auto* row = rowLayout(this, {0, 0, 0, 0}, 8);
    QLabel* icon = glyphLabel(QStringLiteral("record_voice_over"), 20, onSurfaceVariant());
    // The icon gets no accessible text, as the status words beside it carry the meaning.
    icon->setAccessibleName(QString());
    icon->setAccessibleDescription(QString());
    row->addWidget(icon);
    text_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    text_->setObjectName(QStringLiteral("voice_assistant_tts_status"));
    text_->setWordWrap(true);
    // Keeps Qt from reading markup into a translated text.
    text_->setTextFormat(Qt::PlainText);
    row->addWidget(text_, 1);
    action_ = appButton(ButtonVariant::text, QString(), QStringLiteral("voice_assistant_tts_recovery"));
    connect(action_, &QPushButton::clicked, this, [this] { perform(); });
    row->addWidget(action_);
    subscription_ = scope_.listen(systemTTSProvider, this, [this] { refresh(); });
    refresh();
}

void VoiceAssistantTtsReadiness::refresh()
{
    const SystemTTSStateValue& value = scope_.read(systemTTSProvider).state();
    QString words;
    QString label;
    // Reset first, so the branches without an action, loading and ready, end with a hidden button.
    step_ = Step::none;
    // An error is tested before anything else and so wins over a loading flag or a value still
    // held.
    if (value.hasError()) {
        words = t("chat.input.speech.tts_unavailable", "暂时无法读取回答播报状态");
        label = t("common.retry", "重试");
        step_ = Step::retry;
    } else if (value.isLoading() || !value.hasValue() || !value.value()) {
        words = t("chat.input.speech.tts_loading", "正在检查回答播报能力");
    } else {
        const sp::SystemTTSState& state = *value.value();
        // Availability comes before the model check: a usable service never asks for an install,
        // even with a model missing. An unavailable one leads to install if a model is missing,
        // otherwise to retry.
        if (state.available() && state.configuration().enabled()) {
            words = t("chat.input.speech.tts_ready", "回答播报已就绪");
        } else if (state.available()) {
            words = t("chat.input.speech.tts_disabled", "回答播报尚未启用");
            label = t("chat.input.speech.tts_enable", "启用回答播报");
            step_ = Step::enable;
        } else if (firstMissingModel(state)) {
            words = t("chat.input.speech.tts_model_required", "需要先安装本机文字转语音模型");
            label = t("chat.input.speech.tts_install", "安装播报模型");
            step_ = Step::install;
        } else {
            words = t("chat.input.speech.tts_unavailable", "回答播报暂不可用，请检查 Node Agent");
            label = t("common.retry", "重试");
            step_ = Step::retry;
        }
    }
    text_->setText(words);
    // The row itself carries the status as its accessible name, so it must change along with the
    // visible text.
    setAccessibleName(words);
    action_->setText(label);
    action_->setAccessibleName(label);
    action_->setVisible(step_ != Step::none);
}

void VoiceAssistantTtsReadiness::perform()
{
    SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    switch (step_) {
    case Step::retry:
        // Invalidates the provider, reads it again at once and redraws the row without waiting for
        // the listener. The notifier reference taken above is not used after this point.
        scope_.invalidate(systemTTSProvider);
        scope_.read(systemTTSProvider);
        refresh();
        break;
    case Step::enable:
        launchGuarded(enableReadOut(notifier, feedback_));
        break;
    case Step::install: {
        // Reads the state anew at the click, since step_ dates from the last refresh; without a
        // value or a missing model nothing opens.
        const auto* value = notifier.state().valueOrNull();
        const sp::SystemTTSModel* model = value && *value ? firstMissingModel(**value) : nullptr;
        if (model) {
            launchGuarded(SystemTTSModelDownloadDialog::show(this, scope_, *model));
        }
        break;
    }
    case Step::none:
        break;
    }
}

} // namespace tolvane
