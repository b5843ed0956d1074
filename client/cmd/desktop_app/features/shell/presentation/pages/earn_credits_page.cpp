/*
 * Builds a scrolling page once, then keeps it current through two separate paths. Provider changes
 * run sync, which rewrites the balance line and the invite rule and leaves the layout alone. Width
 * changes run resizeEvent, which sets the margins and lets placeCards move the same four card
 * widgets between one and two columns. The buttons hand a route to the push callback given at
 * construction, so the page itself knows nothing of the router.
 */
#include "features/shell/presentation/pages/earn_credits_page.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "features/shell/state/earn_referral_state.h"
#include "features/shell/state/top_bar_credit_balance.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kMaxContentWidth = 1040;
constexpr int kCardPadding = 20;
constexpr int kGap = 16;
constexpr int kTwoColumnsFrom = 900;
constexpr int kAppBarHeight = 56;
constexpr double kCardRadius = 12;

// Plain text format shows translated strings literally even if they contain markup. The scale
// multiplies the default label font, so sizes follow the application font. The label has no parent
// until a layout takes it in.
QLabel* plainLabel(const QString& text, double scale = 1.0, bool bold = false)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A rounded card: the balance card is filled with the strongest container tone, the others are
// lighter and outlined.
class EarnCardFrame : public QFrame {
public:
    explicit EarnCardFrame(bool filled) : filled_(filled) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), kCardRadius,
                        filled_ ? colors.surfaceContainerHighest : colors.surfaceContainerLow,
                        filled_ ? BorderSide{} : BorderSide{colors.outlineVariant, 1});
    }

private:
    bool filled_;
};
}  // namespace

// The two labels that sync rewrites are created in the initialiser list because the cards below
// take them in as ordinary lines. The layouts of body_ and appBar_ must both be set here, since
// resizeEvent uses them unchecked.
EarnCreditsPage::EarnCreditsPage(ProviderContainer& scope, Push push, QWidget* parent)
    : QWidget(parent), scope_(scope), push_(std::move(push)), balance_(plainLabel({}, 1.4, true)),
      inviteRule_(plainLabel({})), cards_(new QGridLayout), body_(new QWidget)
{
    setObjectName(MCPDebugKeys::navRoute(QStringLiteral("earn-credits-page")));
    auto* column = columnLayout(body_, 0);
    column->addWidget(plainLabel(t("earn.intro"), 1.2, true));
    column->addSpacing(kGap);

    auto* balanceCard = new EarnCardFrame(true);
    balanceCard->setObjectName(QStringLiteral("earn_balance_card"));
    auto* balanceLayout = columnLayout(balanceCard, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, 0);
    balanceLayout->addWidget(plainLabel(t("earn.balance"), 1.1));
    balanceLayout->addSpacing(8);
    balanceLayout->addWidget(balance_);
    balanceLayout->addSpacing(12);
    balanceLayout->addWidget(action("earn.records", "/settings/credits"), 0, Qt::AlignLeft);
    column->addWidget(balanceCard);
    column->addSpacing(kGap);

    cards_->setHorizontalSpacing(kGap);
    cards_->setVerticalSpacing(kGap);
    // The list order is the reading order on the page, as placeCards derives row and column from
    // the index. The cards have no parent yet; they get one when placeCards adds them to the grid,
    // which by then belongs to the body.
    cardWidgets_ = {
        buildCard(QStringLiteral("card_giftcard"), "earn.welcome.title",
                  {plainLabel(t("earn.welcome.description")), plainLabel(t("earn.welcome.amount"))},
                  "earn.welcome.records", "/settings/credits"),
        buildCard(QStringLiteral("group_add"), "earn.invite.title",
                  {inviteRule_, plainLabel(t("earn.invite.description"))}, "earn.invite.action",
                  "/settings/referral"),
        buildCard(QStringLiteral("cell_tower"), "earn.relay.title",
                  {plainLabel(t("earn.relay.description")), plainLabel(t("earn.relay.conditions")),
                   plainLabel(t("earn.relay.probe")), plainLabel(t("earn.relay.resources"))},
                  "earn.relay.action", "/lan-sharing"),
        buildCard(QStringLiteral("folder_shared"), "earn.content.title",
                  {plainLabel(t("earn.content.description")), plainLabel(t("earn.content.conditions"))},
                  "earn.content.action", "/lan-sharing"),
    };
    column->addLayout(cards_);
    column->addSpacing(kGap);
    column->addWidget(plainLabel(t("earn.settlement.title"), 1.2, true));
    column->addSpacing(8);
    column->addWidget(plainLabel(t("earn.settlement.description")));
    column->addStretch(1);
    // Past this width the row layout in the holder centres the body, because Qt centres an item
    // that cannot fill its cell when no alignment is given.
    body_->setMaximumWidth(kMaxContentWidth);

    auto* holder = new QWidget;
    auto* centred = rowLayout(holder, {0, 0, 0, 0});
    centred->addWidget(body_);
    auto* scroll = new QScrollArea;
    followContentForTabStop(scroll);
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = columnLayout(this, {0, 0, 0, 0});
    appBar_ = new QWidget;
    appBar_->setObjectName(QStringLiteral("earn_app_bar"));
    appBar_->setFixedHeight(kAppBarHeight);
    auto* appBarRow = new QHBoxLayout(appBar_);
    auto* title = plainLabel(t("earn.title"), 1.3, true);
    // The bar has a fixed height, so the title must stay on one line.
    title->setWordWrap(false);
    appBarRow->addWidget(title, 1, Qt::AlignVCenter);
    page->addWidget(appBar_);
    page->addWidget(scroll, 1);

    // Both providers feed the same sync because the balance line depends on the two together: the
    // referral state tells whether anyone is signed in, the balance state gives the figure.
    balanceSubscription_ = scope_.listen(topBarCreditBalanceProvider, this, [this] { sync(); });
    referralSubscription_ = scope_.listen(earnReferralStateProvider, this, [this] { sync(); });
    // The page has to place its cards once by itself, since the grid is still empty here.
    placeCards();
    sync();
}

