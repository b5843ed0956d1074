/*
 * Lays out an icon, texts, a status and optional controls, and paints the outlined box around
 * them. The constructor creates the title, subtitle and status in a wide and a compact form, and
 * applyWidth alone decides which form is visible, from the width and from which texts are empty.
 * Resizes, theme changes and most setters end in applyWidth, so visibility and icon stay in step
 * with the stored values. The controls' row is handled apart, by setActionShown.
 */
#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr int kPadding = 12;
constexpr int kIconGap = 12;
constexpr int kTextGap = 2;
constexpr int kActionGap = 8;
constexpr double kRadius = 12;
constexpr int kLines = 2;
constexpr int kCompactLines = 3;
constexpr int kCompactStatusLines = 2;

}  // namespace

RunWorkspaceTile::RunWorkspaceTile(AppIcon icon, QString title, QString subtitle, QString status,
                                   QList<QWidget*> actions, QWidget* parent)
    : RunWorkspaceTile(iconGlyphName(icon), std::move(title), std::move(subtitle), std::move(status),
                       std::move(actions), parent)
{
}

RunWorkspaceTile::RunWorkspaceTile(QString glyph, QString title, QString subtitle, QString status,
                                   QList<QWidget*> actions, QWidget* parent)
    : QFrame(parent)
    , glyph_(std::move(glyph))
    , title_(std::move(title))
    , subtitle_(std::move(subtitle))
    , status_(std::move(status))
{
    setObjectName(QStringLiteral("run_workspace_tile"));
    // The gap below belongs to the tile so that a column of tiles is spaced without its list knowing.
    setContentsMargins(kPadding, kPadding, kPadding, kPadding + kSpacingBelow);
    // As tall as its width needs: capped at the one-line hint, a row of controls that wraps in a
    // narrow panel would lose its last line below the tile's edge.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto* row = rowLayout(this, {0, 0, 0, 0}, kIconGap);

    icon_ = new QLabel;
    icon_->setObjectName(QStringLiteral("run_workspace_tile_icon"));
    row->addWidget(icon_, 0, Qt::AlignTop);
    // The icon is a pixmap with the theme's primary colour drawn into it, so a theme change has to
    // render it again; applyWidth does that.
    watchTheme(icon_, this, [this] { applyWidth(width()); });

    auto* texts = columnLayout({0, 0, 0, 0}, kTextGap);
    const auto titleLook = styleLook(&TextTheme::titleSmall, onSurface());
    // Both forms carry the same object name, so a lookup by name finds two labels, of which one is
    // shown.
    titleLabel_[0] = themedElidedLabel(shownTitle(), kLines, titleLook, QStringLiteral("run_workspace_tile_title"));
    titleLabel_[1] = themedElidedLabel(shownTitle(), kCompactLines, titleLook, QStringLiteral("run_workspace_tile_title"));
    texts->addWidget(titleLabel_[0]);
    texts->addWidget(titleLabel_[1]);

    // Every text has its place from the start, hidden while empty: a later value shows where it belongs.
    const auto statusLook = styleLook(&TextTheme::labelSmall, onSurfaceVariant());
    compactStatus_ = themedElidedLabel(status_, kCompactStatusLines, statusLook, QStringLiteral("run_workspace_tile_status"));
    texts->addWidget(compactStatus_);
    const auto subtitleLook = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    subtitleLabel_[0] = themedElidedLabel(subtitle_, kLines, subtitleLook, QStringLiteral("run_workspace_tile_subtitle"));
    subtitleLabel_[1] = themedElidedLabel(subtitle_, kCompactLines, subtitleLook, QStringLiteral("run_workspace_tile_subtitle"));
    texts->addWidget(subtitleLabel_[0]);
    texts->addWidget(subtitleLabel_[1]);
    if (!actions.isEmpty()) {
        actionsRow_ = new QWidget;
        actionsRow_->setObjectName(QStringLiteral("run_workspace_tile_actions"));
        auto* flow = new FlowLayout(kActionGap, kActionGap, actionsRow_);
        // The column already puts 2 between its items, so a top margin of 8 - 2 = 6 leaves 8 above
        // the controls, the same gap as between them.
        flow->setContentsMargins(0, kActionGap - kTextGap, 0, 0);
        for (QWidget* action : actions) {
            // Null entries are skipped and never reach actions_, which lets setActionShown
            // dereference each stored pointer.
            if (action) {
                flow->addWidget(action);
                actions_.append(action);
            }
        }
        texts->addWidget(actionsRow_);
    }
    row->addLayout(texts, 1);

    sideStatus_ = themedElidedLabel(status_, 1, statusLook, QStringLiteral("run_workspace_tile_status"));
    sideStatus_->setAlignment(Qt::AlignRight);
    row->addWidget(sideStatus_, 0, Qt::AlignTop);
    // Has to come last: applyWidth touches the icon and every label, and before the first resize
    // it is what hides the form and the empty texts that should not show.
    applyWidth(width());
}

