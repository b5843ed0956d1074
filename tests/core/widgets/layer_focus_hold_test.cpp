// A layer over a page that holds the keyboard as a dialog does: it takes the focus as it shows,
// Tab and Shift+Tab go round its own controls however many the page under it has (and from a
// focus left under it), and as it hides the focus is back on the control that opened it. A layer
// that does not hold now (a sheet shrunk to a strip) leaves Tab to the page.

#include "core/widgets/focus/layer_focus_hold.h"
#include "core/router/opening_control.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class LayerFocusHoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installOpeningControlWatch();
        auto* column = new QVBoxLayout(&window);
        for (int i = 0; i < 6; ++i) {
            auto* button = new QPushButton(QStringLiteral("page %1").arg(i), &window);
            page << button;
            column->addWidget(button);
            if (i == 2)
                open = button;
        }
        layer = new QWidget(&window);
        auto* inside = new QVBoxLayout(layer);
        for (const char* name : {"reject", "auto", "approve"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), layer);
            inside->addWidget(button);
            held << button;
        }
        layer->hide();
        new LayerFocusHold(layer, [this] { return holds; });
        QObject::connect(open, &QPushButton::clicked, layer, [this] {
            layer->setGeometry(window.rect());
            layer->show();
            layer->raise();
        });
        window.resize(400, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void tab(bool back = false)
    {
        QTest::keyClick(focus(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }

    QWidget window;
    QList<QWidget*> page;
    QPushButton* open = nullptr;
    QWidget* layer = nullptr;
    QList<QWidget*> held;
    bool holds = true;
};

TEST_F(LayerFocusHoldTest, TabGoesRoundTheLayerAndTheFocusGoesBackToItsOpener)
{
    page.first()->setFocus();
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_TRUE(layer->isVisible());
    EXPECT_EQ(focus(), held.first()) << "the layer takes the focus as it shows";
    QList<QWidget*> reached;
    for (int i = 0; i < 4; ++i) {
        tab();
        reached << focus();
    }
    EXPECT_EQ(reached, (QList<QWidget*>{held.at(1), held.at(2), held.at(0), held.at(1)}));
    tab(true);
    EXPECT_EQ(focus(), held.at(0));
    tab(true);
    EXPECT_EQ(focus(), held.at(2)) << "Shift+Tab goes round too";

    // A click under the layer's barrier may leave the focus there: Tab comes back into it.
    page.last()->setFocus();
    tab();
    EXPECT_TRUE(layer->isAncestorOf(focus()));

    layer->hide();
    EXPECT_EQ(focus(), open) << "back on the button clicked, not the row the focus was on";
}

TEST_F(LayerFocusHoldTest, ALayerThatDoesNotHoldNowLeavesTabToThePage)
{
    holds = false;
    open->setFocus();
    open->click();
    held.last()->setFocus();
    tab();
    EXPECT_FALSE(layer->isAncestorOf(focus())) << "Tab went on into the page";
}

}  // namespace
}  // namespace tolvane
