/*
 * Shows one promotion and runs its opening as a small state machine: idle, pending, then idle
 * again or failed, with expired hiding the tile. setOpening brings the widgets in line with the
 * state. A generation number and the pending state together decide whether a launch result still
 * counts, since the launcher, the time limit, a new promotion and the expiry can overlap.
 */
#include "features/promotion/presentation/region/promotion_tile.h"

#include "features/promotion/data/promotion_checks.h"
#include "features/promotion/presentation/region/promotion_region_providers.h"
#include "features/promotion/state/promotion_providers.h"

#include "core/async/clock.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kRadius = 8;

class TileBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // The theme is read at each paint, so a repaint picks up changed colours.
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainer, BorderSide{colors.outlineVariant, 1});
    }
};

}  // namespace

PromotionTile::PromotionTile(ProviderContainer& scope, SearchPromotion promotion, QWidget* fallbackFocus,
    std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), scope_(scope), promotion_(std::move(promotion)), fallbackFocus_(fallbackFocus),
      onDismiss_(std::move(onDismiss))
{
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    box_ = new TileBox;
    box_->setObjectName(QStringLiteral("search_ad_band"));
    outer->addWidget(box_);
    auto* column = columnLayout(box_, {16, 12, 16, 12}, 6);
    auto muted = [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    auto strong = [](const ThemeData& t) { return t.colorScheme.onSurface; };
    column->addWidget(themedLabel(joinedParts({t("search.ad.disclosure"),
                                               t("search.ad.source", nullptr, {{"source", promotion_.source}})},
                                              QStringLiteral(" · ")),
        styleLook(&TextTheme::labelMedium, muted), QStringLiteral("search_ad_disclosure")));
    // Title and price start empty; setPromotion at the end of the constructor fills them, so it
    // must run after the widgets exist.
    title_ = themedLabel({}, styleLook(&TextTheme::bodyLarge, strong), QStringLiteral("search_ad_title"));
    title_->setWordWrap(true);
    column->addWidget(title_);

    row_ = new QBoxLayout(QBoxLayout::LeftToRight);
    price_ = themedLabel({}, styleLook(&TextTheme::titleMedium, strong), QStringLiteral("search_ad_price"));
    row_->addWidget(price_, 1);
    auto* actions = new QHBoxLayout;
    open_ = appButton(ButtonVariant::text, t("search.ad.open"), QStringLiteral("search_ad_open"));
    open_->setToolTip(t("search.ad.open_hint"));
    setButtonGlyph(open_, QStringLiteral("open_in_new"), [](const ThemeData& t) { return t.colorScheme.primary; });
    close_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("search.ad.close"),
        QStringLiteral("search_ad_close"));
    actions->addWidget(new DesktopFocusOutline(open_, nullptr, kRadius));
    actions->addWidget(new DesktopFocusOutline(close_, nullptr, kRadius));
    row_->addLayout(actions);
    row_->setAlignment(actions, Qt::AlignLeft);
    column->addLayout(row_);
    failed_ = themedLabel(t("search.ad.open_failed"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
        QStringLiteral("search_ad_open_failed"));
    markAsLiveStatus(failed_);
    column->addWidget(failed_);

    connect(open_, &QPushButton::clicked, this, [this] { open(); });
    connect(close_, &QToolButton::clicked, this, [this] { dismiss(); });
    setPromotion(promotion_);
}

bool PromotionTile::stacksActions(double width, double textScale)
{
    // A narrow tile, or text so large that price and buttons would crowd one row.
    constexpr double kBodySize = 14;
    // The limit is a scale of 1.5, as 14 * 1.5 = 21; exactly 1.5 still keeps one row, and 1.6
    // (22.4) stacks.
    return AppBoxConstraintsX{width}.isCompact() || kBodySize * textScale > 21;
}

bool PromotionTile::actionsStacked() const
{
    return row_->direction() == QBoxLayout::TopToBottom;
}

void PromotionTile::arrange()
{
    // The scale is taken from the theme's body size, with 14 as 1.0: a size of 28 gives 2.0.
    const double textScale = themeOf(this).textTheme.bodyMedium.size / 14.0;
    row_->setDirection(stacksActions(width(), textScale) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void PromotionTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void PromotionTile::setPromotion(SearchPromotion promotion)
{
    promotion_ = std::move(promotion);
    // Makes the result of a launch begun for the previous promotion stale, so it can't mark this
    // one as failed.
    ++openGeneration_;
    launchLimit_.cancel();
    title_->setText(promotion_.title);
    price_->setText(promotion_.price);
    // Must come before armExpiry, which may replace it with expired; setOpening then applies
    // whichever state is left.
    opening_ = Opening::idle;
    armExpiry();
    setOpening(opening_);
}

void PromotionTile::armExpiry()
{
    expiry_.cancel();
    // A promotion with no time left gets no timer and is marked expired at once. The state is set
    // directly here because setPromotion applies it right after.
    const qint64 left = scope_.read(promotionClockProvider)().msecsTo(promotion_.expiresAt);
    if (left > 0)
        expiry_ = clock().singleShot(left, this, [this] { setOpening(Opening::expired); });
    else
        opening_ = Opening::expired;
}

void PromotionTile::setOpening(Opening next)
{
    opening_ = next;
    setVisible(next != Opening::expired);
    open_->setEnabled(next != Opening::pending);
    failed_->setVisible(next == Opening::failed);
}

void PromotionTile::open()
{
    // The clock is asked as well as the state, because the expiry timer may not have fired yet. A
    // second click while pending is ignored.
    if (opening_ == Opening::pending || opening_ == Opening::expired
        || !(promotion_.expiresAt > scope_.read(promotionClockProvider)()))
        return;
    const qint64 generation = ++openGeneration_;
    setOpening(Opening::pending);
    QPointer<PromotionTile> self(this);
    // Shared by the launcher, the time limit and the error paths; the first to report wins. If the
    // limit fires after 5 s the state becomes failed, so a later success is ignored. The QPointer
    // covers a launcher that answers after the tile is gone.
    auto finish = [self, generation](bool opened) {
        if (!self || self->openGeneration_ != generation || self->opening_ != Opening::pending)
            return;
        self->launchLimit_.cancel();
        self->setOpening(opened ? Opening::idle : Opening::failed);
    };
    // Checks the fully encoded form, which is also the form that the launcher from
    // promotionLauncherProvider opens.
    const std::optional<QUrl> checked = safePromotionUri(promotion_.destination.toString(QUrl::FullyEncoded));
    if (!checked) {
        finish(false);
        return;
    }
    // Armed before the launcher runs, so that a launcher answering at once finds the timer to
    // cancel.
    launchLimit_ = clock().singleShot(kLaunchLimitMs, this, [finish] { finish(false); });
    try {
        scope_.read(promotionLauncherProvider)(*checked, finish);
    } catch (...) {
        // A launcher that throws counts as a failed opening; if it had already reported, this does
        // nothing.
        finish(false);
    }
}

void PromotionTile::dismiss()
{
    // Focus moves only if it is inside the tile, and before onDismiss_, which may hide the tile;
    // otherwise Qt would choose the next focus itself.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && fallbackFocus_)
        fallbackFocus_->setFocus(Qt::OtherFocusReason);
    scope_.read(appFeedbackProvider).info(t("search.ad.closed"));
    // Kept last, since the region's callback hides the tile and schedules its deletion.
    if (onDismiss_)
        onDismiss_();
}

void PromotionTile::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

}  // namespace tolvane
