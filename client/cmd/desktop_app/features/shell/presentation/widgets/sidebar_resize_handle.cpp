#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

#include "core/i18n/tr.h"
#include "core/widgets/theme_context.h"
#include "features/shell/presentation/pages/shell_layout_rules.h"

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
    setObjectName(QStringLiteral("sidebar_resize_handle"));
    setFixedWidth(ShellLayoutRules::resizeHandleWidth);
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tolvane::tr(QStringLiteral("sidebar.resize"), QStringLiteral("调整侧边栏宽度")));
    sync();
}

QString SidebarResizeHandle::valueText(double width)
{
    return tolvane::tr(QStringLiteral("sidebar.resize.value"), QStringLiteral("侧边栏宽度 {width} 像素"),
                       {{QStringLiteral("width"), qRound(width)}});
}

void SidebarResizeHandle::sync()
{
    const QString value = valueText(width_());
    const QString hint = tolvane::tr(QStringLiteral("sidebar.resize.hint"),
                                     QStringLiteral("使用左右方向键调整；按住 Shift 可大幅调整"));
    setToolTip(value + QLatin1Char('\n') + hint);
    setAccessibleDescription(hint);
    update();
}

void SidebarResizeHandle::adjust(double step)
{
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
        return;
    }
    event->accept();
}

void SidebarResizeHandle::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    lastX_ = event->globalPosition().x();
    event->accept();
    update();
}

void SidebarResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        return;
    }
    // The width follows each movement, not the pointer's position, so moving back acts at once.
    const double x = event->globalPosition().x();
    adjust(x - lastX_);
    lastX_ = x;
    event->accept();
}

void SidebarResizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    event->accept();
    update();
}

void SidebarResizeHandle::focusInEvent(QFocusEvent* event)
{
    focused_ = true;
    update();
    QWidget::focusInEvent(event);
}

void SidebarResizeHandle::focusOutEvent(QFocusEvent* event)
{
    focused_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void SidebarResizeHandle::paintEvent(QPaintEvent*)
{
    const auto& visual = appVisual(this);
    QPainter painter(this);
    const bool active = dragging_ || focused_;
    const QColor line = active ? visual.resizeHandleActive : visual.resizeHandle;
    painter.fillRect(QRect(kLineLeft, 0, active ? kActiveLineWidth : kLineWidth, height()), line);
    if (dragging_) {
        QColor guide = visual.resizeHandleActive;
        guide.setAlphaF(kGuideOpacity);
        painter.fillRect(QRect(kLineLeft + 1, 0, 1, height()), guide);
    }
}

}  // namespace tolvane
