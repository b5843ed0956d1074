/*
 * Builds its fixed parts once in the constructor; later changes touch texts, visibility, placement
 * and the history tiles. A change of the controller's state runs render, which hands the overview
 * to the share panel, emits stateChanged for the parts that follow it, and syncs the binding
 * panel. Those parts keep no figures of their own and read state() anew each time. Two more inputs
 * come in beside that path: a one-second tick for the countdown and the reset check, and the page
 * width, which decides how the history and the binding panel are laid out.
 */
#include "features/referral/presentation/referral_page.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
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

// Returns the box and, through the out parameter, its column, so the caller can fill the one and
// place the other.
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

// The overview shown, or an empty one while there is none (a part may read it in any state).
const ReferralOverview& overviewOf(const ReferralState& state)
{
    // Static because a reference is returned: a local empty overview would be gone before the
    // caller reads it.
    static const ReferralOverview none;
    return state.overview ? *state.overview : none;
}

QWidget* metricBlock(const QString& label, QLabel* value)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(value);
    return box;
}

// The label starts empty and takes its text from the binding. shown is run again on later changes,
// so what it captures must live as long as the label.
QLabel* metricValue(const Follow& follow, std::function<QString()> shown, const QString& key = {})
{
    QLabel* value = themedLabel(QString(), styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), key);
    bindText(value, follow, std::move(shown));
    return value;
}

}  // namespace

// The order matters: the parts must exist before the ticker and the closing render use share_ and
// countdown_. The binding panel is created without a parent and gets one when arrangePair adds it
// to the pair's layout.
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
    const Follow follow(this, &ReferralPage::stateChanged);
    // The cast relies on columnLayout above having installed a QVBoxLayout on body_.
    auto* layout = static_cast<QVBoxLayout*>(body_->layout());
    auto* signedOut = new QWidget;
    auto* signedOutColumn = columnLayout(signedOut, {0, 48, 0, 0}, 0);
    QLabel* required = themedLabel(t("referral.login_required"), styleLook(&TextTheme::bodyLarge, onSurface()),
                                   QStringLiteral("referral_login_required"));
    required->setAlignment(Qt::AlignCenter);
    signedOutColumn->addWidget(required);
    bindShown(signedOut, follow, [this] { return state().phase == ReferralLoadPhase::unauthenticated; });
    layout->addWidget(signedOut);
    QWidget* loading = indeterminateBar();
    bindShown(loading, follow, [this] { return state().phase == ReferralLoadPhase::loading; });
    layout->addWidget(loading);
    QLabel* failed = themedLabel(t("referral.load_failed"), styleLook(&TextTheme::bodyMedium, onSurface()),
                                 QStringLiteral("referral_load_failed"));
    // Does not look at the overview: if a reload fails while an older overview is still held, this
    // line stands above the old figures.
    bindShown(failed, follow, [this] { return state().phase != ReferralLoadPhase::unauthenticated && state().loadError != nullptr; });
    layout->addWidget(failed);
    QWidget* overview = overviewPart();
    bindShown(overview, follow, [this] { return state().phase != ReferralLoadPhase::unauthenticated && state().overview.has_value(); });
    layout->addWidget(overview);
    ticker_ = clock().periodic(1000, this, [this] { tick(); });
    auto* form = new WidthForm(this, {int(Breakpoints::mediumOrWiderFrom)});
    // With a single breakpoint the form taken is 1 from medium width up; the pair is laid out
    // again on each call.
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

const ReferralState& ReferralPage::state() const
{
    return controller().state();
}

// Asked of the scope on each call instead of being stored, so state() and the click handlers work
// on the controller the scope holds at that moment.
ReferralController& ReferralPage::controller() const
{
    return scope_.read(referralControllerProvider);
}

// The reset check runs on each tick, with or without an overview; the countdown needs one. Its
// label is written directly, because passing time alone changes no state and so emits no
// stateChanged.
void ReferralPage::tick()
{
    ReferralController& referral = controller();
    launchGuarded(referral.refreshIfResetDue(referral.elapsed()));
    if (referral.state().overview) {
        // With a reset 10 seconds after the server's time and 4 seconds elapsed, 6 seconds remain;
        // at 12 elapsed the result stays at zero.
        countdown_->setText(referralCountdown(referral.state().overview->remainingUntilReset(referral.elapsed())));
    }
}

