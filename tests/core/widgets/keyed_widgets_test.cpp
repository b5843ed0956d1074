// A list's widgets kept by key: what stays listed keeps its widget and is set in place, only the
// removed lose theirs, and the box follows the list's order moving nothing already in place.

#include "core/widgets/layout/keyed_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Row {
    QString path;
    QString status;
};

struct Fixture {
    int made = 0;
    QWidget holder;
    QVBoxLayout* column = new QVBoxLayout(&holder);
    KeyedWidgets<Row> rows{{.keyOf = [](const Row& row) { return row.path; },
                            .make =
                                [this](const Row& row) {
                                    ++made;
                                    return new QLabel(row.status);
                                },
                            .update = [](QWidget* widget, const Row& row) { static_cast<QLabel*>(widget)->setText(row.status); }}};

    QStringList shown() const
    {
        QStringList texts;
        for (int index = 0; index < column->count(); ++index) {
            if (auto* label = qobject_cast<QLabel*>(column->itemAt(index)->widget()); label && !label->isHidden()) {
                texts << label->text();
            }
        }
        return texts;
    }
};

TEST(KeyedWidgets, AListedItemKeepsItsWidgetSetInPlaceAndOnlyARemovedOneLosesItsOwn)
{
    Fixture list;
    list.rows.sync({{"/a", "a waiting"}, {"/b", "b waiting"}, {"/c", "c waiting"}});
    list.rows.layInto(list.column);
    EXPECT_EQ(list.made, 3);
    const QPointer<QWidget> a = list.rows.widgetOf("/a");
    const QPointer<QWidget> b = list.rows.widgetOf("/b");
    const QPointer<QWidget> c = list.rows.widgetOf("/c");

    // A status set, one removed, one added, the order turned: the kept widgets are the same ones.
    list.rows.sync({{"/c", "c done"}, {"/d", "d waiting"}, {"/a", "a done"}});
    list.rows.layInto(list.column);
    EXPECT_EQ(list.made, 4);
    EXPECT_EQ(list.rows.widgetOf("/a"), a.data());
    EXPECT_EQ(list.rows.widgetOf("/c"), c.data());
    EXPECT_EQ(list.rows.widgetOf("/b"), nullptr);
    ASSERT_FALSE(b.isNull()) << "a removed widget is deleted later, not inside the press that removed it";
    EXPECT_TRUE(b->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(list.shown(), QStringList({"c done", "d waiting", "a done"}));

    // The same list again: nothing made, nothing moved.
    const int placedA = list.column->indexOf(a);
    list.rows.sync({{"/c", "c done"}, {"/d", "d waiting"}, {"/a", "a done"}});
    list.rows.layInto(list.column);
    EXPECT_EQ(list.made, 4);
    EXPECT_EQ(list.column->indexOf(a), placedA);
}

TEST(KeyedWidgets, TheSameKeyTwiceIsToldApartByItsTurn)
{
    Fixture list;
    list.rows.sync({{"/a", "first"}, {"/a", "second"}});
    EXPECT_EQ(list.made, 2);
    const QList<QWidget*> both = list.rows.widgets();
    ASSERT_EQ(both.size(), 2);
    EXPECT_NE(both.at(0), both.at(1));
    // The second taken off: the first keeps its widget.
    list.rows.sync({{"/a", "first again"}});
    EXPECT_EQ(list.made, 2);
    EXPECT_EQ(list.rows.widgets().value(0), both.at(0));
    EXPECT_EQ(static_cast<QLabel*>(both.at(0))->text(), "first again");
}

}  // namespace
}  // namespace tolvane
