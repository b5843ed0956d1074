/*
 * Paints the avatar circle and the trust badge of the user menu and maps tones and trust states to
 * theme colours, glyphs and texts. Colours are looked up when painting, so a repaint follows the
 * theme in force. The avatar can change its face in place, while a badge keeps the input it was
 * built with, and a new state needs a new badge. A loading badge holds a spinner child and paints
 * nothing itself; in the other states it has no child and draws its glyph.
 */
#include "features/shell/presentation/widgets/user_menu_badges.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "features/shell/presentation/widgets/glyph_painter.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {
// Sizes are in logical pixels. The ring width and padding together decide how far the disc shrinks
// when the ring is shown.
constexpr double kRingWidth = 2.5;
constexpr double kRingPadding = 2;
constexpr double kBorderWidth = 2;
constexpr double kShadowOpacity = 0.4;
constexpr double kShadowOffset = 4;
constexpr double kShadowBlur = 8;
constexpr double kInitialPixelSize = 15.48;
constexpr double kUnusableOpacity = 0.45;
constexpr int kBadgeIconSize = 18;
constexpr int kSpinnerSize = 18;
constexpr double kSpinnerStroke = 2;

// An unspecified status reads as still checking. The switch has no default, so a compiler can warn
// when a new kind is left out.
QString statusKey(OsTrustStatusKind kind)
{
    switch (kind) {
    case OsTrustStatusKind::appOnly:
        return QStringLiteral("settings.os_trust.status.app_only");
    case OsTrustStatusKind::notInstalled:
        return QStringLiteral("settings.os_trust.status.not_installed");
    case OsTrustStatusKind::installed:
        return QStringLiteral("settings.os_trust.status.installed");
    case OsTrustStatusKind::failed:
        return QStringLiteral("settings.os_trust.status.failed");
    case OsTrustStatusKind::unsupported:
        return QStringLiteral("settings.os_trust.status.unsupported");
    case OsTrustStatusKind::staleFingerprint:
        return QStringLiteral("settings.os_trust.status.stale_fingerprint");
    case OsTrustStatusKind::invalidSpace:
        return QStringLiteral("settings.os_trust.status.invalid_space");
    case OsTrustStatusKind::unspecified:
        break;
    }
    return QStringLiteral("settings.os_trust.status.checking");
}
}  // namespace

// The normal tone, and any value outside the cases, gets the plain text colour of the surface.
QColor userMenuToneColor(const QWidget* widget, UserMenuTone tone)
{
    const ThemeData& theme = themeOf(widget);
    switch (tone) {
    case UserMenuTone::primary:
        return theme.colorScheme.primary;
    case UserMenuTone::warning:
        return statusVisual(widget).warning;
    case UserMenuTone::error:
        return statusVisual(widget).error;
    case UserMenuTone::tertiary:
        return theme.colorScheme.tertiary;
    case UserMenuTone::muted:
        return theme.colorScheme.onSurfaceVariant;
    case UserMenuTone::normal:
        break;
    }
    return theme.colorScheme.onSurface;
}

