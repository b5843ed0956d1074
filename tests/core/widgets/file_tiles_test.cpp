// A page's listed files as a model and one view: the rows follow the records by key (only what
// changed is told), the view paints and reads pictures for the tiles in sight alone and keeps no
// more than its budget of them, the keyboard reaches it as one stop that moves, presses and
// removes, and a screen reader reads each tile by its name.

#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/file_tiles.h"
#include "core/widgets/file_tiles/tile_pictures.h"
#include "core/widgets/focus/keyboard_focus_frame.h"

#include "core/picture/picture_decoders.h"

#include "testing/memory_maps/memory_maps.h"
#include "testing/stat_watch/stat_call_watch.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

struct Row {
    QString path;
    QString status;
    bool operator==(const Row&) const = default;
};

template <class Done>
bool pumpUntil(Done done)
{
    const QDeadlineTimer bound(std::chrono::seconds(30));
    while (!done()) {
        if (bound.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// What the views were told, as "+a..b" (inserted), "-a..b" (removed), "~a..b" (changed), "reset".
struct Told {
    explicit Told(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this](const QModelIndex&, int first, int last) { said << QStringLiteral("+%1..%2").arg(first).arg(last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) { said << QStringLiteral("-%1..%2").arg(first).arg(last); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [this](const QModelIndex& from, const QModelIndex& to) {
            said << QStringLiteral("~%1..%2").arg(from.row()).arg(to.row());
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { said << QStringLiteral("reset"); });
    }
    QStringList take() { return std::exchange(said, {}); }
    QStringList said;
};

FileTiles<Row>::Parts rowParts()
{
    return {.keyOf = [](const Row& row) { return row.path; }, .spokenName = [](const Row& row) { return row.path + QLatin1Char(' ') + row.status; }};
}

QStringList spoken(const FileTileModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.data(model.index(row), Qt::AccessibleTextRole).toString();
    }
    return names;
}

TEST(FileTiles, EachSyncTellsTheViewsOfTheRowsThatChangedAlone)
{
    FileTiles<Row> tiles(rowParts());
    Told told(tiles);
    const struct Case {
        const char* what;
        QList<Row> rows;
        QStringList said;
        QStringList names;
    } cases[] = {
        {"three listed", {{"/a", "w"}, {"/b", "w"}, {"/c", "w"}}, {"+0..2"}, {"/a w", "/b w", "/c w"}},
        {"the same again", {{"/a", "w"}, {"/b", "w"}, {"/c", "w"}}, {}, {"/a w", "/b w", "/c w"}},
        {"two more at the end", {{"/a", "w"}, {"/b", "w"}, {"/c", "w"}, {"/d", "w"}, {"/e", "w"}}, {"+3..4"},
         {"/a w", "/b w", "/c w", "/d w", "/e w"}},
        {"one status", {{"/a", "w"}, {"/b", "done"}, {"/c", "w"}, {"/d", "w"}, {"/e", "w"}}, {"~1..1"},
         {"/a w", "/b done", "/c w", "/d w", "/e w"}},
        {"two in the middle gone, one between added", {{"/a", "w"}, {"/x", "w"}, {"/d", "w"}, {"/e", "w"}},
         {"-1..2", "+1..1"}, {"/a w", "/x w", "/d w", "/e w"}},
        {"the same file twice", {{"/a", "w"}, {"/x", "w"}, {"/d", "w"}, {"/e", "w"}, {"/a", "again"}}, {"+4..4"},
         {"/a w", "/x w", "/d w", "/e w", "/a again"}},
        {"the order turned", {{"/e", "w"}, {"/a", "w"}}, {"-4..4", "-1..2", "reset"}, {"/e w", "/a w"}},
        {"emptied", {}, {"-0..1"}, {}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        tiles.sync(step.rows);
        EXPECT_EQ(told.take(), step.said);
        EXPECT_EQ(spoken(tiles), step.names);
    }
}

TEST(FileTiles, AnAppendAndASetTellOnlyTheirRowsAndRowsAreFoundByKey)
{
    FileTiles<Row> tiles(rowParts());
    Told told(tiles);
    tiles.append({{"/a", "w"}, {"/b", "w"}});
    tiles.append({{"/c", "w"}, {"/a", "twice"}});
    EXPECT_EQ(told.take(), (QStringList{"+0..1", "+2..3"}));
    EXPECT_EQ(tiles.rowOf("/c"), 2);
    EXPECT_EQ(tiles.rowOf("/a"), 0) << "the first of the path";
    tiles.set(2, {"/c", "done"});
    tiles.set(2, {"/c", "done"});
    tiles.set(7, {"/z", "done"});
    EXPECT_EQ(told.take(), QStringList{"~2..2"}) << "a record set again as it was, or to no row, tells nothing";
    // An append after a sync knows the turns of the paths already listed.
    tiles.sync({{"/a", "w"}, {"/b", "w"}});
    told.take();
    tiles.append({{"/a", "third"}});
    tiles.sync({{"/a", "w"}, {"/b", "w"}, {"/a", "third"}});
    EXPECT_EQ(told.take(), QStringList{"+2..2"});
    EXPECT_EQ(tiles.rowOf("/b"), 1);
}

// A list of thousands emptied keeps no room for its rows: the records and their keys go with them,
// however the list was filled.
TEST(FileTiles, AnEmptiedListKeepsNoRoomForItsRows)
{
    QList<Row> many;
    for (int index = 0; index < 5000; ++index) {
        many.append({QStringLiteral("/photo_%1.jpg").arg(index), "w"});
    }
    const struct Case {
        const char* what;
        std::function<void(FileTiles<Row>&)> fill;
    } cases[] = {
        {"synced", [&](FileTiles<Row>& tiles) { tiles.sync(many); }},
        {"appended batch by batch", [&](FileTiles<Row>& tiles) {
             for (int from = 0; from < many.size(); from += 500) {
                 tiles.append(many.mid(from, 500));
             }
         }},
        {"synced after rows were put in", [&](FileTiles<Row>& tiles) {
             tiles.sync(many.mid(2500));
             tiles.sync(many);
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        FileTiles<Row> tiles(rowParts());
        step.fill(tiles);
        ASSERT_EQ(tiles.count(), 5000);
        EXPECT_EQ(tiles.rowOf(QStringLiteral("/photo_4999.jpg")), 4999);
        tiles.sync({});
        EXPECT_EQ(tiles.count(), 0);
        EXPECT_EQ(tiles.items().capacity(), 0);
        EXPECT_EQ(tiles.rowOf(QStringLiteral("/photo_4999.jpg")), -1);
        tiles.sync(many.mid(0, 3));
        EXPECT_EQ(spoken(tiles), (QStringList{"/photo_0.jpg w", "/photo_1.jpg w", "/photo_2.jpg w"})) << "listed again after";
    }
}

// Files written once for the view tests: small pictures, each its own colour.
class Pictures {
public:
    explicit Pictures(int count)
    {
        for (int index = 0; index < count; ++index) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv((index * 37) % 360, 200, 200));
            const QString path = QDir(folder.path()).filePath(QStringLiteral("%1.png").arg(index, 4, 10, QLatin1Char('0')));
            picture.save(path);
            rows.append({path, QStringLiteral("w")});
        }
    }
    QTemporaryDir folder;
    QList<Row> rows;
};

// A view of many files in a scroll area, as a page holds it, with what it painted and offered.
struct ListedView {
    explicit ListedView(const QList<Row>& rows)
    {
        auto parts = rowParts();
        parts.picturePath = [](const Row& row) { return row.path; };
        parts.pictureArea = [](const QRectF& tile) { return tile.adjusted(4, 4, -4, -30); };
        parts.paint = [this](const FileTilePaint& paint, const Row& row) {
            painted.insert(row.path);
            paint.painter->fillRect(paint.rect, Qt::gray);
        };
        parts.press = {.run = [this](const Row& row) { pressed << row.path; }};
        parts.remove = {.area = [](const Row& row, const QRectF& tile) -> std::optional<QRectF> {
                            if (row.status == QLatin1String("busy")) {
                                return std::nullopt;
                            }
                            return QRectF(tile.topLeft(), QSizeF(20, 20));
                        },
                        .run = [this](const Row& row) {
                            removed << row.path;
                            QList<Row> left = tiles->items();
                            left.removeIf([&](const Row& listed) { return listed.path == row.path; });
                            tiles->sync(left);
                        }};
        tiles = new FileTiles<Row>(parts, &window);
        auto* column = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("before"));
        column->addWidget(before);
        area = new QScrollArea;
        area->setWidgetResizable(true);
        // As the pages' scroll areas are while their content takes the keyboard itself.
        area->setFocusPolicy(Qt::NoFocus);
        auto* body = new QWidget;
        auto* bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(0, 0, 0, 0);
        view = new FileTileView(tiles, {.maxTileWidth = 100, .spacing = 10, .aspect = 1.0}, QStringLiteral("tiles"));
        view->setAccessibleName(QStringLiteral("listed files"));
        bodyColumn->addWidget(view);
        bodyColumn->addStretch(1);
        area->setWidget(body);
        column->addWidget(area, 1);
        after = new QPushButton(QStringLiteral("after"));
        column->addWidget(after);
        window.resize(640, 480);
        tiles->sync(rows);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
    }
    void settle()
    {
        QApplication::processEvents();
        EXPECT_TRUE(pumpUntil([this] { return view->pictures().decoding() == 0; }));
        QApplication::processEvents();
    }
    // The rows a band of the sight, `margin` sights high above and below it (and `slack` pixels
    // more), holds.
    QSet<QString> rowsNearSight(double margin, int slack = 0) const
    {
        const QRect seen = view->sight();
        const FileTilePlaces places = view->places();
        const double band = margin * seen.height() + slack;
        QSet<QString> near;
        for (int index = 0; index < tiles->count(); ++index) {
            const QRect rect = places.rectOf(index);
            if (rect.bottom() >= seen.top() - band && rect.top() <= seen.bottom() + band) {
                near.insert(tiles->at(index).path);
            }
        }
        return near;
    }

    QWidget window;
    FileTiles<Row>* tiles = nullptr;
    QPushButton* before = nullptr;
    QScrollArea* area = nullptr;
    FileTileView* view = nullptr;
    QPushButton* after = nullptr;
    QSet<QString> painted;
    QStringList pressed;
    QStringList removed;
};

TEST(FileTilePlaces, FixedColumnsShareTheRoomTheirTilesLeaveAndTheOtherFormsStartAtTheLeft)
{
    struct Case {
        const char* name;
        FileTileShape shape;
        int width;
        QRect first;
        QRect second;
    };
    const Case cases[] = {
        // Two tiles of 320 in 880: the 228 left over make three gaps of 76, before, between
        // (beside the spacing) and after them.
        {"two columns, tiles narrower", {.maxTileWidth = 320, .spacing = 12, .tileHeight = 114, .columns = 2}, 880,
         QRect(76, 0, 320, 114), QRect(484, 0, 320, 114)},
        // Columns narrower than the widest tile: the tiles fill them.
        {"two columns, tiles as wide", {.maxTileWidth = 320, .spacing = 12, .tileHeight = 114, .columns = 2}, 412,
         QRect(0, 0, 200, 114), QRect(212, 0, 200, 114)},
        {"widened to the row", {.maxTileWidth = 240, .spacing = 12, .aspect = 1.0}, 500, QRect(0, 0, 158, 158),
         QRect(170, 0, 158, 158)},
        {"flowing from the left", {.maxTileWidth = 140, .spacing = 12, .tileHeight = 165, .flows = true}, 500,
         QRect(0, 0, 140, 165), QRect(152, 0, 140, 165)},
    };
    for (const Case& c : cases) {
        const FileTilePlaces places = FileTilePlaces::at(c.shape, c.width);
        EXPECT_EQ(places.rectOf(0), c.first) << c.name;
        EXPECT_EQ(places.rectOf(1), c.second) << c.name;
        // A press finds the tile it falls on, and none in the room beside it.
        EXPECT_EQ(places.indexAt(c.second.center(), 2), 1) << c.name;
        EXPECT_EQ(places.indexAt(QPoint(c.first.left() - 1, c.first.center().y()), 2), -1) << c.name;
    }
}

// A tile's picture is held until its list lets it go, a large one in a mapping of its own: the
// release gives its pages back whatever the heap does. A small one is copied on the UI thread:
// held where the decoder's thread made it, it would hold that thread's arena's room.
TEST(TilePictures, APictureIsHeldApartOrOnTheUiThreadsHeap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    ASSERT_TRUE(photo.save(path));
    const struct Case {
        const char* what;
        QSize size;
        bool mapped;
    } cases[] = {
        {"a large picture", {300, 300}, true},
        {"a small one", {100, 100}, false},
    };
    for (const Case& kind : cases) {
        SCOPED_TRACE(kind.what);
        TilePictures pictures;
        pictures.want({{path, kind.size}});
        ASSERT_TRUE(pumpUntil([&] { return pictures.holds(path); }));
        QImage cover = pictures.picture(path).image;
        ASSERT_EQ(cover.size(), kind.size);
        EXPECT_EQ(cover.pixelColor(50, 50), QColor(40, 120, 200));
        const uchar* pixels = cover.constBits();
        if (kind.mapped) {
            EXPECT_TRUE(test::beginsAMappedPage(pixels));
            cover = QImage();
            pictures.release();
            EXPECT_FALSE(test::isMapped(pixels));
        } else {
            EXPECT_TRUE(!test::kHeapIsGlibcs || test::isOnTheMainHeap(pixels));
        }
    }
}

TEST(FileTileView, PaintsAndReadsThePicturesOfTheTilesInSightAloneAndKeepsNoneOfAnEmptiedList)
{
    Pictures files(400);
    ListedView list(files.rows);
    const FileTilePlaces places = list.view->places();
    ASSERT_GT(places.columns, 3);
    EXPECT_EQ(list.view->height(), places.heightFor(400));
    ASSERT_FALSE(list.painted.isEmpty());
    const QSet<QString> inSight = list.rowsNearSight(0);
    EXPECT_TRUE(list.painted.subtract(inSight).isEmpty()) << "a tile out of sight was painted";
    for (const QString& path : inSight) {
        EXPECT_TRUE(list.view->pictures().holds(path)) << path.toStdString();
    }
    // Read ahead for the sight's height below it (and above, at the top there is nothing): no more.
    const QSet<QString> near = list.rowsNearSight(FileTileView::kPictureMargin, places.rowStep);
    const int firstBelow = (places.rowAt(list.view->sight().bottom()) + 1) * places.columns;
    EXPECT_TRUE(list.view->pictures().holds(files.rows.at(firstBelow).path)) << "the row below the sight";
    for (const Row& row : files.rows) {
        if (list.view->pictures().holds(row.path)) {
            EXPECT_TRUE(near.contains(row.path)) << row.path.toStdString() << " was read far out of sight";
        }
    }

    // Scrolled to the end: the pictures there are read; those passed over never were.
    list.painted.clear();
    list.area->verticalScrollBar()->setValue(list.area->verticalScrollBar()->maximum());
    list.settle();
    EXPECT_TRUE(list.view->pictures().holds(files.rows.last().path));
    EXPECT_FALSE(list.view->pictures().holds(files.rows.at(200).path));
    EXPECT_TRUE(list.painted.contains(files.rows.last().path));
    EXPECT_FALSE(list.painted.contains(files.rows.first().path));

    list.tiles->sync({});
    EXPECT_EQ(list.view->pictures().heldCount(), 0);
    EXPECT_EQ(list.view->pictures().heldBytes(), 0);
    QApplication::processEvents();
    EXPECT_EQ(list.view->height(), 0);
}

TEST(FileTileView, IsOneTabStopWhoseKeysMoveTheCurrentTilePressItAndRemoveItsFile)
{
    Pictures files(20);
    files.rows[7].status = QStringLiteral("busy");
    ListedView list(files.rows);
    list.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list.view);
    EXPECT_EQ(list.view->currentIndex().row(), 0) << "the keyboard comes in on the first tile";
    const int columns = list.view->places().columns;
    ASSERT_GT(columns, 3);
    const struct Step {
        Qt::Key key;
        int current;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 1 + columns}, {Qt::Key_Left, columns}, {Qt::Key_End, 19}, {Qt::Key_Up, 19 - columns},
                 {Qt::Key_Down, 19}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}};
    for (const Step& move : moves) {
        QTest::keyClick(list.view, move.key);
        EXPECT_EQ(list.view->currentIndex().row(), move.current) << move.key;
    }
    QTest::keyClick(list.view, Qt::Key_Space);
    QTest::keyClick(list.view, Qt::Key_Return);
    EXPECT_EQ(list.pressed, QStringList({files.rows[0].path, files.rows[0].path}));

    QTest::keyClick(list.view, Qt::Key_Delete);
    EXPECT_EQ(list.removed, QStringList{files.rows[0].path});
    EXPECT_EQ(list.tiles->count(), 19);
    EXPECT_EQ(list.view->currentIndex().row(), 0) << "the keyboard stays in the list, on the next file";
    // In the middle of the list too: on the next file, not the one before.
    QTest::keyClick(list.view, Qt::Key_Right);
    QTest::keyClick(list.view, Qt::Key_Right);
    QTest::keyClick(list.view, Qt::Key_Delete);
    EXPECT_EQ(list.removed.last(), files.rows[3].path);
    EXPECT_EQ(list.tiles->at(list.view->currentIndex().row()).path, files.rows[4].path);
    QTest::keyClick(list.view, Qt::Key_Home);
    // A file whose removal is not offered stays (the busy one, now the sixth).
    for (int row = 0; row < 5; ++row) {
        QTest::keyClick(list.view, Qt::Key_Right);
    }
    QTest::keyClick(list.view, Qt::Key_Backspace);
    EXPECT_EQ(list.tiles->count(), 18);
    EXPECT_EQ(list.removed.size(), 2);

    QTest::keyClick(list.view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list.after) << "Tab leaves the list at once";
}

