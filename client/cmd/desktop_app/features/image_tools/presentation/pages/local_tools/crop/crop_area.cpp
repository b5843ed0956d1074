#include "features/image_tools/presentation/pages/local_tools/crop/crop_area.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/theme/theme_context.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace tolvane {

namespace {

// The area is a picture the arrow keys move a frame over: a screen reader reads it as such a
// canvas, named, its keys in the description, rather than as a bare part of the page.
QAccessibleInterface* cropAreaAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(CropArea::staticMetaObject.className())) {
        if (auto* area = qobject_cast<CropArea*>(object)) {
            return new QAccessibleWidget(area, QAccessible::Canvas);
        }
    }
    return nullptr;
}

Qt::CursorShape cursorFor(std::optional<CropDragHandle> handle)
{
    if (!handle) {
        return Qt::ArrowCursor;
    }
    switch (*handle) {
    case CropDragHandle::topLeft:
    case CropDragHandle::bottomRight:
        return Qt::SizeFDiagCursor;
    case CropDragHandle::topRight:
    case CropDragHandle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case CropDragHandle::top:
    case CropDragHandle::bottom:
        return Qt::SizeVerCursor;
    case CropDragHandle::left:
    case CropDragHandle::right:
        return Qt::SizeHorCursor;
    case CropDragHandle::move:
        return Qt::SizeAllCursor;
    }
    return Qt::ArrowCursor;
}

// The share of the space the picture takes, as in the other editors.
constexpr double kShare = 0.9;

// One key press moves the rectangle, or one of its edges, by this share of the image side.
constexpr double kKeyStep = 0.01;

}  // namespace

CropArea::CropArea(std::function<void(const CropRect&)> onRectChanged, QWidget* parent)
    : OneImagePreview({.key = QStringLiteral("image_crop_area"), .minimumHeight = 240}, parent),
      onRectChanged_(std::move(onRectChanged))
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&cropAreaAccessible); });
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(t("image_tools.crop.crop_area", "裁剪区域"));
    setAccessibleDescription(t("image_tools.crop.keys", "方向键移动裁剪区域，按住 Shift 再按方向键调整大小"));
}

void CropArea::changeRect(const CropRect& rect)
{
    rect_ = rect;
    update();
    if (onRectChanged_) {
        onRectChanged_(rect_);
    }
}

void CropArea::setImage(const QImage& image, int imageWidth, int imageHeight)
{
    imageWidth_ = imageWidth;
    imageHeight_ = imageHeight;
    OneImagePreview::setImage(image);
}

void CropArea::setRect(const CropRect& rect)
{
    rect_ = rect;
    update();
}

// Fitted in the file's own proportions, which the crop rectangle is measured in.
QRectF CropArea::pictureBox() const
{
    if (imageWidth_ <= 0 || imageHeight_ <= 0 || width() <= 0 || height() <= 0) {
        return {};
    }
    const double ratio = double(imageWidth_) / imageHeight_;
    double w, h;
    if (ratio > double(width()) / height()) {
        w = width() * kShare;
        h = w / ratio;
    } else {
        h = height() * kShare;
        w = h * ratio;
    }
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void CropArea::panStart(QPointF local)
{
    const QRectF box = pictureBox();
    if (box.isEmpty()) {
        return;
    }
    const QPointF point((local.x() - box.x()) / box.width(), (local.y() - box.y()) / box.height());
    activeHandle_ = detectHandle(rect_, point.x(), point.y());
    dragStart_ = point;
    dragStartRect_ = rect_;
}

void CropArea::panUpdate(QPointF local)
{
    const QRectF box = pictureBox();
    if (!dragStart_ || !dragStartRect_ || box.isEmpty()) {
        return;
    }
    const double x = std::clamp((local.x() - box.x()) / box.width(), 0.0, 1.0);
    const double y = std::clamp((local.y() - box.y()) / box.height(), 0.0, 1.0);
    changeRect(dragCropRect(*dragStartRect_, activeHandle_, x - dragStart_->x(), y - dragStart_->y(), aspectRatio_,
                            imageWidth_, imageHeight_));
}

void CropArea::panEnd()
{
    activeHandle_.reset();
    dragStart_.reset();
    dragStartRect_.reset();
}

void CropArea::updateCursor(QPointF local)
{
    const QRectF box = pictureBox();
    if (box.isEmpty()) {
        return;
    }
    const std::optional<CropDragHandle> handle = activeHandle_ ? activeHandle_
        : detectHandle(rect_, (local.x() - box.x()) / box.width(), (local.y() - box.y()) / box.height());
    setCursor(cursorFor(handle));
}

void CropArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        panStart(event->position());
    }
}

void CropArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        panUpdate(event->position());
    }
    updateCursor(event->position());
}

void CropArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        panEnd();
    }
}

// An arrow moves the rectangle; Shift with an arrow drags the right edge (left, right) or the bottom
// edge (up, down), or with a fixed ratio the bottom-right corner, as the handles would, so the
// ratio and the minimum side hold. Any other key, and an arrow while the mouse drags or before an
// image is shown, goes on to the page.
void CropArea::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool sizes = modifiers == Qt::ShiftModifier;
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -kKeyStep; break;
    case Qt::Key_Right: dx = kKeyStep; break;
    case Qt::Key_Up: dy = -kKeyStep; break;
    case Qt::Key_Down: dy = kKeyStep; break;
    default: break;
    }
    if ((dx == 0 && dy == 0) || (!sizes && modifiers != Qt::NoModifier) || dragStart_ || imageWidth_ <= 0
        || imageHeight_ <= 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    CropDragHandle handle = !sizes ? CropDragHandle::move : dx != 0 ? CropDragHandle::right : CropDragHandle::bottom;
    if (sizes && aspectRatio_) {
        // An edge held to a ratio gives way to the other side's length: the corner takes both
        // sides in step, so the key grows or shrinks the rectangle.
        const double widthPerHeight = *aspectRatio_ * imageHeight_ / imageWidth_;
        if (dx != 0) {
            dy = dx / widthPerHeight;
        } else {
            dx = dy * widthPerHeight;
        }
        handle = CropDragHandle::bottomRight;
    }
    changeRect(dragCropRect(rect_, handle, dx, dy, aspectRatio_, imageWidth_, imageHeight_));
    event->accept();
}

void CropArea::paintOver(QPainter& painter, const QRectF& box)
{
    if (shown().isNull() || box.isEmpty()) {
        return;
    }
    const ThemeData& theme = themeOf(this);
    const QRectF window(box.x() + rect_.left * box.width(), box.y() + rect_.top * box.height(),
                        rect_.width() * box.width(), rect_.height() * box.height());
    // The four regions outside the window.
    const QColor dim(0, 0, 0, 138);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), window.top() - box.top()), dim);
    painter.fillRect(QRectF(box.left(), window.bottom(), box.width(), box.bottom() - window.bottom()), dim);
    painter.fillRect(QRectF(box.left(), window.top(), window.left() - box.left(), window.height()), dim);
    painter.fillRect(QRectF(window.right(), window.top(), box.right() - window.right(), window.height()), dim);
    // Rule of thirds.
    painter.setPen(QPen(QColor(255, 255, 255, 128), 1));
    for (int i = 1; i <= 2; ++i) {
        const double x = window.left() + window.width() * i / 3;
        const double y = window.top() + window.height() * i / 3;
        painter.drawLine(QPointF(x, window.top()), QPointF(x, window.bottom()));
        painter.drawLine(QPointF(window.left(), y), QPointF(window.right(), y));
    }
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(window);
    const double cx = window.center().x();
    const double cy = window.center().y();
    const QList<QPointF> handles = {window.topLeft(),        window.topRight(),        window.bottomLeft(),
                                    window.bottomRight(),    {cx, window.top()},       {cx, window.bottom()},
                                    {window.left(), cy},     {window.right(), cy}};
    painter.setPen(QPen(theme.colorScheme.primary, 2));
    painter.setBrush(Qt::white);
    for (const QPointF& at : handles) {
        painter.drawRoundedRect(QRectF(at.x() - 6, at.y() - 6, 12, 12), 2, 2);
    }
}

}  // namespace tolvane
