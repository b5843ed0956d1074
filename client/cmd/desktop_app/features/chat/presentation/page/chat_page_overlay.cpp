#include "features/chat/presentation/page/chat_page_overlay.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/theme_context.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kScrimOpacity = 0.32;
constexpr int kHandleWidth = 32, kHandleHeight = 4, kHandleMargin = 10;
constexpr int kSheetRadius = 16;

// The panel's own surface, which hides the conversation under it; the sheet carries its drag handle.
class OverlayPanel : public QWidget {
public:
    OverlayPanel(bool handle, QWidget* parent) : QWidget(parent), handle_(handle)
    {
        // The content from the top: one that caps its height stays there until the sheet follows.
        columnLayout(this, {0, handle ? 2 * kHandleMargin + kHandleHeight : 0, 0, 0}, 0)->addStretch(0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(opaqueSurfaceOf(scheme));
        if (handle_) {
            painter.drawRoundedRect(rect().adjusted(0, 0, 0, kSheetRadius), kSheetRadius, kSheetRadius);
            painter.setBrush(scheme.onSurfaceVariant);
            painter.drawRoundedRect(QRectF((width() - kHandleWidth) / 2.0, kHandleMargin, kHandleWidth, kHandleHeight),
                kHandleHeight / 2.0, kHandleHeight / 2.0);
        } else {
            painter.drawRect(rect());
        }
    }

private:
    bool handle_;
};
} // namespace

ChatPageOverlay::ChatPageOverlay(Edge edge, QWidget* page)
    : QWidget(page), edge_(edge), panel_(new OverlayPanel(edge == Edge::bottom, this))
{
    setFocusPolicy(Qt::StrongFocus);
    page->installEventFilter(this);
    panel_->installEventFilter(this);
    // Active only while the layer is shown.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &ChatPageOverlay::close);
    hide();
}

void ChatPageOverlay::setContent(QWidget* content)
{
    content_ = content;
    static_cast<QBoxLayout*>(panel_->layout())->insertWidget(0, content, 1);
}

void ChatPageOverlay::open(double extent)
{
    extent_ = extent;
    place();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void ChatPageOverlay::close()
{
    if (!isVisible())
        return;
    hide();
    emit closed();
}

bool ChatPageOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The page's size, or the content's height cap (a LayoutRequest on the panel), changed.
    const bool moved = (watched == parentWidget() && event->type() == QEvent::Resize)
        || (watched == panel_ && event->type() == QEvent::LayoutRequest);
    if (moved && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void ChatPageOverlay::place()
{
    setGeometry(parentWidget()->rect());
    if (edge_ == Edge::left) {
        panel_->setGeometry(0, 0, int(extent_), height());
    } else {
        int sheet = int(height() * extent_);
        if (content_)
            sheet = std::min(sheet, content_->maximumHeight() + panel_->layout()->contentsMargins().top());
        panel_->setGeometry(0, height() - sheet, width(), sheet);
    }
}

void ChatPageOverlay::mousePressEvent(QMouseEvent* event)
{
    if (!panel_->geometry().contains(event->position().toPoint()))
        close();
}

void ChatPageOverlay::paintEvent(QPaintEvent*)
{
    QColor scrim = themeOf(this).colorScheme.scrim;
    scrim.setAlphaF(kScrimOpacity);
    QPainter(this).fillRect(rect(), scrim);
}

} // namespace tolvane
