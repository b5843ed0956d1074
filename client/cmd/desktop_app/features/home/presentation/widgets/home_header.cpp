/*
 * Shows the emblem and the welcome texts over a painted background. The constructor builds what
 * stays fixed, while sync() sets what depends on width, theme or language and runs at
 * construction, on theme changes and on each resize. paintEvent() reads the theme itself and draws
 * only the background, as the labels are child widgets.
 */
#include "features/home/presentation/widgets/home_header.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/gradient_glyph_tile.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
const QString kWavingHand = QStringLiteral("waving_hand");
constexpr int kEmblemPadding = 16;
constexpr double kEmblemRadius = 20;
constexpr int kTitleSubtitleGap = 8;
constexpr double kSubtitleSize = 16;

// The tile is the glyph plus 16 on each side: a glyph of 32 gives a side of 64, one of 26 gives
// 58. The ratio is the screen's pixel density, passed on for the drawing.
QPixmap emblemPixmap(const ThemeData& theme, double glyphSize, qreal ratio)
{
    const int side = static_cast<int>(glyphSize) + 2 * kEmblemPadding;
    return gradientGlyphTilePixmap({side, kEmblemRadius, theme.colorScheme.primary, theme.colorScheme.secondary,
                                       kWavingHand, glyphSize, theme.colorScheme.onPrimary},
        ratio);
}
}  // namespace

HomeHeader::HomeHeader(QWidget* parent)
    : QWidget(parent), emblem_(new QLabel), title_(new QLabel), subtitle_(new QLabel)
{
    setObjectName(QStringLiteral("home_header"));
    auto* row = new QHBoxLayout(this);
    // The top alignment keeps the emblem level with the first line when the texts wrap over
    // several lines.
    row->addWidget(emblem_, 0, Qt::AlignTop);
    auto* texts = columnLayout(kTitleSubtitleGap);
    title_->setTextFormat(Qt::PlainText);
    subtitle_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(28);
    titleFont.setWeight(QFont::ExtraBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    title_->setFont(titleFont);
    QFont subtitleFont = subtitle_->font();
    subtitleFont.setPixelSize(static_cast<int>(kSubtitleSize));
    subtitle_->setFont(subtitleFont);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    auto* shadow = new QGraphicsDropShadowEffect(emblem_);
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(12);
    // The label takes ownership of the effect. Its colour is left to sync(), because it follows
    // the theme.
    emblem_->setGraphicsEffect(shadow);
    watchTheme(this, [this] { sync(); });
    // Needs the row layout and the shadow effect in place, since sync() casts and uses both
    // without a null test.
    sync();
}

void HomeHeader::sync()
{
    // Decided by the header's own width. Margins are 16 at the sides and 24 above and below when
    // compact, otherwise 32 and 48.
    const bool compact = Breakpoints::isCompact(width());
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(compact ? 16 : 32, compact ? 24 : 48, compact ? 16 : 32, compact ? 24 : 48);
    row->setSpacing(compact ? 16 : 24);
    const auto& theme = themeOf(this);
    // Drawn anew on each run, because its size follows the compact form and its colours follow the
    // theme.
    emblem_->setPixmap(emblemPixmap(theme, compact ? 26 : 32, devicePixelRatioF()));
    QColor shadowColor = theme.colorScheme.primary;
    shadowColor.setAlphaF(0.3);
    // The cast holds as long as the effect installed in the constructor is the one on the emblem;
    // another kind of effect there would break it.
    static_cast<QGraphicsDropShadowEffect*>(emblem_->graphicsEffect())->setColor(shadowColor);
    title_->setText(tolvane::tr(QStringLiteral("home.welcome")));
    subtitle_->setText(tolvane::tr(QStringLiteral("home.welcome.desc")));
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colorScheme.onSurface.name()));
    subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colorScheme.onSurfaceVariant.name()));
}

void HomeHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The compact form may have changed with the width. New margins can in turn change the height,
    // but sync() looks only at the width, so a resize that follows sets the same values again.
    sync();
}

void HomeHeader::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    QPainter painter(this);
    // The opaque surface goes first because the gradient's first two colours are nearly
    // transparent, at 5 and 10 percent, and need a ground to blend with.
    painter.fillRect(rect(), scheme.surface);
    QColor primary = scheme.primary;
    primary.setAlphaF(0.05);
    QColor secondary = scheme.secondary;
    secondary.setAlphaF(0.10);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, primary);
    gradient.setColorAt(0.5, secondary);
    // Ends in the plain surface colour, so the tint fades out towards the bottom right corner.
    gradient.setColorAt(1, scheme.surface);
    painter.fillRect(rect(), gradient);
    // A line one pixel high along the bottom edge, drawn last so that the gradient does not cover
    // it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), statusVisual(this).neutralSurface);
}

}  // namespace tolvane
