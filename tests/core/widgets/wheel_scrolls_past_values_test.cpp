// The mouse wheel over a drop-down, spin box or slider of a scrolling page scrolls the page while
// the control has no focus, keeping its value, and changes the value once the control has the
// focus; the wheel does not hand such a control the focus.

#include "core/widgets/input/wheel_scrolls_past_values.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

struct ValueControl {
    const char* kind;
    std::function<QWidget*()> make;
    std::function<int(QWidget*)> value;
};

const ValueControl kControls[] = {
    {"drop-down",
        [] {
            auto* box = new QComboBox;
            box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            box->setCurrentIndex(1);
            return box;
        },
        [](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); }},
    {"spin box",
        [] {
            auto* spin = new QSpinBox;
            spin->setRange(0, 10);
            spin->setValue(5);
            return spin;
        },
        [](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); }},
    {"slider",
        [] {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 10);
            slider->setValue(5);
            return slider;
        },
        [](QWidget* w) { return static_cast<QSlider*>(w)->value(); }},
};

void wheel(QWidget* control)
{
    QWheelEvent event(QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

// A page taller than its scroll area with the control at its top, beside a field that holds the focus.
struct ScrollingPage {
    explicit ScrollingPage(QWidget* control) : control(control)
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addWidget(control);
        column->addWidget(other);
        column->addSpacing(2000);
        area.setWidget(content);
        area.resize(300, 200);
        area.show();
        QApplication::setActiveWindow(&area);
        QApplication::processEvents();
        other->setFocus();
    }
    QScrollArea area;
    QWidget* control;
    QSpinBox* other = new QSpinBox;
};

TEST(WheelScrollsPastValues, AnUnfocusedValueControlScrollsThePageAndAFocusedOneChanges)
{
    installWheelScrollsPastValues();
    for (const ValueControl& kind : kControls) {
        SCOPED_TRACE(kind.kind);
        ScrollingPage page(kind.make());
        EXPECT_EQ(page.control->focusPolicy(), Qt::StrongFocus) << "the wheel hands it no focus";
        const int before = kind.value(page.control);
        ASSERT_FALSE(page.control->hasFocus());
        wheel(page.control);
        EXPECT_EQ(kind.value(page.control), before);
        EXPECT_GT(page.area.verticalScrollBar()->value(), 0) << "the page scrolled instead";

        page.control->setFocus();
        ASSERT_TRUE(page.control->hasFocus());
        wheel(page.control);
        EXPECT_NE(kind.value(page.control), before);
    }
}

TEST(WheelScrollsPastValues, OutsideAScrollAreaTheWheelChangesTheValueAsBefore)
{
    installWheelScrollsPastValues();
    for (const ValueControl& kind : kControls) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        QWidget* control = kind.make();
        column->addWidget(control);
        window.show();
        QApplication::processEvents();
        const int before = kind.value(control);
        wheel(control);
        EXPECT_NE(kind.value(control), before);
    }
}

}  // namespace
}  // namespace tolvane