// Substitutes a placeholder for display only; title_ and title() keep the empty string.
QString RunWorkspaceTile::shownTitle() const
{
    return title_.isEmpty() ? tolvane::tr(QStringLiteral("llm.untitled"), QStringLiteral("未命名")) : title_;
}

void RunWorkspaceTile::setTitle(const QString& title)
{
    // No applyWidth is needed here, unlike in the other setters: an empty title shows the
    // placeholder, so its visibility depends on the width alone.
    title_ = title;
    for (ElidedLabel* label : titleLabel_)
        label->setText(shownTitle());
}

void RunWorkspaceTile::setSubtitle(const QString& subtitle)
{
    if (subtitle == subtitle_)
        return;
    subtitle_ = subtitle;
    for (ElidedLabel* label : subtitleLabel_)
        label->setText(subtitle_);
    // The text may have become empty or stopped being empty, which changes whether its label is
    // shown.
    applyWidth(width());
}

void RunWorkspaceTile::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    compactStatus_->setText(status_);
    sideStatus_->setText(status_);
    applyWidth(width());
}

void RunWorkspaceTile::setGlyph(const QString& glyph)
{
    if (glyph == glyph_)
        return;
    glyph_ = glyph;
    applyWidth(width());
}

void RunWorkspaceTile::setActionShown(QWidget* action, bool shown)
{
    // Besides ignoring foreign widgets, this protects actionsRow_, which is null when the tile was
    // made without controls; actions_ is then empty and nothing passes.
    if (!actions_.contains(action))
        return;
    action->setHidden(!shown);
    // isHidden tells whether a control itself was hidden, whereas isVisible would also be false
    // while the tile is not on screen yet. With two controls, hiding one keeps the row and hiding
    // the second hides it too.
    const bool any = std::any_of(actions_.cbegin(), actions_.cend(), [](const QWidget* one) { return !one->isHidden(); });
    actionsRow_->setHidden(!any);
}

void RunWorkspaceTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Works from the event's new width; the form may change with it, and with it the height the
    // tile needs.
    applyWidth(event->size().width());
}

void RunWorkspaceTile::applyWidth(int width)
{
    // A width of 599 is compact, 600 is not. The flag also serves as the index into the label
    // pairs: 0 is wide, 1 is compact.
    compact_ = width < kCompactWidth;
    const int form = compact_ ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        titleLabel_[i]->setVisible(i == form);
        subtitleLabel_[i]->setVisible(i == form && !subtitle_.isEmpty());
    }
    const bool hasStatus = !status_.isEmpty();
    compactStatus_->setVisible(hasStatus && compact_);
    sideStatus_->setVisible(hasStatus && !compact_);
    // 28 percent of the width, held between 72 and 104: a width of 300 gives 84, 200 gives 56 and
    // is raised to 72, 600 gives 168 and is cut to 104.
    const int share = int(std::lround(width * kStatusWidthShare));
    sideStatus_->setFixedWidth(std::clamp(share, kStatusMinWidth, kStatusMaxWidth));
    const double size = compact_ ? kCompactIconSize : kIconSize;
    const int edge = int(std::ceil(size));
    icon_->setFixedSize(edge, edge);
    // The device pixel ratio is passed so that the glyph is rendered for the screen's real
    // resolution.
    icon_->setPixmap(glyphPixmap(glyph_, size, themeOf(this).colorScheme.primary, devicePixelRatioF()));
}

void RunWorkspaceTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    // Leaves out the strip of 8 at the bottom that the contents margins reserve as the gap to the
    // next tile: a tile 80 high paints a box 72 high.
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -kSpacingBelow);
    paintRoundedBox(painter, box, kRadius, Qt::transparent, BorderSide{colors.outlineVariant, 1});
}

}  // namespace tolvane
