/*
 * Builds a shown window around a view and reads its pixels by grabbing that window. The
 * constructor nests window, root and view; later theme changes and grabs first let pending events
 * run, so that layout and style are up to date. A palette lookup and an optional screenshot writer
 * serve the same checks.
 */
#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QFileInfo>

#include "core/theme/theme_host.h"
#include "core/theme/theme_style_sheet.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace tolvane::test {

// The layouts make the view a descendant of window_, which deletes it along with root_. window_ is
// declared first, so it exists when root_ takes it as parent.
ThemedPlacement::ThemedPlacement(QWidget* view, ThemeData theme)
    : root_(new QWidget(&window_)), host_(new ThemeHost(root_, std::move(theme))), view_(view)
{
    auto* windowLayout = new QVBoxLayout(&window_);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(root_);
    auto* rootLayout = new QVBoxLayout(root_);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    window_.resize(900, 700);
    window_.show();
    QCoreApplication::processEvents();
    // Into a window already shown, as the gate swaps its screens.
    rootLayout->addWidget(view_);
    // A child added to a visible parent stays hidden until shown; this does it now rather than in
    // a later event.
    view_->show();
    QCoreApplication::processEvents();
}

void ThemedPlacement::setTheme(ThemeData theme)
{
    host_->setTheme(std::move(theme));
    QCoreApplication::processEvents();
}

QImage ThemedPlacement::frame()
{
    QCoreApplication::processEvents();
    return window_.grab().toImage();
}

QColor ThemedPlacement::colourAt(const QWidget* widget, QPoint point)
{
    // Each call grabs the whole window again; to read many points of one state, take frame() once.
    return frame().pixelColor(widget->mapTo(&window_, point));
}

QColor surfaceOf(const ThemeData& theme)
{
    return paletteFor(theme).color(QPalette::Window);
}

bool saveTestScreenshot(const QImage& image, const QString& fileName)
{
    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
    // No folder named means no picture was asked for, which counts as success. With "/build/bin"
    // the name "page_pixels/crop.png" goes to "/build/page_pixels/crop.png".
    if (dir.isEmpty())
        return true;
    // A name may hold a sub-folder, so that one suite's pictures stay together.
    const QString path = QDir(dir).absoluteFilePath(QStringLiteral("../") + fileName);
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}

}  // namespace tolvane::test
