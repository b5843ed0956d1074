/*
 * Shows a warning bar while a recording is not idle and nobody is logged in, and hides it
 * otherwise. The constructor builds the bar once; sign-in, recording state and last error each
 * trigger refresh(), which decides both visibility and text. The stop button goes straight to the
 * controller's emergencyStop(), with no question asked in between.
 */
#include "features/meeting/presentation/widgets/recording_safety_banner.h"

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_controller_provider.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvane {

RecordingSafetyBanner::RecordingSafetyBanner(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("meeting_recording_safety_banner"));
    auto* outer = rowLayout(this, {0, 0, 0, 0});
    // A theme may leave errorContainer unset, which shows as an invalid colour; the plain error
    // colour then fills the bar.
    auto* bar = new TintedBox([](const ThemeData& t) {
        return t.colorScheme.errorContainer.isValid() ? t.colorScheme.errorContainer : t.colorScheme.error;
    }, 0);
    outer->addWidget(bar);
    auto* row = rowLayout(bar, {16, 8, 12, 8}, 10);
    const ColorFn onError = [](const ThemeData& t) { return t.colorScheme.onErrorContainer; };
    row->addWidget(glyphLabel(QStringLiteral("mic_off"), 20, onError));
    text_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onError), QStringLiteral("meeting_recording_safety_text"));
    row->addWidget(text_, 1);
    auto* stop = appButton(ButtonVariant::outlined,
        tolvane::tr(QStringLiteral("meeting.recording.close_microphone"), QStringLiteral("关闭麦克风")),
        QStringLiteral("meeting_emergency_stop_button"));
    setButtonGlyph(stop, QStringLiteral("stop"));
    connect(stop, &QPushButton::clicked, this,
        [this] { launchGuarded(scope_.read(recordingControllerProvider)->emergencyStop()); });
    row->addWidget(stop);

    authWatch_ = scope_.listen(authStatusProvider, this, [this] { refresh(); });
    stateWatch_ = scope_.listen(recordingStateProvider, this, [this] { refresh(); });
    errorWatch_ = scope_.listen(recordingLastErrorProvider, this, [this] { refresh(); });
    refresh();
}

void RecordingSafetyBanner::refresh()
{
    const bool recording = scope_.read(recordingStateProvider).state() != RecordingState::idle;
    // Visibility is set before the text because the announcement below tests isVisible(), which is
    // also false while a parent widget is hidden.
    setVisible(recording && !scope_.read(isLoggedInProvider));
    const std::optional<QString> error = scope_.read(recordingLastErrorProvider).state();
    const QString text = error ? *error
                               : tolvane::tr(QStringLiteral("meeting.recording.local_stop_available"),
                                     QStringLiteral("权限状态已变化；你仍可立即关闭本机麦克风。"));
    // Refreshes that leave the text unchanged stop here, so a change of recording state does not
    // make a screen reader repeat the same error. New errors are announced while the bar can be
    // seen; the standing note about the microphone is set silently.
    if (text_->text() != text) {
        text_->setText(text);
        if (error && isVisible()) {
            QAccessibleEvent announce(text_, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&announce);
        }
    }
}

} // namespace tolvane
