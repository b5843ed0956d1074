/*
 * Sizes a view by changing a fixed-width neighbour in the same row, or the window around both, and
 * checks what the change did to it. Two event filters work alongside: one on the application
 * records top-level windows as they show, one on the view renews the marked widgets after a
 * language change. markWidgets must run before lostWidgets can report anything.
 * expectFormsTakenInPlace ties it together: it pictures fresh views at both widths, then drives
 * one view between them and compares.
 */
#include "testing/width_forms/width_form_probe.h"

#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_family.h"

#include "testing/themed_placement/packaged_translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

namespace tolvane::test {

namespace {

QString describe(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
}

// Deferred deletions are sent by name, since processEvents may leave them waiting. Without that, a
// widget given to deleteLater would still look alive to lostWidgets. The last pass runs what the
// deletions themselves posted.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

// Watches the whole application for a top-level window that shows, other than the probe's.
class WidthFormProbe::TopLevelShows : public QObject {
public:
    explicit TopLevelShows(QWidget* own) : own_(own) { QCoreApplication::instance()->installEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // isWindow is asked at the moment of the show, so a part shown before it is given a parent
        // is caught even if it gets one right after. isWidgetType guards the cast, as the filter
        // sees the events of all kinds of objects.
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched != own_
            && static_cast<QWidget*>(watched)->isWindow()) {
            shown << describe(watched);
        }
        return false;
    }

private:
    QWidget* own_;
};

WidthFormProbe::WidthFormProbe(QWidget* view, int width, int windowWidth, ThemeData theme)
    : placed_(new QWidget, std::move(theme)), neighbour_(new QWidget), view_(view)
{
    // The window gets its size before the view comes in, so the view is first laid out at its
    // starting width and not at one in between.
    placed_.window()->resize(windowWidth, kWindowHeight);
    settle();
    auto* row = new QHBoxLayout(placed_.view());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The view gets what the neighbour leaves: in a window of 1600, a width of 1000 makes the
    // neighbour 600.
    neighbour_->setFixedWidth(windowWidth - width);
    row->addWidget(neighbour_);
    row->addWidget(view_, 1);
    settle();
    // Made last, so that shows during the setting up are not counted as stray.
    shows_ = std::make_unique<TopLevelShows>(placed_.window());
}

// Members go in reverse order, so both event filters are gone before placed_ tears the widgets
// down.
WidthFormProbe::~WidthFormProbe() = default;

ThemeData WidthFormProbe::lightTheme()
{
    return AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

void WidthFormProbe::cross(int first, int then)
{
    // Read from the page rather than the constant, as the window may have been resized.
    const int room = placed_.view()->width();
    neighbour_->setFixedWidth(room - first);
    // Sends layout requests only. With 400 then 700 in a room of 1600, the neighbour becomes 1200
    // and the view is laid out at 400 here, while other posted events, deferred shows among them,
    // stay queued. The next line sets the neighbour to 900, and that layout waits until settle()
    // runs it amid those shows. A full settle() here would finish the first form and lose the
    // overlap.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    neighbour_->setFixedWidth(room - then);
    settle();
}

void WidthFormProbe::setWidth(int width)
{
    neighbour_->setFixedWidth(placed_.view()->width() - width);
    settle();
}

void WidthFormProbe::setWindowWidth(int width)
{
    placed_.window()->resize(width, kWindowHeight);
    settle();
}

// Marks the view's widgets again on the turn after a language change reached it, when the
// switch (to English and back) and the deletions it caused are done.
class WidthFormProbe::LanguageSwitches final : public QObject {
public:
    LanguageSwitches(QWidget* view, std::function<void()> remark) : remark_(std::move(remark))
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Several changes in one turn lead to a single marking, as the flag stays up until the
        // queued call runs.
        if (event->type() == QEvent::LanguageChange && !pending_) {
            pending_ = true;
            // Queued on this object, so the call is dropped if the probe goes first.
            QMetaObject::invokeMethod(this, [this] {
                pending_ = false;
                remark_();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> remark_;
    bool pending_ = false;
};

void WidthFormProbe::markWidgets()
{
    // Made on the first call only; later calls, including those the filter itself makes, reuse it.
    if (!switches_) {
        switches_ = std::make_unique<LanguageSwitches>(view_, [this] { markWidgets(); });
    }
    marked_.clear();
    markedNames_.clear();
    for (QWidget* widget : view_->findChildren<QWidget*>()) {
        marked_ << widget;
        // Kept as text beside the pointer, at the same index, because a deleted widget can no
        // longer be asked for its name.
        markedNames_ << describe(widget);
    }
}

QStringList WidthFormProbe::lostWidgets() const
{
    // By the parent chain, windows of the view's own (a menu, a drop-down's list) included.
    const auto under = [this](const QWidget* widget) {
        // isAncestorOf would stop at a window, and so report an open menu of the view as lost.
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent == view_)
                return true;
        }
        return false;
    };
    QStringList lost;
    for (qsizetype i = 0; i < marked_.size(); ++i) {
        // A deleted widget has turned its QPointer null; one moved elsewhere is alive but no
        // longer has the view above it.
        if (!marked_[i] || !under(marked_[i])) {
            lost << markedNames_[i];
        }
    }
    return lost;
}

QStringList WidthFormProbe::strayWindows() const
{
    // The list is never cleared, so a window shown in one crossing is reported after the later
    // ones too.
    return shows_->shown;
}

QImage WidthFormProbe::picture()
{
    settle();
    // Grabs the view alone, so the neighbour's width has no part in the picture.
    return view_->grab().toImage();
}

::testing::AssertionResult samePicture(const QImage& taken, const QImage& built, const QString& name)
{
    // Sizes come first, as the loop below walks both pictures by the bounds of one.
    if (taken.size() != built.size()) {
        saveTestScreenshot(taken, QStringLiteral("width_forms/%1_taken.png").arg(name));
        saveTestScreenshot(built, QStringLiteral("width_forms/%1_built.png").arg(name));
        return ::testing::AssertionFailure() << "sizes " << taken.width() << "x" << taken.height() << " and "
                                             << built.width() << "x" << built.height();
    }
    const QImage a = taken.convertToFormat(QImage::Format_ARGB32);
    const QImage b = built.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // An exact match with no tolerance: one step in one channel is a difference. Rows are
            // read from the top, so the point reported is the topmost one.
            if (a.pixel(x, y) != b.pixel(x, y)) {
                saveTestScreenshot(taken, QStringLiteral("width_forms/%1_taken.png").arg(name));
                saveTestScreenshot(built, QStringLiteral("width_forms/%1_built.png").arg(name));
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y << ": #" << std::hex
                                                     << a.pixel(x, y) << " against #" << b.pixel(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

namespace {

// With TOLVANE_WIDTH_FORM_SHOTS set, each form as made in Chinese and in English, light and dark,
// as "width_forms/shots/<name>_<width>_<language>_<light|dark>.png", for a person to look at.
void saveShots(const WidthFormCase& row)
{
    if (!qEnvironmentVariableIsSet("TOLVANE_WIDTH_FORM_SHOTS")) {
        return;
    }
    // The table is shared by the whole program, so the one in force is kept and put back at the
    // end.
    const std::shared_ptr<const TranslationTable> before = effectiveTranslationTable();
    for (const char* language : {"zh_CN", "en_US"}) {
        setEffectiveTranslationTable(std::make_shared<PackagedTranslations>(QString::fromLatin1(language)));
        for (const bool dark : {false, true}) {
            const ThemeData theme = dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                         : WidthFormProbe::lightTheme();
            for (const int width : {row.narrow, row.wide}) {
                // For narrow 400 and wide 700, a form that follows the window gets 1300 and 1600.
                // The neighbour is 900 in both, just as when setWindowWidth alone changes the
                // width.
                const int windowWidth = row.followsWindow ? WidthFormProbe::kWindowWidth - (row.wide - width) : WidthFormProbe::kWindowWidth;
                WidthFormProbe made(row.make(), width, windowWidth, theme);
                if (row.ready) {
                    // The outcome is not checked here, so the picture is taken even when the wait
                    // runs out.
                    QTest::qWaitFor([&] { return row.ready(made.view()); });
                }
                saveTestScreenshot(made.picture(), QStringLiteral("width_forms/shots/%1_%2_%3_%4.png")
                                                       .arg(QString::fromLatin1(row.name))
                                                       .arg(width)
                                                       .arg(QString::fromLatin1(language), dark ? QStringLiteral("dark") : QStringLiteral("light")));
            }
        }
    }
    setEffectiveTranslationTable(before);
}

}  // namespace

void expectFormsTakenInPlace(const WidthFormCase& row)
{
    saveShots(row);
    const QString name = QString::fromLatin1(row.name);
    // Index 0 holds the narrow form and 1 the wide one; the comparison at the end relies on this.
    QImage built[2];
    for (const int side : {0, 1}) {
        const int width = side == 0 ? row.narrow : row.wide;
        WidthFormProbe made(row.make(), width,
            row.followsWindow ? WidthFormProbe::kWindowWidth - (row.wide - width) : WidthFormProbe::kWindowWidth);
        if (row.ready) {
            // A failed ASSERT leaves the whole function, so no crossing is tried against a picture
            // that was never taken.
            ASSERT_TRUE(QTest::qWaitFor([&] { return row.ready(made.view()); })) << "the view made " << width << " wide";
        }
        built[side] = made.picture();
        saveTestScreenshot(built[side], QStringLiteral("width_forms/%1_%2.png").arg(name).arg(width));
    }

    // Starts wide in the full window, which is where the crossings below reckon from.
    WidthFormProbe probe(row.make(), row.wide);
    if (row.ready) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return row.ready(probe.view()); }));
    }
    // Only after the wait, since a first load may replace widgets, and those would then count as
    // lost.
    probe.markWidgets();
    // The first pair ends wide and the second narrow, so both built pictures get compared. The
    // same view goes through both, and the second starts where the first left it.
    for (const auto& [first, then] : {std::pair{row.narrow, row.wide}, std::pair{row.wide, row.narrow}}) {
        SCOPED_TRACE(::testing::Message() << "crossed to " << first << ", then " << then);
        if (row.followsWindow) {
            // Each resize settles by itself, so here the first form is complete before the next
            // width comes; cross() is what overlaps them.
            probe.setWindowWidth(WidthFormProbe::kWindowWidth - (row.wide - first));
            probe.setWindowWidth(WidthFormProbe::kWindowWidth - (row.wide - then));
        } else {
            probe.cross(first, then);
        }
        // The form check and the choice of picture below both take `then` as the view's real
        // width, so nothing after this would mean much at another.
        ASSERT_EQ(probe.view()->width(), then);
        EXPECT_EQ(probe.strayWindows().join(u"; ").toStdString(), "") << "windows of their own";
        EXPECT_EQ(probe.lostWidgets().join(u"; ").toStdString(), "") << "widgets gone or taken out";
        row.expectForm(probe.view(), then);
        if (!row.moves) {
            EXPECT_TRUE(samePicture(probe.picture(), built[then == row.narrow ? 0 : 1],
                QStringLiteral("%1_%2").arg(name).arg(then)));
        }
    }
}

}  // namespace tolvane::test