// The keyboard coming into a long list scrolled in its page finds its first tile in sight, and
// each tile it moves to is brought into sight as the page's focus frame brings a control.
TEST(FileTileView, TheTileTheKeyboardIsOnStandsInSight)
{
    Pictures files(400);
    ListedView list(files.rows);
    new KeyboardFocusFrame(&list.window);
    QScrollBar* bar = list.area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const auto inSight = [&list](int row) {
        return list.view->sight().contains(list.view->visualRect(list.tiles->index(row)));
    };
    list.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list.view);
    QApplication::processEvents();
    EXPECT_TRUE(inSight(0)) << "scrolled to " << bar->value();
    QTest::keyClick(list.view, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_TRUE(inSight(399));
    QTest::keyClick(list.view, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_TRUE(inSight(list.view->currentIndex().row()));
    EXPECT_LT(list.view->currentIndex().row(), 399);
    QTest::keyClick(list.view, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_TRUE(inSight(0));
    EXPECT_EQ(bar->value(), 0);
}

TEST(FileTileView, AClickOnARemoveMarkRemovesThatFileAndOneElsewherePressesTheTile)
{
    Pictures files(10);
    ListedView list(files.rows);
    const QRect second = list.view->visualRect(list.tiles->index(1));
    QTest::mouseClick(list.view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.pressed, QStringList{files.rows[1].path});
    QTest::mouseClick(list.view->viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(5, 5));
    EXPECT_EQ(list.removed, QStringList{files.rows[1].path});
    EXPECT_EQ(list.tiles->count(), 9);
    QTest::mouseClick(list.view->viewport(), Qt::LeftButton, {}, QPoint(second.right() + 5, second.center().y()));
    EXPECT_EQ(list.pressed.size(), 1) << "a click in a gap presses nothing";
}

TEST(FileTileView, AScreenReaderReadsTheListByItsNameAndEachTileByItsFile)
{
    Pictures files(5);
    ListedView list(files.rows);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list.view);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::List);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("listed files"));
    ASSERT_EQ(read->childCount(), 5);
    for (int row = 0; row < 5; ++row) {
        QAccessibleInterface* tile = read->child(row);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->text(QAccessible::Name), files.rows[row].path + QStringLiteral(" w"));
        EXPECT_EQ(tile->rect().center(), list.view->viewport()->mapToGlobal(list.view->visualRect(list.tiles->index(row)).center()));
    }
}

