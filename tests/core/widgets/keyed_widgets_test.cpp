// A list's widgets kept by key, as their own type: what stays listed keeps its widget and is set
// in place, only the removed lose theirs, and items added at the end make only their own. A list
// that reuses its widgets hands those of items gone to the items arriving, and keeps a bounded
// few waiting for later ones.

#include "core/widgets/layout/keyed_widgets.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

struct Row {
    QString path;
    QString status;
};

struct Fixture {
    int made = 0;
    // Owns the rows the list still holds when a test ends (the list places them, it does not own them).
    QWidget holder;
    KeyedWidgets<Row, QLabel> rows{{.keyOf = [](const Row& row) { return row.path; },
                                    .make =
                                        [this](const Row& row) {
                                            ++made;
                                            return new QLabel(row.status, &holder);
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

// A list whose items are all replaced: the rows of the items gone are set to those arriving, in
// their order; those left over wait hidden (up to the bound) for a later sync. A sync that keeps an
// item keeps its row and retires those of the items gone, as a list that does not reuse does.
TEST(KeyedWidgets, AReusingListSetsTheWidgetsOfItemsGoneToThoseArrivingAndKeepsAFewWaiting)
{
    QList<QPointer<QLabel>> made;
    QHash<const QLabel*, QString> madeFor;
    QStringList reusedFor;
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    KeyedWidgets<Row, QLabel> rows{{.keyOf = [](const Row& row) { return row.path; },
        .make = [&](const Row& row) {
            auto* label = new QLabel(row.status);
            made << label;
            madeFor.insert(label, row.path);
            return label;
        },
        .update = [](QLabel* label, const Row& row) { label->setText(row.status); },
        .reuse = [&reusedFor](QLabel* label, const Row& row) {
            reusedFor << row.path;
            label->setText(row.status);
        },
        .spares = 2}};
    column.show();
    placeInOrder(layout, rows.sync({{"/a", "a"}, {"/b", "b"}, {"/c", "c"}, {"/d", "d"}}));

    const struct {
        const char* what;
        QList<Row> items;
        QStringList shown;
        QStringList rowsMadeFor;  // whose row each item now has, by the item it was made for
        QStringList reused;       // the items arriving that took a row of one gone
        int waiting;
        int alive;                // rows not destroyed, of all ever made
    } steps[] = {
        {"two arrive as all four go: the first two rows are theirs, two wait", {{"/e", "e"}, {"/f", "f"}}, {"e", "f"},
            {"/a", "/b"}, {"/e", "/f"}, 2, 4},
        {"none listed: past the bound, the two rows gone are retired", {}, {}, {}, {}, 2, 2},
        {"three arrive: two take the rows waiting, one is made", {{"/g", "g"}, {"/h", "h"}, {"/i", "i"}}, {"g", "h", "i"},
            {"/c", "/d", "/i"}, {"/g", "/h"}, 0, 3},
        {"one stays while the others go: it keeps its row, theirs are retired and one is made", {{"/h", "h again"}, {"/j", "j"}},
            {"h again", "j"}, {"/d", "/j"}, {}, 0, 2},
        {"another list again: the rows are handed on, in their order", {{"/k", "k"}, {"/l", "l"}}, {"k", "l"}, {"/d", "/j"},
            {"/k", "/l"}, 0, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        reusedFor.clear();
        placeInOrder(layout, rows.sync(step.items));
        QCoreApplication::processEvents();  // a row made is shown once the loop is back
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        QStringList rowsMadeFor;
        for (int row = 0; row < rows.count(); ++row) {
            const QLabel* label = rows.widgets().at(row);
            EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
            EXPECT_EQ(layout->indexOf(label), row);
            shown << label->text();
            rowsMadeFor << madeFor.value(label);
        }
        EXPECT_EQ(shown, step.shown);
        EXPECT_EQ(rowsMadeFor, step.rowsMadeFor);
        EXPECT_EQ(reusedFor, step.reused);
        EXPECT_EQ(rows.spareCount(), step.waiting);
        EXPECT_EQ(std::count_if(made.cbegin(), made.cend(), [](const QPointer<QLabel>& label) { return !label.isNull(); }), step.alive);
        for (const QPointer<QLabel>& label : std::as_const(made)) {
            if (!label.isNull() && !rows.widgets().contains(label.data())) {
                EXPECT_TRUE(label->isHidden()) << "a row waiting is out of sight: " << label->text().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
