/*
 * Draws a themed rounded box, with an optional accent bar and painted parts, and turns clicks and,
 * on a Tab stop, key presses into one signal. Both constructors end with a single look function,
 * the second building it from separate fill and border functions, so paintEvent has one path to
 * follow. The look is not cached: setters and theme changes ask for a repaint, which calls the
 * function again.
 */
#include "core/widgets/cards/tinted_box.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/painted_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <mutex>

namespace tolvane {

namespace {

// A box that takes Tab is pressed by Space or Return as a click does: a screen reader finds it as
// a button it can press. Other boxes are parts of a page, read as such.
class PressedBoxAccessible : public QAccessibleWidget {
public:
    explicit PressedBoxAccessible(TintedBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled()) {
            emit static_cast<TintedBox*>(widget())->clicked();
        }
    }
};

QAccessibleInterface* pressedBoxAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TintedBox::staticMetaObject.className())) {
        // Qt keeps the interface it gets for an object, so the owner should set the focus policy
        // before a screen reader first asks about the box.
        if (auto* box = qobject_cast<TintedBox*>(object); box && (box->focusPolicy() & Qt::TabFocus)) {
            return new PressedBoxAccessible(box);
        }
    }
    // Null leaves the object to the other factories, so a box that is no Tab stop gets an ordinary
    // widget interface.
    return nullptr;
}

void announcePressedBoxesAsButtons()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&pressedBoxAccessible); });
}

}  // namespace

TintedBox::TintedBox(LookFn look, QWidget* parent) : QWidget(parent), look_(std::move(look))
{
    announcePressedBoxesAsButtons();
    watchTheme(this, [this] { update(); });
}

TintedBox::TintedBox(ColorFn fill, double radius, QWidget* parent, ColorFn border)
    : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), radius_(radius)
{
    announcePressedBoxesAsButtons();
    // Reads fill_, border_ and radius_ through `this` at each call, so setFill and setBorder show
    // without the function being built again. With no border function the look keeps its default
    // BorderSide.
    look_ = [this](const ThemeData& theme) {
        Look look;
        look.fill = fill_ ? fill_(theme) : QColor(Qt::transparent);
        if (border_)
            look.border = {border_(theme), 1};
        look.radius = radius_;
        return look;
    };
    watchTheme(this, [this] { update(); });
}

void TintedBox::setLook(LookFn look)
{
    look_ = std::move(look);
    update();
}

void TintedBox::setFill(ColorFn fill)
{
    // Only the look function built by the fill constructor reads this. On a box given its own
    // LookFn, or after setLook, the new fill is stored but not drawn; the same goes for setBorder.
    fill_ = std::move(fill);
    update();
}

void TintedBox::setBorder(ColorFn border)
{
    border_ = std::move(border);
    update();
}

void TintedBox::paintEvent(QPaintEvent*)
{
    const Look look = look_(themeOf(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), look.radius, look.fill, look.border);
    if (look.accent.isValid() && look.accentWidth > 0)
        painter.fillRect(QRectF(0, 0, look.accentWidth, height()), look.accent);
    // Ended before the next painter opens, because a widget takes only one active painter at a
    // time.
    painter.end();
    if (parts_.empty())
        return;
    // On a painter of their own, as the labels they stand for were drawn.
    QPainter parts(this);
    for (const PaintedPart* part : parts_)
        part->paint(parts);
}

void TintedBox::drawParts(std::vector<PaintedPart*> parts)
{
    // The pointers are borrowed: the owner keeps the parts alive for as long as the box may paint
    // or restyle them.
    parts_ = std::move(parts);
    watchTheme(this, [this] { restyleParts(parts_); });
    update();
}

void TintedBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TintedBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A box that got focus without being a Tab stop leaves these keys to the base class. Repeats
    // are left out, so holding Space down gives one click, not a stream of them.
    if ((focusPolicy() & Qt::TabFocus) && !event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tolvane