// Telling a file from a folder may wait on a sleeping disk: the pictures leave even that to their
// workers, and a folder or a missing path gets none, told as failed (its tile draws its sign).
TEST(FileTileView, ChecksAndReadsThePicturesFilesOffTheUiThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("a.png"));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QList<Row> rows{{dir.filePath(QStringLiteral("folder.png")), "w"}, {dir.filePath(QStringLiteral("gone.png")), "w"}, {picture, "w"}};

    test::StatCallWatch watch(dir.path().toStdString());
    ListedView list(rows);
    ASSERT_TRUE(pumpUntil([&] { return list.view->pictures().heldCount() == 3; }));
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    EXPECT_EQ(watch.onStartingThread(), 0);
    EXPECT_GE(watch.onOtherThreads(), 3);
    const TilePictures::Held file = list.view->pictures().picture(picture);
    ASSERT_FALSE(file.image.isNull());
    EXPECT_EQ(file.image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(list.view->pictures().picture(rows[0].path).failed);
    EXPECT_TRUE(list.view->pictures().picture(rows[1].path).failed);
}

// Decodes held, each until its path is let through; counted.
struct HeldDecodes {
    struct Gates {
        QMutex mutex;
        QHash<QString, std::shared_ptr<QSemaphore>> byPath;
        std::shared_ptr<QSemaphore> of(const QString& path)
        {
            const QMutexLocker lock(&mutex);
            auto& gate = byPath[path];
            if (!gate) {
                gate = std::make_shared<QSemaphore>();
            }
            return gate;
        }
    };
    HeldDecodes()
        : pictures(
              [gates = gates, started = started, open = open, most = most](const QString& path, QSize size) {
                  started->fetch_add(1);
                  const int now = open->fetch_add(1) + 1;
                  int seen = most->load();
                  while (now > seen && !most->compare_exchange_weak(seen, now)) {
                  }
                  gates->of(path)->acquire();
                  open->fetch_sub(1);
                  QImage image(size, QImage::Format_ARGB32);
                  image.fill(Qt::red);
                  return path.contains(QLatin1String("broken")) ? QImage() : image;
              },
              {.bytes = 100 * 100 * 4 * 3, .decodesAtOnce = 2})
    {
    }
    ~HeldDecodes()
    {
        const QMutexLocker lock(&gates->mutex);
        for (const auto& gate : std::as_const(gates->byPath)) {
            gate->release(1000);
        }
    }
    void let(const QString& path) { gates->of(path)->release(); }

    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> open = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> most = std::make_shared<std::atomic<int>>(0);
    TilePictures pictures;
};

