/*
 * Draws the read-aloud button from the system TTS state and turns menu choices into calls on the
 * notifier. Each provider change runs refresh(), which derives icon, tooltip and enabled state
 * anew; a click builds a fresh menu from the state at that moment. Every entry ends in perform(),
 * which starts the matching task and does not wait for it. The widget keeps no copy of the state,
 * so what it shows follows from the provider alone.
 */
#include "features/voice/presentation/system_tts/system_tts_button.h"

#include "features/voice/state/system_tts/loaded_system_tts_state.h"
#include "features/voice/presentation/system_tts/system_tts_model_download_dialog.h"
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"

#include <QGridLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Returns the first model in list order that is not installed, or null when there is no state or
// nothing is left to install. The pointer leads into the state's own list, so use it at once and
// do not keep it across a state change.
const sp::SystemTTSModel* firstNotInstalled(const sp::SystemTTSState* state)
{
    if (!state) {
        return nullptr;
    }
    for (const auto& model : state->models()) {
        if (!model.installed()) {
            return &model;
        }
    }
    return nullptr;
}

// These names become part of the menu entries' object names, so renaming one changes the key by
// which an entry is found.
const char* actionName(SystemTTSButton::Action action)
{
    switch (action) {
    case SystemTTSButton::Action::enable: return "enable";
    case SystemTTSButton::Action::disable: return "disable";
    case SystemTTSButton::Action::pause: return "pause";
    case SystemTTSButton::Action::resume: return "resume";
    case SystemTTSButton::Action::stop: return "stop";
    case SystemTTSButton::Action::download: return "download";
    }
    return "";
}

} // namespace

SystemTTSButton::SystemTTSButton(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
{
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    button_ = appIconButton(IconButtonVariant::standard, QStringLiteral("volume_off"), QString(),
        QStringLiteral("llm_system_tts_button"));
    stack->addWidget(button_, 0, 0);
    // Shares grid cell 0,0 with the button, so the spinner lies on top of it instead of beside it.
    spinner_ = new CircularProgress(20, 2, themeOf(parent ? parent : this).colorScheme.primary);
    spinner_->setFixedSize(20, 20);
    // Without this the spinner would take the clicks meant for the button beneath it.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    connect(button_, &QToolButton::clicked, this, [this] {
        QMenu* menu = buildMenu();
        // Each click builds a new menu with this widget as parent; unless deleted on close, they
        // would pile up until the widget itself goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(button_->mapToGlobal(QPoint(0, button_->height())));
    });
    subscription_ = scope_.listen(systemTTSProvider, this, [this] { refresh(); });
    // Sets the first icon, tooltip and enabled state without waiting for a provider change.
    refresh();
}

void SystemTTSButton::refresh()
{
    const SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    const sp::SystemTTSState* state = loadedSystemTTSState(notifier.state());
    const bool on = state && state->configuration().enabled();
    const sp::SystemTTSModel* downloadable = firstNotInstalled(state);
    const auto playback = state ? state->playback_state() : sp::SYSTEM_TTS_PLAYBACK_STATE_UNSPECIFIED;
    const bool downloading = notifier.modelDownloading();

    // Playback wins over the enabled flag: read-out that is enabled and paused shows
    // play_circle_outline, and volume_mute appears only when it is enabled and neither playing nor
    // paused.
    QString glyph = QStringLiteral("volume_off");
    if (playback == sp::SYSTEM_TTS_PLAYBACK_STATE_PAUSED) {
        glyph = QStringLiteral("play_circle_outline");
    } else if (playback == sp::SYSTEM_TTS_PLAYBACK_STATE_PLAYING) {
        glyph = QStringLiteral("volume_up");
    } else if (on) {
        glyph = QStringLiteral("volume_mute");
    }
    // The text is emptied during a download so that no glyph shows through under the spinner.
    button_->setText(downloading ? QString() : glyph);
    button_->setProperty("glyph", downloading ? QStringLiteral("progress") : glyph);
    spinner_->setVisible(downloading);

    QString tooltip;
    // Availability is tested first, so a missing model is mentioned only while read-out is
    // unavailable.
    if (state && state->available()) {
        tooltip = t("llm.system_tts.tooltip");
    } else if (downloadable) {
        tooltip = t("llm.system_tts.model_required");
    } else {
        tooltip = t("llm.system_tts.unavailable");
    }
    button_->setToolTip(tooltip);
    button_->setAccessibleName(tooltip);
    // An unavailable service still leaves the button usable when a model can be installed, because
    // the menu then holds the download entry.
    button_->setEnabled((state && state->available()) || downloadable);
}

QMenu* SystemTTSButton::buildMenu()
{
    const SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    const sp::SystemTTSState* state = loadedSystemTTSState(notifier.state());
    const bool on = state && state->configuration().enabled();
    const sp::SystemTTSModel* downloadable = firstNotInstalled(state);
    const auto playback = state ? state->playback_state() : sp::SYSTEM_TTS_PLAYBACK_STATE_UNSPECIFIED;

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("llm_system_tts_menu"));
    // Adds one entry that runs perform() with its action, and returns it so the caller can adjust
    // it further, as the download entry does.
    auto add = [this, menu](Action action, const QString& label) {
        QAction* entry = menu->addAction(label);
        entry->setObjectName(QStringLiteral("llm_system_tts_%1").arg(QString::fromLatin1(actionName(action))));
        connect(entry, &QAction::triggered, this, [this, action] { perform(action); });
        return entry;
    };
    if (state && state->available()) {
        if (on) {
            add(Action::disable, t("llm.system_tts.disable"));
        } else {
            add(Action::enable, t("llm.system_tts.enable"));
        }
    }
    if (downloadable) {
        QAction* entry = add(Action::download, t("llm.system_tts.download_model", nullptr,
                                                   {{QStringLiteral("name"), QString::fromStdString(downloadable->display_name())}}));
        // The entry stays visible but disabled while a download runs, so a second one cannot be
        // started from here.
        entry->setEnabled(!notifier.modelDownloading());
    }
    // Pause and resume depend on playback alone, not on availability, and exclude each other since
    // playback has one value.
    if (playback == sp::SYSTEM_TTS_PLAYBACK_STATE_PLAYING) {
        add(Action::pause, t("llm.system_tts.pause"));
    }
    if (playback == sp::SYSTEM_TTS_PLAYBACK_STATE_PAUSED) {
        add(Action::resume, t("llm.system_tts.resume"));
    }
    // Offered whenever read-out is enabled, even if nothing is playing.
    if (on) {
        add(Action::stop, t("llm.system_tts.stop"));
    }
    return menu;
}

void SystemTTSButton::perform(Action action)
{
    SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    switch (action) {
    case Action::enable: launchGuarded(notifier.setEnabled(true)); break;
    case Action::disable: launchGuarded(notifier.setEnabled(false)); break;
    case Action::pause: launchGuarded(notifier.pause()); break;
    case Action::resume: launchGuarded(notifier.resume()); break;
    case Action::stop: launchGuarded(notifier.stop()); break;
    case Action::download: {
        // The model is looked up again at the time of the click, since the state may have changed
        // while the menu was open; if nothing is missing any more, no dialog opens.
        const sp::SystemTTSModel* model = firstNotInstalled(loadedSystemTTSState(notifier.state()));
        if (model) {
            launchGuarded(SystemTTSModelDownloadDialog::show(window(), scope_, *model));
        }
        break;
    }
    }
}

} // namespace tolvane