void ReferralPage::render()
{
    ReferralController& referral = controller();
    refresh_->setEnabled(referral.state().phase != ReferralLoadPhase::loading);
    // Without an overview the share panel keeps the last one it was given; the part around it is
    // hidden then.
    if (referral.state().overview) {
        share_->setOverview(*referral.state().overview);
    }
    // Reaches the parts built on this page; the binding panel has its own signal, which its sync
    // emits.
    emit stateChanged();
    binding_->sync(referral);
}

// Also sets share_, countdown_, pair_ and history_, which render, tick and arrangePair rely on, so
// it has to run before the first of those calls.
QWidget* ReferralPage::overviewPart()
{
    const Follow follow(this, &ReferralPage::stateChanged);
    auto* part = new QWidget;
    auto* column = columnLayout(part, {0, 0, 0, 0}, 16);
    QLabel* rule = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    bindText(rule, follow, [this] {
        const ReferralOverview& overview = overviewOf(state());
        return t("referral.rule", nullptr, {{QStringLiteral("reward"), overview.rewardPerInvite}, {QStringLiteral("limit"), overview.dailyLimit}});
    });
    column->addWidget(rule);
    share_ = new ReferralSharePanel(scope_, overviewOf(state()));
    column->addWidget(share_);
    column->addWidget(metricsCard());
    auto* pairHolder = new QWidget;
    pair_ = new QBoxLayout(QBoxLayout::LeftToRight, pairHolder);
    pair_->setContentsMargins(0, 0, 0, 0);
    pair_->setSpacing(16);
    // Has to be set before arrangePair, which puts it into pair_.
    history_ = historyCard();
    arrangePair();
    column->addWidget(pairHolder);
    return part;
}

QWidget* ReferralPage::metricsCard()
{
    const Follow follow(this, &ReferralPage::stateChanged);
    QVBoxLayout* column = nullptr;
    QWidget* box = card(&column);
    auto* metrics = new FlowLayout(32, 20);
    metrics->addWidget(metricBlock(t("referral.today"), metricValue(follow, [this] {
        // With 120 credits today and a daily limit of 500 this reads "120 / 500".
        const ReferralOverview& overview = overviewOf(state());
        return QStringLiteral("%1 / %2").arg(overview.todayRewardCredits).arg(overview.dailyLimit);
    })));
    metrics->addWidget(metricBlock(t("referral.remaining"),
                                   metricValue(follow, [this] { return QString::number(overviewOf(state()).remainingRewards); })));
    // Moved each second by the tick as well.
    countdown_ = metricValue(follow, [this] { return referralCountdown(overviewOf(state()).remainingUntilReset(controller().elapsed())); },
                             QStringLiteral("referral_countdown"));
    metrics->addWidget(metricBlock(t("referral.reset"), countdown_));
    metrics->addWidget(metricBlock(t("referral.reset_local"),
                                   metricValue(follow, [this] { return referralLocalTime(overviewOf(state()).resetsAt); })));
    metrics->addWidget(metricBlock(t("referral.total_invited"),
                                   metricValue(follow, [this] { return QString::number(overviewOf(state()).totalInvited); })));
    metrics->addWidget(metricBlock(t("referral.total_credits"),
                                   metricValue(follow, [this] { return QString::number(overviewOf(state()).totalRewardedCredits); })));
    column->addLayout(metrics);
    return box;
}