TEST(TilePictures, DecodesAFewAtOnceWhatIsStillWantedAndKeepsWithinItsBudget)
{
    auto held = std::make_unique<HeldDecodes>();
    TilePictures& pictures = held->pictures;
    const QSize size(100, 100);
    pictures.want({{"/a", size}, {"/b", size}, {"/c", size}, {"/d", size}});
    ASSERT_TRUE(pumpUntil([&] { return held->started->load() == 2; }));
    EXPECT_EQ(pictures.decoding(), 2);
    // The sight moved on: what it no longer shows is not started.
    pictures.want({{"/e", size}, {"/broken", size}});
    held->let("/a");
    ASSERT_TRUE(pumpUntil([&] { return pictures.holds("/a") && held->started->load() == 3; }));
    held->let("/b");
    ASSERT_TRUE(pumpUntil([&] { return pictures.holds("/b") && held->started->load() == 4; }));
    held->let("/e");
    held->let("/broken");
    ASSERT_TRUE(pumpUntil([&] { return pictures.decoding() == 0 && pictures.holds("/broken") && pictures.holds("/e"); }));
    EXPECT_EQ(held->started->load(), 4) << "/c and /d were left out";
    EXPECT_FALSE(pictures.holds("/c"));
    EXPECT_TRUE(pictures.picture("/broken").failed);
    EXPECT_LE(held->most->load(), 2);
    // Three pictures of 40,000 bytes fit the budget: the one used longest ago went.
    EXPECT_LE(pictures.heldBytes(), 100 * 100 * 4 * 3);
    EXPECT_EQ(pictures.heldCount(), 3);
    EXPECT_FALSE(pictures.holds("/a"));
    // A picture held at its size is not read again; at another size it is.
    pictures.want({{"/e", size}});
    EXPECT_EQ(pictures.decoding(), 0);
    pictures.want({{"/e", QSize(50, 50)}});
    EXPECT_EQ(pictures.decoding(), 1);
    EXPECT_FALSE(pictures.picture("/e").image.isNull()) << "shown at the size before meanwhile";
    pictures.release();
    held->let("/e");
    pictureDecoders().waitForDone();
    QApplication::processEvents();
    EXPECT_EQ(pictures.heldCount(), 0) << "a decode started before the release lands nowhere";
    held.reset();
    pictureDecoders().waitForDone();
}

