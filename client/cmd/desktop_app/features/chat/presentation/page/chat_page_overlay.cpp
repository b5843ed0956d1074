#include "features/chat/presentation/page/chat_page_overlay.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/focus/layer_focus_hold.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"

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

// The panel's own surface, which hides the conversation under it; the sheet carries its drag handle,
// the strip a divider along its top instead.
class OverlayPanel : public QWidget {
public:
    OverlayPanel(bool handle, QWidget* parent) : QWidget(parent), handle_(handle)
    {
        // The content from the top: one that caps its height stays there until the sheet follows.
        columnLayout(this, {0, handleRoom(), 0, 0}, 0)->addStretch(0);
    }

    void setStrip(bool strip)
    {
        if (strip == strip_)
            return;
        strip_ = strip;
        layout()->setContentsMargins(0, handleRoom(), 0, 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        const ColorScheme& scheme = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(opaqueSurfaceOf(scheme));
        if (strip_) {
            painter.drawRect(rect());
            painter.fillRect(QRect(0, 0, width(), 1), theme.components.divider.color);
        } else if (handle_) {
            painter.drawRoundedRect(rect().adjusted(0, 0, 0, kSheetRadius), kSheetRadius, kSheetRadius);
            painter.setBrush(scheme.onSurfaceVariant);
            painter.drawRoundedRect(QRectF((width() - kHandleWidth) / 2.0, kHandleMargin, kHandleWidth, kHandleHeight),
                kHandleHeight / 2.0, kHandleHeight / 2.0);
        } else {
            painter.drawRect(rect());
        }
    }

private:
    int handleRoom() const { return handle_ && !strip_ ? 2 * kHandleMargin + kHandleHeight : 0; }

    bool handle_;
    bool strip_ = false;
};
} // namespace

ChatPageOverlay::ChatPageOverlay(Edge edge, QWidget* page)
    : QWidget(page), edge_(edge), panel_(new OverlayPanel(edge == Edge::bottom, this))
{
    setFocusPolicy(Qt::StrongFocus);
    page->installEventFilter(this);
    panel_->installEventFilter(this);
    // Active only while the layer is shown. The strip's Esc and an open drawer's are the same key,
    // and Qt gives a key that two shortcuts share to neither but as an ambiguous press: the layer
    // over the page with its scrim goes first, the strip once it stands alone.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, &ChatPageOverlay::close);
    connect(escape_, &QShortcut::activatedAmbiguously, this, &ChatPageOverlay::closeTopLayer);
    // Behind its scrim the layer holds the keyboard as a dialog does; a strip leaves the page in
    // reach, Tab included.
    new LayerFocusHold(this, [this] { return !strip_; });
    hide();
    syncEscape();
}

void ChatPageOverlay::syncEscape()
{
    escape_->setEnabled(isVisible());
}

void ChatPageOverlay::closeTopLayer()
{
    const QObjectList& siblings = parentWidget()->children();
    ChatPageOverlay* topStrip = nullptr;
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto* layer = qobject_cast<ChatPageOverlay*>(*it);
        if (!layer || !layer->isVisible())
            continue;
        if (!layer->strip_) {
            layer->close();
            return;
        }
        if (!topStrip)
            topStrip = layer;
    }
    if (topStrip)
        topStrip->close();
}

void ChatPageOverlay::setContent(QWidget* content)
{
    content_ = content;
    static_cast<QBoxLayout*>(panel_->layout())->insertWidget(0, content, 1);
}

void ChatPageOverlay::setStripSlot(QWidget* slot)
{
    stripSlot_ = slot;
    stripSlot_->hide();
    // The slot moves with the conversation around it (a taller composer, the sidebar toggled).
    stripRow_ = stripSlot_->parentWidget();
    stripSlot_->installEventFilter(this);
    stripRow_->installEventFilter(this);
}

int ChatPageOverlay::stripHeight() const
{
    if (edge_ != Edge::bottom || !stripSlot_ || !content_ || content_->maximumHeight() >= QWIDGETSIZE_MAX)
        return 0;
    return content_->maximumHeight();
}

bool ChatPageOverlay::isStrip() const
{
    return isVisible() && strip_;
}

void ChatPageOverlay::open(double extent)
{
    extent_ = extent;
    place();
    show();
    raise();
    syncEscape();
}

void ChatPageOverlay::close()
{
    if (!isVisible())
        return;
    hide();
    syncEscape();
    if (stripSlot_)
        stripSlot_->hide();
    emit closed();
}

bool ChatPageOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The page's size, the content's height cap (a LayoutRequest on the panel) or the strip's slot
    // changed.
    const QEvent::Type type = event->type();
    const bool slotMoved = stripSlot_ && (watched == stripSlot_ || watched == stripRow_)
        && (type == QEvent::Move || type == QEvent::Resize);
    const bool moved = (watched == parentWidget() && type == QEvent::Resize)
        || (watched == panel_ && type == QEvent::LayoutRequest) || slotMoved;
    if (moved && isVisible() && !placing_)
        place();
    return QWidget::eventFilter(watched, event);
}

void ChatPageOverlay::place()
{
    placing_ = true;
    const int strip = stripHeight();
    strip_ = strip > 0;
    syncEscape();
    static_cast<OverlayPanel*>(panel_)->setStrip(strip > 0);
    if (stripSlot_) {
        stripSlot_->setFixedHeight(strip);
        stripSlot_->setVisible(strip > 0);
    }
    if (strip > 0) {
        // The layer is the strip alone: nothing else of the page lies under it.
        stripSlot_->parentWidget()->layout()->activate();
        setGeometry(QRect(stripSlot_->mapTo(parentWidget(), QPoint(0, 0)), stripSlot_->size()));
        panel_->setGeometry(rect());
    } else {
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
    placing_ = false;
}

void ChatPageOverlay::mousePressEvent(QMouseEvent* event)
{
    if (!panel_->geometry().contains(event->position().toPoint()))
        close();
}

void ChatPageOverlay::paintEvent(QPaintEvent*)
{
    if (strip_)
        return;
    QColor scrim = themeOf(this).colorScheme.scrim;
    scrim.setAlphaF(kScrimOpacity);
    QPainter(this).fillRect(rect(), scrim);
}

} // namespace tolvane