// The tiles and the lines around them have separate conditions, so entries still in the state stay
// visible while a further page loads or after it has failed.
QWidget* ReferralPage::historyCard()
{
    const Follow follow(this, &ReferralPage::stateChanged);
    QVBoxLayout* column = nullptr;
    QWidget* box = card(&column);
    box->setObjectName(QStringLiteral("referral_history"));
    column->addWidget(themedLabel(t("referral.history"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    QLabel* empty = themedLabel(t("referral.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    // Waits for loading to end; otherwise the first load would claim that there is no history.
    bindShown(empty, follow, [this] { return state().entries.isEmpty() && !state().historyLoading; });
    column->addWidget(empty);
    auto* tiles = new QWidget;
    // Tiles sit in a widget of their own, so placing them leaves the card's other rows alone. The
    // spacing is taken from the card to keep the rows even.
    auto* tileColumn = columnLayout(tiles, {0, 0, 0, 0}, column->spacing());
    column->addWidget(tiles);
    // A tile is kept by its binding; its lines read the entry in the history shown.
    entries_ = std::make_unique<KeyedWidgets<ReferralEntry>>(KeyedWidgets<ReferralEntry>::Parts{
        .keyOf = [](const ReferralEntry& entry) { return entry.bindingId; },
        .make = [this, follow](const ReferralEntry& entry) -> QWidget* {
            // Copied because the tile's bindings run long after the entry reference passed in here
            // may have gone.
            const QString id = entry.bindingId;
            // Looks the entry up at each call, so a reward that goes from pending to rewarded
            // shows on the same tile. The search is linear and both labels of a tile run it on a
            // state change: 50 entries mean 100 searches of up to 50 steps.
            const auto now = [this, id] {
                for (const ReferralEntry& listed : state().entries) {
                    if (listed.bindingId == id) {
                        return listed;
                    }
                }
                // A label may be refreshed after its entry has left the list but before its tile
                // is taken away; the empty entry covers that moment.
                return ReferralEntry();
            };
            auto* tile = new QWidget;
            tile->setObjectName(QStringLiteral("referral_entry_") + id);
            auto* lines = columnLayout(tile, {0, 4, 0, 4}, 2);
            QLabel* name = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600));
            bindText(name, follow, [now] { return now().maskedName; });
            lines->addWidget(name);
            QLabel* detail = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            bindText(detail, follow, [now] {
                // One lookup serves both lines. An empty bindingId marks the missing entry, which
                // has no time or reward to format.
                const ReferralEntry entry = now();
                return entry.bindingId.isEmpty() ? QString()
                                                 : joinedParts({referralLocalTime(entry.boundAt), referralRewardText(entry)}, QStringLiteral("\n"));
            });
            lines->addWidget(detail);
            return tile;
        },
        .update = {}});
    const auto placeTiles = [this, tileColumn] { placeInOrder(tileColumn, entries_->sync(state().entries)); };
    // The connection below catches later changes; entries already in the state need this first
    // call.
    placeTiles();
    connect(this, &ReferralPage::stateChanged, tiles, placeTiles);
    bindShown(tiles, follow, [this] { return !state().entries.isEmpty(); });

    QPushButton* retry = appButton(ButtonVariant::text, t("referral.history_retry"), QStringLiteral("referral_history_retry"));
    // From the start again when nothing was loaded yet.
    connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(controller().loadHistory(state().entries.isEmpty())); });
    bindShown(retry, follow, [this] { return state().historyError != nullptr; });
    column->addWidget(retry, 0, Qt::AlignLeft);
    QWidget* loading = indeterminateBar();
    bindShown(loading, follow, [this] { return state().historyLoading; });
    column->addWidget(loading);
    QPushButton* more = appButton(ButtonVariant::outlined, t("referral.load_more"), QStringLiteral("referral_load_more"));
    connect(more, &QPushButton::clicked, this, [this] { launchGuarded(controller().loadHistory()); });
    // An empty token means there is no further page. Hiding the button during a load also keeps a
    // second click from asking for the same page.
    bindShown(more, follow, [this] { return !state().historyLoading && !state().nextPageToken.isEmpty(); });
    column->addWidget(more, 0, Qt::AlignLeft);
    return box;
}

void ReferralPage::arrangePair()
{
    if (!pair_)
        return;
    // takeAt hands over the layout item, and deleting that leaves its widget alive, so both panels
    // keep their content, typed code included, while they change places.
    while (QLayoutItem* item = pair_->takeAt(0))
        delete item;
    pair_->setDirection(medium_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, history comes first with three fifths of the width: of 1016 pixels, less the
    // spacing of 16, about 600 go to it and 400 to the binding panel. Stacked, the binding panel
    // comes first, so a long history does not push it down.
    if (medium_) {
        // Top alignment lets the shorter of the two keep its own height instead of being stretched
        // to the other's.
        pair_->addWidget(history_, 3, Qt::AlignTop);
        pair_->addWidget(binding_, 2, Qt::AlignTop);
    } else {
        pair_->addWidget(binding_);
        pair_->addWidget(history_);
    }
}

}  // namespace tolvane
