#include "core/widgets/focus/keyboard_focus_frame.h"

#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace tolvane {

namespace {

constexpr double kRingRadius = 10;
// Room kept around a control scrolled into sight, so its ring shows whole.
constexpr int kSightMargin = 8;

// Painted over the control's surroundings; never focused, never hit by the pointer.
class Ring : public QWidget {
public:
    Ring()
    {
        setObjectName(QString::fromLatin1(KeyboardFocusFrame::ringKey));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const KeyboardFocusLook look = keyboardFocusLookOf(themeOf(this));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double half = look.width / 2;
        paintRoundedBox(painter, QRectF(rect()).adjusted(half, half, -half, -half), kRingRadius, Qt::NoBrush,
                        BorderSide{look.color, look.width});
    }
};

// Where the ring lives: the viewport of the nearest scroll area around the control (so it scrolls
// and clips with it), else the control's window.
QWidget* ringParentFor(QWidget* focused)
{
    QWidget* below = focused;
    for (QWidget* up = focused->parentWidget(); up; below = up, up = up->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(up) && below == static_cast<QAbstractScrollArea*>(up)->viewport())
            return below;
        if (up->isWindow())
            return up;
    }
    return focused->window();
}

// Sent to a control that focusWithRing gave the focus to.
QEvent::Type ringRequestType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool isKeyboardMove(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

KeyboardFocusFrame::KeyboardFocusFrame(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

KeyboardFocusFrame::~KeyboardFocusFrame()
{
    delete ring_.data();
}

bool KeyboardFocusFrame::drawsOwnFocus(const QWidget* widget) const
{
    if (widget->property(ownsFocusLook).toBool())
        return true;
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget))
        return true;  // the theme's focused border
    if (desktopInteractionOf(themeOf(widget)) == nullptr)
        return false;
    // A theme with a focus ring draws it on its buttons and inside its focus outlines.
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget))
        return true;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const DesktopFocusOutline*>(up))
            return true;
    }
    return false;
}

bool KeyboardFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == ringRequestType()) {
        auto* control = static_cast<QWidget*>(watched);
        if (window_ && control->window() == window_->window() && control->window()->focusWidget() == control) {
            keyboard_ = true;
            // In a window not active yet, Qt tells the focus change only once it is.
            focused_ = control;
            place();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        // Tab arrives as a key press before the focus moves. A focus the window gives on its own
        // as it opens (with the reason of a Tab) is no sign of the keyboard.
        if (!keyboard_ && isKeyboardMove(static_cast<QKeyEvent*>(event))) {
            keyboard_ = true;
            place();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (keyboard_) {
            keyboard_ = false;
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (focused_ && watched->isWidgetType() && watched != ring_
            && (watched == focused_ || static_cast<QWidget*>(watched)->isAncestorOf(focused_)))
            place();
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocusFrame::follow(QWidget* focused)
{
    focused_ = focused;
    // A control the keyboard moved to is brought into sight, whichever way the focus got there (a
    // Tab that wraps around the window passes no scroll area on its way).
    if (keyboard_ && focused) {
        for (QWidget* up = focused->parentWidget(); up; up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (area && area->widget() && area->widget()->isAncestorOf(focused))
                area->ensureWidgetVisible(focused, kSightMargin, kSightMargin);
        }
    }
    place();
}

void KeyboardFocusFrame::place()
{
    QWidget* focused = focused_;
    // A widget that holds the focus without being a control (a page waiting for its content, a
    // part parking the focus while it works) is no place for a ring.
    const bool shown = keyboard_ && focused && window_ && focused->window() == window_->window() && focused->isVisible()
        && focused->focusPolicy() != Qt::NoFocus && !drawsOwnFocus(focused);
    if (!shown) {
        if (ring_)
            ring_->hide();
        return;
    }
    QWidget* parent = ringParentFor(focused);
    if (!ring_)
        ring_ = new Ring;
    if (ring_->parentWidget() != parent) {
        ring_->setParent(parent);
    }
    const KeyboardFocusLook look = keyboardFocusLookOf(themeOf(focused));
    const int grow = int(std::ceil(look.gap + look.width));
    const QRect area(focused->mapTo(parent, QPoint(0, 0)), focused->size());
    ring_->setGeometry(area.adjusted(-grow, -grow, grow, grow));
    ring_->raise();
    ring_->show();
    ring_->update();
}

void focusWithRing(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    QEvent request(ringRequestType());
    QCoreApplication::sendEvent(control, &request);
}

}  // namespace tolvane
