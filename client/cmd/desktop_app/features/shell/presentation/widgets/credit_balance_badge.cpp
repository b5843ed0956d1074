/*
 * Shows an icon and a balance text inside a glass shell and redraws both from one stored set of
 * inputs. setInputs compares the new values with the stored ones, stores them and calls refresh,
 * which pushes them to the shell, the icon, the label and the accessibility properties. Theme
 * changes call refresh as well, so it must be able to run again with unchanged inputs.
 */
#include "features/shell/presentation/widgets/credit_balance_badge.h"

#include "core/platform/motion/reduced_motion.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/power/power_glass_shell.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/shell/presentation/widgets/glyph_painter.h"

#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace tolvane {

namespace {
constexpr double kIconSize = 19;
constexpr int kCompactBox = 44;
constexpr int kTextPixelSize = 12;
constexpr int kTextFadeMs = 380;

QPixmap badgeIconPixmap(const QString& glyph, const QColor& color, qreal ratio)
{
    // One pixel more than the glyph size, a logical box of 20; at a pixel ratio of 2 the pixmap
    // holds 40 by 40 device pixels.
    const int size = static_cast<int>(kIconSize) + 1;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintGlyph(painter, glyph, QRectF(0, 0, size, size), kIconSize, color);
    return pixmap;
}
}  // namespace

CreditBalanceBadge::CreditBalanceBadge(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), icon_(new QLabel), text_(new QLabel)
{
    auto* content = new QWidget;
    auto* row = rowLayout(content, {10, 0, 12, 0}, 8);
    icon_->setAlignment(Qt::AlignCenter);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = text_->font();
    font.setPixelSize(kTextPixelSize);
    font.setBold(true);
    text_->setFont(font);
    row->addWidget(icon_);
    row->addWidget(text_);
    shell_ = new PowerGlassShell(PowerVisualState::loading, content, [this] {
        if (onTap_) {
            onTap_();
        }
    });
    shell_->setObjectName(QStringLiteral("top_bar_credit_balance"));
    auto* layout = rowLayout(this, {0, 0, 0, 0});
    layout->addWidget(shell_);
    setFixedHeight(height);
    watchTheme(this, [this] { refresh(); });
    // Starts in the loading state with the number 0, so a first loaded balance of 120 already
    // counts as a change and is announced.
    setInputs(creditBadgeInputs(CreditBalanceValue::data(std::nullopt)), false);
    // Decoration that moves follows the desktop's reduced-motion setting.
    followReducedMotion(this, [this](bool reduced) { setReducedMotion(reduced); });
}

void CreditBalanceBadge::setInputs(const CreditBadgeInputs& inputs, bool compact)
{
    // Has to be worked out before inputs_ is overwritten below.
    const bool balanceChanged = hasInputs_ && inputs.balance != inputs_.balance;
    if (inputs.state == PowerVisualState::normal && balanceChanged) {
        announcePending_ = true;
        // Cleared on the next turn of the event loop: a live region for exactly one turn.
        QTimer::singleShot(0, this, [this] {
            // Two changes within one turn queue two timers; the first clears the flag and the
            // second finds nothing to do. The refresh is needed because the liveRegion property is
            // only written there.
            if (announcePending_) {
                announcePending_ = false;
                refresh();
            }
        });
    }
    inputs_ = inputs;
    hasInputs_ = true;
    compact_ = compact;
    refresh();
}

void CreditBalanceBadge::setReducedMotion(bool reduced)
{
    reducedMotion_ = reduced;
    shell_->setMediaSettings({reduced, false});
}

// Loading, error, medium and low are live for as long as they last; normal is live only while an
// announcement is pending.
bool CreditBalanceBadge::isLiveRegion() const
{
    return announcePending_
        || (inputs_.state != PowerVisualState::normal && inputs_.state != PowerVisualState::disabled);
}

QString CreditBalanceBadge::spokenText() const
{
    return creditBadgeSpokenText(inputs_.state, inputs_.balanceText);
}

void CreditBalanceBadge::refresh()
{
    shell_->setState(inputs_.state);
    const auto& layer = powerVisual(this).layerFor(inputs_.state);
    icon_->setPixmap(badgeIconPixmap(creditBadgeIcon(inputs_.state), layer.accent, devicePixelRatioF()));
    // Comparing the texts keeps a theme or compact change from restarting the fade. The first
    // text, set on an empty label, appears without one.
    if (text_->text() != inputs_.balanceText) {
        const bool fade = !text_->text().isEmpty() && !reducedMotion_;
        text_->setText(inputs_.balanceText);
        if (fade) {
            // The new text fades in; under reduced motion it changes at once.
            auto* effect = new QGraphicsOpacityEffect(text_);
            // The label owns the effect and deletes the one before it. As each animation is a
            // child of its effect, a second change during a fade ends the first animation too, and
            // its finished handler cannot remove the new effect.
            text_->setGraphicsEffect(effect);
            auto* animation = new QPropertyAnimation(effect, "opacity", effect);
            animation->setDuration(kTextFadeMs);
            animation->setStartValue(0.0);
            animation->setEndValue(1.0);
            connect(animation, &QPropertyAnimation::finished, text_, [this] { text_->setGraphicsEffect(nullptr); });
            animation->start();
        }
    }
    text_->setStyleSheet(QStringLiteral("color: %1;").arg(layer.foreground.name(QColor::HexArgb)));
    text_->setVisible(!compact_);
    if (compact_) {
        setFixedWidth(kCompactBox);
    } else {
        // setFixedWidth sets both the minimum and the maximum, so both are released here;
        // otherwise the badge would stay 44 wide after leaving compact mode.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const QString spoken = spokenText();
    // The name goes on the glass surface, the part that takes the keyboard focus: a screen reader
    // reads the focused control, not the shell around it.
    shell_->surface()->setAccessibleName(spoken);
    shell_->setToolTip(spoken);
    shell_->setProperty("liveRegion", isLiveRegion());
    shell_->setEnabled(inputs_.state != PowerVisualState::disabled);
}

}  // namespace tolvane
