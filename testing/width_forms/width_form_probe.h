#pragma once

// A view driven across its width forms as a sliding sidebar drives a page: beside a neighbour
// whose width takes the room the view gives up, in a shown window under the theme's host. The
// probe sees the view's widgets through a crossing and every top-level window shown meanwhile.
//
//   WidthFormProbe probe(new NotificationTile(notification, scope, {}));
//   probe.cross(400, 700);  // 400 now, then 700 while the children shown for 400 are being shown
//   EXPECT_EQ(probe.strayWindows().join(u"; ").toStdString(), "");
//   EXPECT_EQ(probe.lostWidgets().join(u"; ").toStdString(), "");

#include "core/theme/theme_data.h"

#include "testing/themed_placement/themed_placement.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tolvane::test {

class WidthFormProbe {
public:
    static constexpr int kWindowWidth = 1600;
    static constexpr int kWindowHeight = 800;

    // Takes the view; it comes into a window `windowWidth` wide that is already shown, and starts
    // `width` wide there.
    explicit WidthFormProbe(QWidget* view, int width = 1000, int windowWidth = kWindowWidth, ThemeData theme = lightTheme());
    ~WidthFormProbe();

    QWidget* view() const { return view_; }
    QWidget* window() { return placed_.window(); }

    // Lays the view out `first` wide at once. Then, with `then` waiting in the layouts, runs what
    // waits, the deferred shows of the children the view made or moved for `first` among it:
    // each such show lays out the layouts above it and so brings `then` to the view in the middle
    // of that show. Everything has settled on return.
    void cross(int first, int then);
    // The view `width` wide, settled.
    void setWidth(int width);
    // The window `width` wide, for a view whose form follows its window; the neighbour keeps its
    // width, so the view's changes by as much.
    void setWindowWidth(int width);

    // The widgets under the view now, so that lostWidgets() can tell which of them went. A view
    // may build parts again on a language switch (the English check switches each window shown);
    // those are taken anew once the switch is done, as they are no loss to the width.
    void markWidgets();
    // Of the widgets marked, those deleted or taken out from under the view since, as
    // "<class> <object name>".
    QStringList lostWidgets() const;
    // Top-level windows shown since the probe was made, other than its own, as above.
    QStringList strayWindows() const;

    // The view as drawn.
    QImage picture();

    static ThemeData lightTheme();

private:
    class TopLevelShows;
    class LanguageSwitches;

    ThemedPlacement placed_;
    QWidget* neighbour_;
    QWidget* view_;
    std::unique_ptr<TopLevelShows> shows_;
    QList<QPointer<QWidget>> marked_;
    QStringList markedNames_;
    std::unique_ptr<LanguageSwitches> switches_;
};

// The same picture, or where the first pixel differs; both are saved for a person to look at
// under `name` when they differ.
::testing::AssertionResult samePicture(const QImage& taken, const QImage& built, const QString& name);

// One view of a table over width forms: how to make it, a width on each side of where its form
// changes, and what its form shows at a width.
struct WidthFormCase {
    const char* name;
    std::function<QWidget*()> make;
    int narrow;
    int wide;
    // Checks that the view shows the form of `width`, with gtest's EXPECT_*.
    std::function<void(QWidget* view, int width)> expectForm;
    // The form follows the window's width rather than the view's own.
    bool followsWindow = false;
    // The picture is not compared: something in it moves on its own (a busy ring).
    bool moves = false;
    // What the view waits for once shown before it is crossed (a first load), if anything.
    std::function<bool(QWidget* view)> ready = {};
};

// The table's one test: in a shown window the view crosses from wide to narrow and back, each
// time with the next width arriving while what it showed for the first is being shown. No
// window of its own shows, no widget it had goes, and it shows the form of the width it ends
// at; taken in place, each form looks as a view made at that width does. The pictures of views
// made at each width are saved as "width_forms/<name>_<width>.png".
void expectFormsTakenInPlace(const WidthFormCase& row);

// For INSTANTIATE_TEST_SUITE_P: the case's name as the test's.
struct WidthFormCaseName {
    std::string operator()(const ::testing::TestParamInfo<WidthFormCase>& info) const { return info.param.name; }
};

}  // namespace tolvane::test
