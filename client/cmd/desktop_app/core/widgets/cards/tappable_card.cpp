/*
 * Brings a mouse release, the keys and a screen reader's press together in one call, tap(), which
 * runs the stored callback if there is one. The first card built installs an accessibility factory
 * for the whole process, which answers for cards with a button interface. Hover is kept as a flag
 * with a repaint at each change, for subclasses to draw from.
 */
#include "core/widgets/cards/tappable_card.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include <mutex>

namespace tolvane {

namespace {

// A screen reader finds the card as a button it can press, named by the card's accessible name.
class TappableCardAccessible : public QAccessibleWidget {
public:
    explicit TappableCardAccessible(TappableCard* card) : QAccessibleWidget(card, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Qt holds mouse and key events back from a disabled widget, but this call does not come
        // as an event, so the check is made here.
        if (action == pressAction() && widget()->isEnabled())
            static_cast<TappableCard*>(widget())->tap();
    }
};

QAccessibleInterface* tappableCardAccessible(const QString& className, QObject* object)
{
    // Qt asks by class name, starting at the object's own class and climbing to its bases, so a
    // subclass for which nothing nearer answers is matched here too.
    if (className == QLatin1String(TappableCard::staticMetaObject.className()))
        if (auto* card = qobject_cast<TappableCard*>(object))
            return new TappableCardAccessible(card);
    return nullptr;
}

void announceCardsAsButtons()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&tappableCardAccessible); });
}

}  // namespace

TappableCard::TappableCard(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap))
{
    announceCardsAsButtons();
    // Without a callback the card is no Tab stop, takes no focus on a click and shows the plain
    // arrow.
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void TappableCard::tap()
{
    if (onTap_) {
        onTap_();
    }
}

void TappableCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, wherever the pointer is by then, so
    // dragging off the card before letting go calls the tap off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TappableCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TappableCard::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void TappableCard::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

}  // namespace tolvane