// The label key serves twice, as the translation key and as the source of the button's debug name,
// so two buttons with one key would share a name. The click handler keeps the route as a bare
// pointer, which works because callers pass string literals; a temporary buffer would dangle by
// the time of the click.
QWidget* EarnCreditsPage::action(const char* labelKey, const char* route)
{
    auto* button = appButton(ButtonVariant::outlined, joinedParts({t(labelKey), QStringLiteral("→")}, QStringLiteral("  ")),
                             MCPDebugKeys::navRoute(QString::fromLatin1(labelKey)));
    connect(button, &QPushButton::clicked, this, [this, route] { push_(QString::fromLatin1(route)); });
    return button;
}

// The card's layout takes over the given line widgets, so a label may be passed to one card only.
// The caller can still keep a pointer to a line, as the page does with inviteRule_ to change its
// text later.
QWidget* EarnCreditsPage::buildCard(const QString& glyph, const char* titleKey, const QList<QWidget*>& lines,
                                    const char* actionKey, const char* route)
{
    auto* card = new EarnCardFrame(false);
    auto* layout = columnLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, 0);
    layout->addWidget(glyphLabel(glyph, 28, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    layout->addSpacing(12);
    layout->addWidget(plainLabel(t(titleKey), 1.2, true));
    for (auto* line : lines) {
        layout->addSpacing(12);
        layout->addWidget(line);
    }
    layout->addSpacing(kGap);
    // Any spare height goes above the button, which keeps it at the card's bottom edge.
    layout->addStretch(1);
    layout->addWidget(action(actionKey, route), 0, Qt::AlignLeft);
    return card;
}

// The bound is inclusive: 899 gives one column and 900 gives two.
int EarnCreditsPage::columnsForWidth(int width)
{
    return width >= kTwoColumnsFrom ? 2 : 1;
}

// The order of the tests matters. Being signed out wins over whatever the balance provider holds,
// then loading, then failure. A balance that loaded but is empty counts as unavailable, while a
// real balance of 0 is shown as "0".
void EarnCreditsPage::sync()
{
    const auto& referral = scope_.read(earnReferralStateProvider).state();
    const auto& balance = scope_.read(topBarCreditBalanceProvider).state();
    if (referral.unauthenticated) {
        balance_->setText(t("earn.login_required"));
    } else if (balance.isLoading()) {
        // A reload that still carries an older value would also land here if it reports itself as
        // loading, as this test comes before the value is looked at.
        balance_->setText(t("earn.balance_loading"));
    } else if (balance.hasError() || !balance.hasValue() || !balance.value()) {
        balance_->setText(t("earn.balance_unavailable"));
    } else {
        balance_->setText(QString::number(*balance.value()));
    }
    // The invite rule is independent of the balance branches above: it needs the overview for its
    // two figures and falls back to a fixed text without it.
    if (referral.overview) {
        inviteRule_->setText(tolvane::tr(QStringLiteral("referral.rule"), std::nullopt,
                                         {{QStringLiteral("reward"), referral.overview->rewardPerInvitation},
                                          {QStringLiteral("limit"), referral.overview->invitationLimit}}));
    } else {
        inviteRule_->setText(t("earn.invite.rule_unavailable"));
    }
}

// Measures the whole page width, padding included, not the capped width of the body. Called on
// each resize, so it returns early unless the column count changes; columns_ starts at 0, which
// matches neither layout and makes the first call go through.
void EarnCreditsPage::placeCards()
{
    const int columns = columnsForWidth(width());
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    // All cards leave the grid before any is put back, so no card is still listed in its old cell
    // when another takes it.
    for (auto* card : cardWidgets_) {
        cards_->removeWidget(card);
    }
    // Fills row by row. With two columns, card 3 goes to row 3 / 2 = 1 and column 3 % 2 = 1; with
    // one column it goes to row 3, column 0.
    for (int i = 0; i < cardWidgets_.size(); ++i) {
        cards_->addWidget(cardWidgets_[i], i / columns, i % columns, Qt::AlignTop);
    }
    // The grid remembers a column's stretch after its cards are gone, so it must be reset to 0 or
    // the empty second column would still claim half the width.
    cards_->setColumnStretch(1, columns == 2 ? 1 : 0);
    cards_->setColumnStretch(0, 1);
}

// Padding is taken from the new width before the cards are placed. The app bar gets the horizontal
// part alone, as vertical margins would eat into its fixed height.
void EarnCreditsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QMargins padding = AppLayoutConstraints::pagePadding(width()).toMargins();
    body_->layout()->setContentsMargins(padding);
    appBar_->layout()->setContentsMargins(padding.left(), 0, padding.right(), 0);
    placeCards();
}

}  // namespace tolvane
