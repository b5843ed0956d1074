/*
 * Follows the application's focus changes and repaints a ring widget when the focus enters or
 * leaves the watched widget. The outline keeps the focus state, and the ring reads it back at each
 * paint together with the theme's values. The ring is not in the layout: resizeEvent() sizes it,
 * and the margins from applyTheme() leave it room around the child.
 */
#include "core/widgets/focus/desktop_focus_outline.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

bool within(const QWidget* node, const QWidget* focus)
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    return node != nullptr && focus != nullptr && (node == focus || node->isAncestorOf(focus));
}

// The ring: painted behind the child, never focused, never hit by the pointer.
class FocusRing : public QWidget {
public:
    FocusRing(DesktopFocusOutline* outline, double radius) : QWidget(outline), outline_(outline), radius_(radius)
    {
        setObjectName(QString::fromLatin1(DesktopFocusOutline::ringKey));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* interaction = desktopInteractionOf(themeOf(this));
        if (interaction == nullptr || !outline_->focused()) {
            return;
        }
        QPainter painter(this);
        // The ring sits outside the child's edge by the gap; its radius grows with it.
        const double grow = interaction->focusGap + interaction->focusWidth;
        // With a child radius of 8, a gap of 2 and a width of 2, the ring's radius is 12.
        paintRoundedBox(painter, rect(), radius_ + grow, Qt::NoBrush,
                        BorderSide{interaction->focusColor, interaction->focusWidth});
    }

private:
    DesktopFocusOutline* outline_;
    double radius_;
};

}  // namespace

DesktopFocusOutline::DesktopFocusOutline(QWidget* child, QWidget* focusNode, double borderRadius,
                                         QWidget* parent)
    : QWidget(parent), child_(child), focusNode_(focusNode), borderRadius_(borderRadius)
{
    ring_ = new FocusRing(this, borderRadius);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(child_);
    ring_->lower();
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    // Uses both the layout and ring_, so it has to come after they are made.
    applyTheme();
    updateFocused(focusNode_ ? within(focusNode_, QApplication::focusWidget()) : false);
}

void DesktopFocusOutline::setFocusNode(QWidget* focusNode)
{
    if (focusNode == focusNode_) {
        return;
    }
    focusNode_ = focusNode;
    updateFocused(focusNode_ ? within(focusNode_, QApplication::focusWidget()) : false);
}

void DesktopFocusOutline::onFocusChanged(QWidget* now)
{
    if (desktopInteractionOf(themeOf(this)) == nullptr) {
        return;  // no ring, no tracking
    }
    // A focus node that has been destroyed reads as null here, and the child is watched in its
    // place.
    updateFocused(within(focusNode_ ? focusNode_.data() : child_, now));
}

void DesktopFocusOutline::updateFocused(bool focused)
{
    // Focus moving between two widgets inside the watched one changes nothing, so no repaint is
    // asked for.
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    ring_->update();
}

void DesktopFocusOutline::applyTheme()
{
    const auto* interaction = desktopInteractionOf(themeOf(this));
    // The ring's space is always reserved, so gaining focus moves nothing.
    const int reserve = interaction ? int(interaction->focusGap + interaction->focusWidth) : 0;
    layout()->setContentsMargins(reserve, reserve, reserve, reserve);
    ring_->setVisible(interaction != nullptr);
    ring_->update();
}

void DesktopFocusOutline::changeEvent(QEvent* event)
{
    // Margins and the ring's visibility are set only in applyTheme(), so they would go stale
    // without this; the colour is read at each paint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        applyTheme();
    }
    QWidget::changeEvent(event);
}

void DesktopFocusOutline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ring_->setGeometry(rect());
    ring_->lower();
}

}  // namespace tolvane
