/*
 * Lays out the page's labels and buttons once, then keeps them current from the preference
 * controller's state. render() is where the changing texts and the visibility are set; it runs at
 * the end of construction, on each notice from the provider and on each tick of the refresh timer.
 * The pause and resume buttons go through act(), which calls the controller and then words a
 * feedback message. The page itself is not updated by the click handlers: the controller's new
 * state comes back through the subscription.
 */
#include "features/promotion/presentation/settings/promotion_settings_page.h"

#include "features/promotion/state/promotion_providers.h"

#include "core/async/clock.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/composed_text.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* heading(const char* key)
{
    QLabel* label = themedLabel(t(key), styleLook(&TextTheme::titleMedium, [](const ThemeData& t) {
        return t.colorScheme.onSurface;
    }));
    markAsHeading(label);
    label->setProperty("heading", true);
    return label;
}

// Wraps, so a long translation grows downwards instead of widening the column. Labels that
// render() fills later are created with empty content and a key.
QLabel* body(const QString& content, const QString& key = {})
{
    QLabel* label = themedLabel(content, styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) {
        return t.colorScheme.onSurfaceVariant;
    }), key);
    label->setWordWrap(true);
    return label;
}

// No default case, so a compiler that warns about unhandled enumerators can point here when a
// phase is added. The return after the switch serves only a value outside the listed phases.
QString statusKey(PromotionPhase phase)
{
    switch (phase) {
    case PromotionPhase::loading: return QStringLiteral("ads.settings.loading");
    case PromotionPhase::enabled: return QStringLiteral("ads.status.enabled");
    case PromotionPhase::paused: return QStringLiteral("ads.status.paused");
    case PromotionPhase::saving: return QStringLiteral("ads.settings.saving");
    case PromotionPhase::failed: return QStringLiteral("ads.settings.failed");
    }
    return {};
}

}  // namespace

// The order matters at the end: render() uses the label and button pointers, so they are all
// assigned before the subscription, the timer and the first render() call.
PromotionSettingsPage::PromotionSettingsPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("promotion_settings_page"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(themedLabel(t("ads.settings.title"), styleLook(&TextTheme::titleLarge, [](const ThemeData& t) {
        return t.colorScheme.onSurface;
    })));

    auto* scroll = framelessScrollArea();
    // Not a stop of its own: Tab moves between the controls inside, and the area brings the one
    // with the focus into sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    auto* column = columnLayout(content, 12);
    column->addWidget(heading("ads.display.title"));
    status_ = body({}, QStringLiteral("ad_status"));
    until_ = body({}, QStringLiteral("ad_paused_until"));
    remaining_ = body({}, QStringLiteral("ad_remaining"));
    // The wording of this notice is fixed here; render() only shows or hides it.
    migration_ = body(t("ads.migration.notice"), QStringLiteral("ad_migration_notice"));
    column->addWidget(status_);
    column->addWidget(until_);
    column->addWidget(remaining_);
    column->addWidget(migration_);
    column->addWidget(body(t("ads.pause.hint")));

    auto* actions = new QHBoxLayout;
    pause_ = appButton(ButtonVariant::filled, t("ads.pause.action"), QStringLiteral("ad_pause"));
    resume_ = appButton(ButtonVariant::outlined, t("ads.resume.action"), QStringLiteral("ad_resume"));
    retry_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("Retry")),
        QStringLiteral("ad_retry"));
    actions->addWidget(pause_);
    actions->addWidget(resume_);
    actions->addWidget(retry_);
    actions->addStretch(1);
    column->addLayout(actions);

    column->addWidget(heading("ads.privacy.title"));
    column->addWidget(body(t("ads.privacy.context")));
    column->addWidget(body(t("ads.personalization.off")));
    column->addStretch(1);
    // The scroll area takes ownership of content here. The layout is already set on it, which
    // QScrollArea needs for the widget to show.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(pause_, &QPushButton::clicked, this, [this] { act(true); });
    connect(resume_, &QPushButton::clicked, this, [this] { act(false); });
    // Retry gives no feedback message of its own: load() publishes its progress and result as
    // state, and render() shows them in the status line.
    connect(retry_, &QPushButton::clicked, this, [this] { scope_.read(promotionPreferenceProvider).load(); });
    watching_ = scope_.listen(promotionPreferenceProvider, this, [this] { render(); });
    // The remaining time shrinks without any change of state, so the subscription alone would
    // leave the old number standing.
    refresh_ = clock().periodic(kRefreshMs, this, [this] { render(); });
    render();
}

void PromotionSettingsPage::render()
{
    // Works on one copy of the state, so the texts and the visibility below all describe the same
    // moment.
    const PromotionPreference preference = scope_.read(promotionPreferenceProvider).state();
    status_->setText(tolvane::tr(statusKey(preference.phase)));
    // The phase alone is not enough, because the end time is dereferenced below. The lines about
    // the end of the pause appear only when both are there.
    const bool paused = preference.phase == PromotionPhase::paused && preference.pausedUntil;
    until_->setVisible(paused);
    remaining_->setVisible(paused);
    migration_->setVisible(paused && preference.migrated);
    if (paused) {
        // The date is worded in the language shown, again on a switch.
        setComposedText(until_, [local = preference.pausedUntil->toLocalTime()] {
            // Created inside the function, so each run takes the default locale of that moment.
            // The end time is captured by value and does not depend on the preference copy, which
            // is gone after render().
            const QLocale locale;
            const QString time = locale.toString(local.date(), QLocale::LongFormat) + u' '
                + locale.toString(local.time(), QLocale::ShortFormat);
            return tolvane::tr(QStringLiteral("ads.pause.until"), std::nullopt, {{"time", time}});
        });
        // The same clock provider feeds the controller, so the minutes shown and the decision that
        // a pause is over rest on one time source.
        const QDateTime now = scope_.read(promotionClockProvider)();
        remaining_->setText(tolvane::tr(QStringLiteral("ads.pause.remaining"), std::nullopt,
            {{"duration", remainingPauseMinutes(now, *preference.pausedUntil)}}));
    }
    // Pause stays on offer during a pause, where pressing it starts a new one counted from now.
    // Enabled shows pause alone, paused shows pause and resume, failed shows retry alone, and
    // loading and saving show none of the three.
    pause_->setVisible(preference.phase == PromotionPhase::enabled || preference.phase == PromotionPhase::paused);
    resume_->setVisible(preference.phase == PromotionPhase::paused);
    retry_->setVisible(preference.phase == PromotionPhase::failed);
}

// Relies on pause() and resume() doing their work before they return: the store is written and the
// outcome published by then, so the phase read afterwards is the result of this press.
void PromotionSettingsPage::act(bool pausing)
{
    const PromotionScope before = scope_.read(promotionScopeProvider);
    PromotionPreferenceController& controller = scope_.read(promotionPreferenceProvider);
    if (pausing)
        controller.pause();
    else
        controller.resume();
    // A change of scope during the call makes the provider build another controller. Its phase
    // would say nothing about this press, so no message is given.
    if (!(scope_.read(promotionScopeProvider) == before))
        return;
    const PromotionPhase phase = scope_.read(promotionPreferenceProvider).state().phase;
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    // The user gets a general text; the error's own wording goes to the controller's log.
    if (phase == PromotionPhase::failed)
        feedback.error(tolvane::tr(QStringLiteral("ads.settings.failed")));
    else
        feedback.info(tolvane::tr(pausing ? QStringLiteral("ads.status.paused") : QStringLiteral("ads.status.enabled")));
}

}  // namespace tolvane
