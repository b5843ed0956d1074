#include "features/referral/presentation/referral_page.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/feedback/indeterminate_bar.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/referral/presentation/referral_binding_panel.h"
#include "features/referral/presentation/referral_share_panel.h"
#include "features/referral/presentation/referral_texts.h"
#include "features/referral/state/referral_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

TintedBox* card(QVBoxLayout** column)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(20, 20, 20, 20);
    (*column)->setSpacing(12);
    return box;
}

QWidget* metricBlock(const QString& label, QLabel* value)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(value);
    return box;
}

QLabel* metricValue(const QString& shown, const QString& key = {})
{
    return themedLabel(shown, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), key);
}

}  // namespace

ReferralPage::ReferralPage(ProviderContainer& scope, const QString& initialCode, QWidget* parent)
    : SettingsSubPage(t("referral.title"), parent), scope_(scope), binding_(new ReferralBindingPanel(initialCode)),
      body_(new QWidget)
{
    setObjectName(QStringLiteral("referral_page"));
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                             tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
                             QStringLiteral("referral_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] { launchGuarded(controller().reload()); });
    actions()->addWidget(refresh_);
    columnLayout(body_, {0, 0, 0, 0}, 16);
    column()->addWidget(body_);
    column()->addStretch(1);
    stateSubscription_ = scope_.listen(referralControllerProvider, this, [this] { render(); });
    ticker_ = clock().periodic(1000, this, [this] { tick(); });
    auto* form = new WidthForm(this, {int(Breakpoints::mediumOrWiderFrom)});
    form->follow(this, [this](int taken) {
        medium_ = taken == 1;
        arrangePair();
    });
    render();
}

ReferralPage::~ReferralPage()
{
    // The panel may be out of the tree between renders. The controller goes on its own once
    // nothing watches it, so a later visit starts with a fresh load.
    if (!binding_->parent()) {
        delete binding_;
    }
}

ReferralController& ReferralPage::controller() const
{
    return scope_.read(referralControllerProvider);
}

void ReferralPage::tick()
{
    ReferralController& referral = controller();
    launchGuarded(referral.refreshIfResetDue(referral.elapsed()));
    if (countdown_ && referral.state().overview) {
        countdown_->setText(referralCountdown(referral.state().overview->remainingUntilReset(referral.elapsed())));
    }
}

void ReferralPage::render()
{
    ReferralController& referral = controller();
    const ReferralState& state = referral.state();
    refresh_->setEnabled(state.phase != ReferralLoadPhase::loading);
    binding_->setParent(nullptr);
    countdown_ = nullptr;
    pair_ = nullptr;
    history_ = nullptr;
    auto* layout = static_cast<QVBoxLayout*>(body_->layout());
    clearLayout(layout);
    if (state.phase == ReferralLoadPhase::unauthenticated) {
        QLabel* required = themedLabel(t("referral.login_required"), styleLook(&TextTheme::bodyLarge, onSurface()),
                                       QStringLiteral("referral_login_required"));
        required->setAlignment(Qt::AlignCenter);
        layout->addSpacing(48);
        layout->addWidget(required);
        return;
    }
    if (state.phase == ReferralLoadPhase::loading) {
        layout->addWidget(indeterminateBar());
    }
    if (state.loadError) {
        layout->addWidget(themedLabel(t("referral.load_failed"), styleLook(&TextTheme::bodyMedium, onSurface()),
                                      QStringLiteral("referral_load_failed")));
    }
    if (!state.overview) {
        return;
    }
    const ReferralOverview& overview = *state.overview;
    layout->addWidget(themedLabel(t("referral.rule", nullptr, {{QStringLiteral("reward"), overview.rewardPerInvite},
                                                         {QStringLiteral("limit"), overview.dailyLimit}}),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    layout->addWidget(new ReferralSharePanel(scope_, overview));
    layout->addWidget(metricsCard());
    auto* pairHolder = new QWidget;
    pair_ = new QBoxLayout(QBoxLayout::LeftToRight, pairHolder);
    pair_->setContentsMargins(0, 0, 0, 0);
    pair_->setSpacing(16);
    history_ = historyCard();
    arrangePair();
    binding_->show();
    binding_->sync(referral);
    layout->addWidget(pairHolder);
}

QWidget* ReferralPage::metricsCard()
{
    const ReferralController& referral = controller();
    const ReferralOverview& overview = *referral.state().overview;
    QVBoxLayout* column = nullptr;
    QWidget* box = card(&column);
    auto* metrics = new FlowLayout(32, 20);
    metrics->addWidget(metricBlock(t("referral.today"),
                              metricValue(QStringLiteral("%1 / %2").arg(overview.todayRewardCredits).arg(overview.dailyLimit))));
    metrics->addWidget(metricBlock(t("referral.remaining"), metricValue(QString::number(overview.remainingRewards))));
    countdown_ = metricValue(referralCountdown(overview.remainingUntilReset(referral.elapsed())),
                             QStringLiteral("referral_countdown"));
    metrics->addWidget(metricBlock(t("referral.reset"), countdown_));
    metrics->addWidget(metricBlock(t("referral.reset_local"), metricValue(referralLocalTime(overview.resetsAt))));
    metrics->addWidget(metricBlock(t("referral.total_invited"), metricValue(QString::number(overview.totalInvited))));
    metrics->addWidget(metricBlock(t("referral.total_credits"), metricValue(QString::number(overview.totalRewardedCredits))));
    column->addLayout(metrics);
    return box;
}

QWidget* ReferralPage::historyCard()
{
    const ReferralState& state = controller().state();
    QVBoxLayout* column = nullptr;
    QWidget* box = card(&column);
    box->setObjectName(QStringLiteral("referral_history"));
    column->addWidget(themedLabel(t("referral.history"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    if (state.entries.isEmpty() && !state.historyLoading) {
        column->addWidget(themedLabel(t("referral.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    }
    for (const ReferralEntry& entry : state.entries) {
        auto* tile = new QWidget;
        tile->setObjectName(QStringLiteral("referral_entry_") + entry.bindingId);
        auto* lines = columnLayout(tile, {0, 4, 0, 4}, 2);
        lines->addWidget(themedLabel(entry.maskedName, styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
        lines->addWidget(themedLabel(joinedParts({referralLocalTime(entry.boundAt), referralRewardText(entry)}, QStringLiteral("\n")),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        column->addWidget(tile);
    }
    if (state.historyError) {
        QPushButton* retry = appButton(ButtonVariant::text, t("referral.history_retry"),
                                       QStringLiteral("referral_history_retry"));
        const bool reset = state.entries.isEmpty();
        connect(retry, &QPushButton::clicked, this, [this, reset] { launchGuarded(controller().loadHistory(reset)); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    }
    if (state.historyLoading) {
        column->addWidget(indeterminateBar());
    } else if (!state.nextPageToken.isEmpty()) {
        QPushButton* more = appButton(ButtonVariant::outlined, t("referral.load_more"), QStringLiteral("referral_load_more"));
        connect(more, &QPushButton::clicked, this, [this] { launchGuarded(controller().loadHistory()); });
        column->addWidget(more, 0, Qt::AlignLeft);
    }
    return box;
}

void ReferralPage::arrangePair()
{
    if (!pair_)
        return;
    while (QLayoutItem* item = pair_->takeAt(0))
        delete item;
    pair_->setDirection(medium_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (medium_) {
        pair_->addWidget(history_, 3, Qt::AlignTop);
        pair_->addWidget(binding_, 2, Qt::AlignTop);
    } else {
        pair_->addWidget(binding_);
        pair_->addWidget(history_);
    }
}

}  // namespace tolvane