// Every decode of every list runs on the few threads kept for pictures, never on the shared pool:
// the scratch a decode leaves in its thread's arena stays in those few arenas, which the next
// decodes reuse, instead of in the arena of each thread of the pool.
TEST(TilePictures, DecodeOnTheFewPictureDecodersAlone)
{
    struct Seen {
        QMutex mutex;
        QSet<const QThread*> threads;
        int onTheSharedPool = 0;
        int offTheDecoders = 0;
    };
    const auto seen = std::make_shared<Seen>();
    const auto decode = [seen](const QString&, QSize size) {
        {
            const QMutexLocker lock(&seen->mutex);
            seen->threads.insert(QThread::currentThread());
            seen->onTheSharedPool += QThreadPool::globalInstance()->contains(QThread::currentThread()) ? 1 : 0;
            seen->offTheDecoders += pictureDecoders().contains(QThread::currentThread()) ? 0 : 1;
        }
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    };
    // Two lists one after the other, each with more decodes at once than one thread runs.
    for (const QString& list : {QStringLiteral("/first"), QStringLiteral("/second")}) {
        TilePictures pictures(decode, {.decodesAtOnce = kPictureDecoders * 2});
        QList<TilePictures::Wanted> wanted;
        for (int index = 0; index < 60; ++index) {
            wanted.append({QStringLiteral("%1/%2.png").arg(list).arg(index), QSize(20, 20)});
        }
        pictures.want(wanted);
        ASSERT_TRUE(pumpUntil([&] { return pictures.heldCount() == 60; }));
    }
    const QMutexLocker lock(&seen->mutex);
    EXPECT_EQ(seen->onTheSharedPool, 0);
    EXPECT_EQ(seen->offTheDecoders, 0);
    EXPECT_LE(seen->threads.size(), kPictureDecoders);
    EXPECT_EQ(pictureDecoders().maxThreadCount(), kPictureDecoders);
    EXPECT_LT(pictureDecoders().expiryTimeout(), 0) << "a decoder that ended would leave its arena to any thread";
}

}  // namespace
}  // namespace tolvane
