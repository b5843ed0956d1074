#include "core/widgets/layout/clear_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {
namespace {

// A view that rebuilds around a field it keeps: the field survives wherever it sat (directly, in a
// nested layout, inside a widget that leaves), everything else is deleted once the loop is back.
TEST(ClearLayoutKeeping, KeptWidgetsSurviveWhereverTheySat)
{
    enum class Place { direct, nestedLayout, insideLeavingWidget };
    for (const Place place : {Place::direct, Place::nestedLayout, Place::insideLeavingWidget}) {
        SCOPED_TRACE(int(place));
        QWidget view;
        auto* column = new QVBoxLayout(&view);
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        QPointer<QLabel> gone = new QLabel(QStringLiteral("gone"));
        QPointer<QWidget> holder = new QWidget;
        QPointer<QLabel> kept = new QLabel(QStringLiteral("kept"));
        column->addWidget(gone);
        column->addWidget(holder);
        if (place == Place::direct)
            column->addWidget(kept);
        else if (place == Place::nestedLayout)
            row->addWidget(kept);
        else
            (new QVBoxLayout(holder))->addWidget(kept);
        view.show();

        clearLayout(column, {kept, nullptr});
        EXPECT_EQ(column->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(gone);
        EXPECT_FALSE(holder);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->parentWidget(), &view);
        // Placed again, it shows with its new holder.
        column->addWidget(kept);
        QCoreApplication::processEvents();
        EXPECT_TRUE(kept->isVisible());
    }
}

TEST(ClearLayoutKeeping, NothingKeptRetiresEverythingAndNoLayoutIsIgnored)
{
    QWidget view;
    auto* column = new QVBoxLayout(&view);
    QPointer<QLabel> label = new QLabel(QStringLiteral("gone"));
    column->addWidget(label);
    column->addStretch(1);
    clearLayout(column, {});
    EXPECT_EQ(column->count(), 0);
    EXPECT_EQ(label->parentWidget(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(label);
    clearLayout(nullptr, {});
}

}  // namespace
}  // namespace tolvane
