#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/theme/theme_context.h"
#include "features/shell/presentation/widgets/glyph_painter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {
constexpr double kRadius = 12;
constexpr int kNavItemPadding = 12;
constexpr int kNavItemGap = 12;
constexpr double kSelectedTint = 0.4;
constexpr double kHoverTint = 0.08;
}  // namespace

NavigationSidebarItem::NavigationSidebarItem(NavigationItem item, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item))
{
    // The row rings itself while the keyboard is on it (see paintEvent).
    setProperty(KeyboardFocusFrame::ownsFocusLook, true);
    setObjectName(item_.automationKey());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(rowHeight);
    // The row takes the rail's width, down to the icon alone: as wide as its natural size it
    // would push the centred icon out of the 80-wide collapsed rail.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCheckable(false);
    setAttribute(Qt::WA_Hover);
    setLabel(item_.label);
}

void NavigationSidebarItem::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(label);
    update();
}

void NavigationSidebarItem::setSelected(bool selected)
{
    if (selected_ != selected) {
        selected_ = selected;
        markSelected(this, selected);
        update();
    }
}

void NavigationSidebarItem::setLabelsShown(bool shown)
{
    if (labelsShown_ != shown) {
        labelsShown_ = shown;
        update();
    }
}

void NavigationSidebarItem::setLabelOpacity(double opacity)
{
    labelOpacity_ = opacity;
    update();
}

QSize NavigationSidebarItem::sizeHint() const
{
    return {160, rowHeight};
}

QSize NavigationSidebarItem::minimumSizeHint() const
{
    return {static_cast<int>(iconSize), rowHeight};
}

void NavigationSidebarItem::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavigationSidebarItem::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavigationSidebarItem::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NavigationSidebarItem::focusInEvent(QFocusEvent* event)
{
    // A click focuses the row too; only the keyboard's arrival is marked. The window or a popup
    // giving the focus back keeps the mark as it was.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        keyboardFocus_ = reason != Qt::MouseFocusReason;
    }
    update();
    QAbstractButton::focusInEvent(event);
}

void NavigationSidebarItem::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        keyboardFocus_ = false;
    }
    update();
    QAbstractButton::focusOutEvent(event);
}

void NavigationSidebarItem::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    if (selected_) {
        QColor tint = scheme.primaryContainer;
        tint.setAlphaF(kSelectedTint);
        painter.fillPath(shape, tint);
    } else if (hovered_) {
        QColor tint = scheme.onSurface;
        tint.setAlphaF(kHoverTint);
        painter.fillPath(shape, tint);
    }
    // The desktop focus outline rings the row under themes that have one; elsewhere the keyboard
    // focus would not show at all.
    if (keyboardFocus_ && hasFocus() && desktopInteractionOf(themeOf(this)) == nullptr) {
        // The app's keyboard focus look, drawn inside the row: the rail clips anything outside.
        const KeyboardFocusLook look = keyboardFocusLookOf(themeOf(this));
        const double inset = look.width / 2;
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
        painter.strokePath(ring, QPen(look.color, look.width));
    }
    const QColor color = selected_ ? scheme.primary : scheme.onSurfaceVariant;
    const QString& glyph = selected_ ? item_.selectedIcon : item_.icon;
    if (!labelsShown_) {
        paintGlyph(painter, glyph, rect(), iconSize, color);
        return;
    }
    const QRectF iconBox(kNavItemPadding, 0, iconSize, height());
    paintGlyph(painter, glyph, iconBox, iconSize, color);
    QFont font = this->font();
    font.setWeight(selected_ ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    QColor textColor = color;
    textColor = scaledAlpha(textColor, labelOpacity_);
    painter.setPen(textColor);
    const int textLeft = kNavItemPadding + static_cast<int>(iconSize) + kNavItemGap;
    const QRect textBox(textLeft, 0, width() - textLeft - kNavItemPadding, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

}  // namespace tolvane