UserAvatarCircle::UserAvatarCircle(const QString& initial, bool showRing, int size, QWidget* parent)
    : QWidget(parent), initial_(initial), showRing_(showRing)
{
    setFixedSize(size, size);
    // Clicks pass through to the widget beneath, so the avatar does not swallow them from the
    // control it sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Only a repaint is needed: the size is fixed, so the ring cannot disturb the layout around it.
void UserAvatarCircle::setFace(const QString& initial, bool showRing)
{
    initial_ = initial;
    showRing_ = showRing;
    update();
}

void UserAvatarCircle::setNeutral(bool neutral)
{
    neutral_ = neutral;
    update();
}

void UserAvatarCircle::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is kept free on each side for the smoothed edge: a 36 pixel widget gives a 35
    // pixel box.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (showRing_) {
        painter.setPen(QPen(tertiaryOrSecondary(theme), kRingWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half its width, 1.25 here, to keep
        // the whole ring inside the box.
        const double half = kRingWidth / 2;
        painter.drawEllipse(box.adjusted(half, half, -half, -half));
        // The disc clears the ring and the gap: 2.5 + 2 = 4.5 on each side, which takes the 35
        // pixel box down to 26.
        const double inset = kRingWidth + kRingPadding;
        box = box.adjusted(inset, inset, -inset, -inset);
    }
    if (neutral_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(statusVisual(this).neutral);
        painter.drawEllipse(box);
    } else {
        // A soft shadow below: a few widening translucent rings stand in for the blur.
        QColor shadow = theme.colorScheme.primary;
        painter.setPen(Qt::NoPen);
        for (int step = 0; step < 4; ++step) {
            // Each of the four ellipses has an alpha of 0.4 / 4 = 0.1. Where all overlap they
            // build up to about 0.34, and the outer edge, covered by fewer, fades out.
            shadow.setAlphaF(kShadowOpacity / 4);
            painter.setBrush(shadow);
            // Works out at one pixel per step, so the ellipses grow by 0, 1, 2 and 3 pixels on
            // each side.
            const double grow = kShadowBlur / 8 * step;
            painter.drawEllipse(box.translated(0, kShadowOffset).adjusted(-grow, -grow, grow, grow));
        }
        // Drawn after the shadow so that it covers its middle. As with the ring, the path moves in
        // by half the border, 1 pixel, and the border stays inside the box.
        const double half = kBorderWidth / 2;
        painter.setPen(QPen(theme.colorScheme.onPrimary, kBorderWidth));
        painter.setBrush(theme.colorScheme.primary);
        painter.drawEllipse(box.adjusted(half, half, -half, -half));
    }
    // The font follows the resolution of the device being painted. Both the neutral and the normal
    // disc carry the initial in the same colour.
    painter.setFont(initialFont(painter.font(), painter.device()->logicalDpiY()));
    painter.setPen(theme.colorScheme.onPrimary);
    painter.drawText(box, Qt::AlignCenter, initial_);
}

QFont UserAvatarCircle::initialFont(QFont base, int logicalDpi)
{
    base.setWeight(QFont::Bold);
    // A point is 1/72 inch, so at 96 dpi this gives 15.48 * 72 / 96 = 11.61 points. The lower
    // bound of 1 keeps a device reporting 0 from causing a division by zero.
    base.setPointSizeF(kInitialPixelSize * 72.0 / std::max(1, logicalDpi));
    return base;
}

// The width is fixed so that badges take the same slot whatever they show; the height may grow
// with the row. An unusable space has its badge dimmed to 0.45.
WorkspaceTrustBadge::WorkspaceTrustBadge(const TrustBadgeInput& input, const QString& spaceId,
                                         bool usable, QWidget* parent)
    : QWidget(parent), input_(input), opacity_(usable ? 1.0 : kUnusableOpacity)
{
    setObjectName(QStringLiteral("user_menu_trust_badge_") + spaceId);
    setFixedWidth(kSlotWidth);
    setMinimumHeight(kSlotWidth);
    if (input_.kind == TrustBadgeInput::Kind::loading) {
        auto* layout = rowLayout(this, {0, 0, 0, 0});
        auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, schemeColorOf(&ColorScheme::primary));
        // The spinner paints itself, out of reach of the opacity set in paintEvent, so it is
        // dimmed by an effect. The widget takes ownership of the effect.
        if (!usable) {
            auto* fade = new QGraphicsOpacityEffect(spinner);
            fade->setOpacity(opacity_);
            spinner->setGraphicsEffect(fade);
        }
        layout->addWidget(spinner, 0, Qt::AlignCenter);
        // A loading badge has no status to describe yet and gets no tooltip.
        return;
    }
    setToolTip(tooltipFor(shownStatus()));
}

OsTrustStatusInfo WorkspaceTrustBadge::shownStatus() const
{
    if (input_.kind == TrustBadgeInput::Kind::failed) {
        // The empty message makes tooltipFor use the translated text for a failure. Whatever
        // status the input holds is ignored in this case.
        return OsTrustStatusInfo::local(OsTrustStatusKind::failed, QString());
    }
    return input_.status;
}

QString WorkspaceTrustBadge::tooltipFor(const OsTrustStatusInfo& status)
{
    // A failed lookup carries its public message; the node agent's other texts stay untranslated.
    const QString label = status.kind == OsTrustStatusKind::failed && !status.message.isEmpty()
        ? status.message
        : tolvane::tr(statusKey(status.kind));
    return tolvane::tr(QStringLiteral("user_menu.certificate.system_status"), std::nullopt,
                       {{QStringLiteral("status"), label}});
}

QString WorkspaceTrustBadge::glyphFor(OsTrustStatusKind kind)
{
    // The icon font has the filled style only; colour tells the outlined kinds apart.
    switch (kind) {
    case OsTrustStatusKind::staleFingerprint:
        return QStringLiteral("gpp_maybe");
    case OsTrustStatusKind::failed:
    case OsTrustStatusKind::invalidSpace:
        return QStringLiteral("gpp_bad");
    // The installed, app-only, not installed, unsupported and unspecified kinds share the shield.
    // colorFor sets installed and unsupported apart; the other three also share a colour, and only
    // the tooltip tells them apart.
    default:
        return QStringLiteral("shield");
    }
}

// Kinds without a status colour of their own leave the switch and take the muted text colour.
QColor WorkspaceTrustBadge::colorFor(const QWidget* widget, OsTrustStatusKind kind)
{
    switch (kind) {
    case OsTrustStatusKind::installed:
        return statusVisual(widget).success;
    case OsTrustStatusKind::staleFingerprint:
        return statusVisual(widget).warning;
    case OsTrustStatusKind::failed:
    case OsTrustStatusKind::invalidSpace:
        return statusVisual(widget).error;
    case OsTrustStatusKind::unsupported:
        return statusVisual(widget).neutral;
    default:
        break;
    }
    const ColorScheme& scheme = themeOf(widget).colorScheme;
    // A scheme may leave the muted colour unset; an invalid QColor would paint as black, so the
    // ordinary text colour is used.
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

void WorkspaceTrustBadge::paintEvent(QPaintEvent*)
{
    // The spinner child fills this state, and a glyph drawn as well would show behind it.
    if (input_.kind == TrustBadgeInput::Kind::loading) {
        return;
    }
    const OsTrustStatusInfo status = shownStatus();
    QPainter painter(this);
    // Set before the glyph is drawn, as it affects only what is painted afterwards.
    painter.setOpacity(opacity_);
    paintGlyph(painter, glyphFor(status.kind), QRectF(rect()), kBadgeIconSize, colorFor(this, status.kind));
}

}  // namespace tolvane
