/*
 * Changes the sidebar's width from drags, keys and accessibility actions while keeping no width of
 * its own. Each input reads the present width through one callback and passes the wanted one to
 * the other, which is relied on to clamp it. Storing a width does not refresh the tooltip or the
 * announced value: the owner calls sync() for that. Separately, the drag and focus flags feed
 * updateLine(), whose animation moves the single progress value that painting uses for both line
 * width and colour.
 */
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

#include "core/i18n/tr.h"
#include "core/platform/motion/reduced_motion.h"
#include "core/widgets/theme/theme_context.h"
#include "features/shell/presentation/pages/shell_layout_rules.h"
#include "features/shell/presentation/widgets/sidebar_resize_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {
constexpr int kLineLeft = 2;
constexpr int kLineWidth = 3;
constexpr int kActiveLineWidth = 4;
constexpr double kGuideOpacity = 0.5;
}  // namespace

SidebarResizeHandle::SidebarResizeHandle(std::function<double()> width,
                                         std::function<void(double)> setWidth, QWidget* parent)
    : QWidget(parent), width_(std::move(width)), setWidth_(std::move(setWidth))
{
    // Before anything that announces an accessibility change: the first interface made for this
    // widget is cached for its lifetime, so the factory must already be there.
    installSidebarResizeAccessibleFactory();
    setObjectName(QStringLiteral("sidebar_resize_handle"));
    setFixedWidth(ShellLayoutRules::resizeHandleWidth);
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tolvane::tr(QStringLiteral("sidebar.resize"), QStringLiteral("调整侧边栏宽度")));
    lineAnimation_.setDuration(lineAnimationMs);
    connect(&lineAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        lineProgress_ = value.toDouble();
        update();
    });
    // This already calls `width_`, so the callback must be set and usable while the handle is
    // being built; an empty std::function would throw here.
    sync();
    // Decoration that moves follows the desktop's reduced-motion setting.
    followReducedMotion(this, [this](bool reduced) { setReducedMotion(reduced); });
}

QString SidebarResizeHandle::hintText()
{
    return tolvane::tr(QStringLiteral("sidebar.resize.hint"),
                       QStringLiteral("使用左右方向键调整；按住 Shift 可大幅调整"));
}

void SidebarResizeHandle::increase()
{
    adjust(ShellLayoutRules::keyboardStep);
}

void SidebarResizeHandle::decrease()
{
    adjust(-ShellLayoutRules::keyboardStep);
}

QString SidebarResizeHandle::increasedValue() const
{
    // Computes where increase() would land without storing anything. The clamp is repeated so that
    // the announced result respects the limits: 240 with a step of 8 gives "248" if the limits
    // allow it, and at the maximum the number stays the same.
    return QString::number(qRound(ShellLayoutRules::clampWidth(width_() + ShellLayoutRules::keyboardStep)));
}

QString SidebarResizeHandle::decreasedValue() const
{
    return QString::number(qRound(ShellLayoutRules::clampWidth(width_() - ShellLayoutRules::keyboardStep)));
}

void SidebarResizeHandle::updateLine()
{
    const double target = dragging_ || focused_ ? 1.0 : 0.0;
    // Stopped first, since a running animation would go on overwriting the progress set below.
    lineAnimation_.stop();
    if (reducedMotion_ || lineProgress_ == target) {
        lineProgress_ = target;
        update();
        return;
    }
    // Starting from the present progress avoids a jump when the direction turns midway: focus lost
    // at 0.4 runs back from 0.4, not from 1.
    lineAnimation_.setStartValue(lineProgress_);
    lineAnimation_.setEndValue(target);
    lineAnimation_.start();
}

QString SidebarResizeHandle::valueText(double width)
{
    return tolvane::tr(QStringLiteral("sidebar.resize.value"), QStringLiteral("侧边栏宽度 {width} 像素"),
                       {{QStringLiteral("width"), qRound(width)}});
}

void SidebarResizeHandle::sync()
{
    const QString value = valueText(width_());
    const QString hint = hintText();
    setToolTip(value + QLatin1Char('\n') + hint);
    setAccessibleDescription(hint);
    // Announced as the full text rather than a bare number, and on each call, even if the width is
    // unchanged.
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
    update();
}

void SidebarResizeHandle::adjust(double step)
{
    // The stored width is read again for every step, so a step that was clamped leaves the limit,
    // not the requested value, as the base of the next.
    setWidth_(width_() + step);
}

void SidebarResizeHandle::keyPressEvent(QKeyEvent* event)
{
    const bool large = event->modifiers() & Qt::ShiftModifier;
    const double step = large ? ShellLayoutRules::largeKeyboardStep : ShellLayoutRules::keyboardStep;
    switch (event->key()) {
    case Qt::Key_Left:
        adjust(-step);
        break;
    case Qt::Key_Right:
        adjust(step);
        break;
    case Qt::Key_Home:
        setWidth_(ShellLayoutRules::minSidebarWidth);
        break;
    case Qt::Key_End:
        setWidth_(ShellLayoutRules::maxSidebarWidth);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Returns before accept(), so keys not handled here keep the base class's treatment and
        // can reach the parent.
        return;
    }
    event->accept();
}

void SidebarResizeHandle::mousePressEvent(QMouseEvent* event)
{
    // No haptic tick: this platform has no haptic feedback.
    dragging_ = true;
    // Global coordinates are needed because the strip moves with the sidebar's edge during the
    // drag; a local x would shift under a pointer that stands still.
    lastX_ = event->globalPosition().x();
    event->accept();
    updateLine();
}

void SidebarResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        return;
    }
    // The width follows each movement, not the pointer's position, so moving back acts at once.
    const double x = event->globalPosition().x();
    // After a move of 50 past the maximum, a move of 10 back gives the maximum minus 10 at once,
    // with no need to retrace the 50 first.
    adjust(x - lastX_);
    lastX_ = x;
    event->accept();
}

void SidebarResizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    event->accept();
    // The line may stay active after the release: the press also gives the handle focus, and
    // updateLine() keeps the target at 1 until that is lost too.
    updateLine();
}

void SidebarResizeHandle::focusInEvent(QFocusEvent* event)
{
    focused_ = true;
    updateLine();
    QWidget::focusInEvent(event);
}

void SidebarResizeHandle::focusOutEvent(QFocusEvent* event)
{
    focused_ = false;
    updateLine();
    QWidget::focusOutEvent(event);
}

void SidebarResizeHandle::paintEvent(QPaintEvent*)
{
    const auto& visual = appVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = lineProgress_;
    // At t = 0.5 the line is 3 + (4 - 3) * 0.5 = 3.5 wide, which antialiasing renders as a soft
    // edge.
    const double width = kLineWidth + (kActiveLineWidth - kLineWidth) * t;
    const QColor from = visual.resizeHandle;
    const QColor to = visual.resizeHandleActive;
    const QColor line = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                         from.greenF() + (to.greenF() - from.greenF()) * t,
                                         from.blueF() + (to.blueF() - from.blueF()) * t,
                                         from.alphaF() + (to.alphaF() - from.alphaF()) * t);
    painter.fillRect(QRectF(kLineLeft, 0, width, height()), line);
    // The guide belongs to dragging alone; keyboard focus widens the line without it. At x = 3 it
    // lies over the line, which starts at 2.
    if (dragging_) {
        QColor guide = visual.resizeHandleActive;
        guide.setAlphaF(kGuideOpacity);
        painter.fillRect(QRect(kLineLeft + 1, 0, 1, height()), guide);
    }
}

}  // namespace tolvane
