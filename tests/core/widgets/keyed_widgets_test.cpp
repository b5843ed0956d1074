// A list's widgets kept by key, as their own type: what stays listed keeps its widget and is set
// in place, only the removed lose theirs, and items added at the end make only their own.

#include "core/widgets/layout/keyed_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Row {
    QString path;
    QString status;
};

struct Fixture {
    int made = 0;
    KeyedWidgets<Row, QLabel> rows{{.keyOf = [](const Row& row) { return row.path; },
                                    .make =
                                        [this](const Row& row) {
                                            ++made;
                                            return new QLabel(row.status);
                                        },
                                    .update = [](QLabel* label, const Row& row) { label->setText(row.status); }}};

    QStringList shown() const
    {
        QStringList texts;
        for (const QLabel* label : rows.widgets()) {
            texts << label->text();
        }
        return texts;
    }
};

TEST(KeyedWidgets, AListedItemKeepsItsWidgetSetInPlaceAndOnlyARemovedOneLosesItsOwn)
{
    Fixture list;
    list.rows.sync({{"/a", "a waiting"}, {"/b", "b waiting"}, {"/c", "c waiting"}});
    EXPECT_EQ(list.made, 3);
    const QPointer<QLabel> a = list.rows.widgetOf("/a");
    const QPointer<QLabel> b = list.rows.widgetOf("/b");
    const QPointer<QLabel> c = list.rows.widgetOf("/c");

    // A status set, one removed, one added, the order turned: the kept widgets are the same ones.
    list.rows.sync({{"/c", "c done"}, {"/d", "d waiting"}, {"/a", "a done"}});
    EXPECT_EQ(list.made, 4);
    EXPECT_EQ(list.rows.widgetOf("/a"), a.data());
    EXPECT_EQ(list.rows.widgetOf("/c"), c.data());
    EXPECT_EQ(list.rows.widgetOf("/b"), nullptr);
    EXPECT_EQ(list.rows.indexOf(a), 2);
    EXPECT_EQ(list.rows.indexOf(b), -1);
    ASSERT_FALSE(b.isNull()) << "a removed widget is deleted later, not inside the press that removed it";
    EXPECT_TRUE(b->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(list.shown(), QStringList({"c done", "d waiting", "a done"}));
}

TEST(KeyedWidgets, TheSameKeyTwiceIsToldApartByItsTurn)
{
    Fixture list;
    list.rows.sync({{"/a", "first"}, {"/a", "second"}});
    EXPECT_EQ(list.made, 2);
    const QList<QLabel*> both = list.rows.widgets();
    ASSERT_EQ(both.size(), 2);
    EXPECT_NE(both.at(0), both.at(1));
    // The second taken off: the first keeps its widget.
    list.rows.sync({{"/a", "first again"}});
    EXPECT_EQ(list.made, 2);
    EXPECT_EQ(list.rows.widgets().value(0), both.at(0));
    EXPECT_EQ(both.at(0)->text(), "first again");
}

// Items appended make their own widgets and touch none of the others; their keys take their
// turns after those listed, so a later sync of the whole list keeps every widget.
TEST(KeyedWidgets, AppendedItemsMakeOnlyTheirOwnAndAreKeptByTheNextSync)
{
    Fixture list;
    list.rows.sync({{"/a", "a"}, {"/b", "b"}});
    const QList<QLabel*> before = list.rows.widgets();
    const QList<QLabel*> added = list.rows.append({{"/c", "c"}, {"/a", "a again"}});
    EXPECT_EQ(list.made, 4);
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(list.rows.widgets().mid(0, 2), before);
    EXPECT_EQ(list.rows.widgets().mid(2), added);
    EXPECT_EQ(list.rows.indexOf(added.at(1)), 3);
    EXPECT_EQ(list.shown(), QStringList({"a", "b", "c", "a again"}));

    list.rows.sync({{"/a", "a"}, {"/b", "b"}, {"/c", "c"}, {"/a", "a again"}});
    EXPECT_EQ(list.made, 4) << "a sync after appends made a widget again";
    EXPECT_EQ(list.rows.widgets(), before + added);
}

}  // namespace
}  // namespace tolvane
