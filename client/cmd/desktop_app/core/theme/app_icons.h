#pragma once

// Icons by role. They are drawn from the Material Icons font (Debian's icon font), whose
// ligatures turn a glyph name into its symbol, so the table maps each role to a glyph name.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace tolvane {

enum class AppIcon {
    checkCircle,        // success, check mark in a circle
    checkCircleFilled,  // completed
    info,               // the letter i in a circle
    warning,            // warning triangle
    error,              // exclamation mark in a circle
    errorFilled,
    searchOff,          // magnifier crossed out
    inbox,
    search,
    tune,               // sliders
    lightbulb,
    expandMore,
    expandLess,
    close,
    add,
    clearAll,
    image,
    refresh,
    schedule,           // clock
    hourglass,
    documentScanner,
    cloudOff,
    pauseCircle,
    mic,
    moreHoriz,          // three horizontal dots
    build,              // wrench
    cloudSync,
    memory,             // memory chip
    folderSpecial,      // folder with a star
    article,            // page with lines of text
    smartDisplay,       // screen with a play mark
    compareArrows,      // two opposed arrows
    smartToy,           // robot
    localLibrary,       // open book
    settings,           // gear
    arrowForward,       // arrow pointing right
    arrowBack,          // arrow pointing left
    download,           // arrow down onto a line
    save,               // floppy disk
    restore,            // arrow turning back around a clock
    badge,              // identity card
    cleaningServices,   // broom (clearing records)
    subtitles,          // a frame with caption lines
    travelExplore,      // a globe under a magnifier (web search)
    openInNew,          // a box with an arrow leaving it
    formatQuote,        // quotation marks
    description,        // a page with a folded corner and lines
    contentCopy,        // two stacked pages
    stop,               // a filled square
    stopCircle,         // a square in a circle
    graphicEq,          // sound-wave bars
    edit,               // a pencil
    personOff,          // a person struck through (revoking access)
};

QString iconGlyphName(AppIcon icon);
// The icon font at a pixel size; loaded once from the installed font files.
QFont iconFont(double pixelSize);
QPixmap iconPixmap(AppIcon icon, double size, const QColor& color, qreal devicePixelRatio = 1.0);
// The same drawing for any glyph name of the icon font. Everything that asks for one glyph at one
// size, colour and pixel ratio gets the same picture (shared until one of them draws into it).
QPixmap iconFontGlyphPixmap(const QString& glyphName, double size, const QColor& color, qreal devicePixelRatio = 1.0);

}  // namespace tolvane
