/*
 * Draws symbols by writing a glyph name as text in the icon font, whose ligatures turn the name
 * into a picture. A role is looked up in a constant table for its name, and the name, size, colour
 * and pixel ratio together form the key of a process-wide picture cache. On a miss the glyph is
 * painted into a new pixmap, which the cache and the caller then share. Making the font also loads
 * it on first use, so callers need no setup beyond a running application. The cache has no lock,
 * and QPixmap belongs on the GUI thread.
 */
#include "core/theme/app_icons.h"

#include "core/theme/silent_glyph_labels.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

#include <array>
#include <cmath>

namespace tolvane {

namespace {

constexpr auto iconFamily = "Material Icons";

struct GlyphRow {
    AppIcon icon;
    const char* name;
};

// Searched from the top by iconGlyphName(), so the order of rows has no meaning, but a new role
// needs a row here or it is drawn as nothing.
constexpr std::array glyphs = {
    GlyphRow{AppIcon::checkCircle, "check_circle_outline"},
    GlyphRow{AppIcon::checkCircleFilled, "check_circle"},
    GlyphRow{AppIcon::info, "info_outline"},
    GlyphRow{AppIcon::warning, "warning_amber"},
    GlyphRow{AppIcon::error, "error_outline"},
    GlyphRow{AppIcon::errorFilled, "error"},
    GlyphRow{AppIcon::searchOff, "search_off"},
    GlyphRow{AppIcon::inbox, "inbox"},
    GlyphRow{AppIcon::search, "search"},
    GlyphRow{AppIcon::tune, "tune"},
    GlyphRow{AppIcon::lightbulb, "lightbulb_outline"},
    GlyphRow{AppIcon::expandMore, "expand_more"},
    GlyphRow{AppIcon::expandLess, "expand_less"},
    GlyphRow{AppIcon::close, "close"},
    GlyphRow{AppIcon::add, "add"},
    GlyphRow{AppIcon::clearAll, "clear_all"},
    GlyphRow{AppIcon::image, "image"},
    GlyphRow{AppIcon::refresh, "refresh"},
    GlyphRow{AppIcon::schedule, "schedule"},
    GlyphRow{AppIcon::hourglass, "hourglass_empty"},
    GlyphRow{AppIcon::documentScanner, "document_scanner"},
    GlyphRow{AppIcon::cloudOff, "cloud_off"},
    GlyphRow{AppIcon::pauseCircle, "pause_circle_outline"},
    GlyphRow{AppIcon::mic, "mic_none"},
    GlyphRow{AppIcon::moreHoriz, "more_horiz"},
    GlyphRow{AppIcon::build, "build"},
    GlyphRow{AppIcon::cloudSync, "cloud_sync"},
    GlyphRow{AppIcon::memory, "memory"},
    GlyphRow{AppIcon::folderSpecial, "folder_special"},
    GlyphRow{AppIcon::article, "article"},
    GlyphRow{AppIcon::smartDisplay, "smart_display"},
    GlyphRow{AppIcon::compareArrows, "compare_arrows"},
    GlyphRow{AppIcon::smartToy, "smart_toy"},
    GlyphRow{AppIcon::localLibrary, "local_library"},
    GlyphRow{AppIcon::settings, "settings"},
    GlyphRow{AppIcon::arrowForward, "arrow_forward"},
    GlyphRow{AppIcon::arrowBack, "arrow_back"},
    GlyphRow{AppIcon::download, "download"},
    GlyphRow{AppIcon::save, "save"},
    GlyphRow{AppIcon::restore, "restore"},
    GlyphRow{AppIcon::badge, "badge"},
    GlyphRow{AppIcon::cleaningServices, "cleaning_services"},
    GlyphRow{AppIcon::subtitles, "subtitles"},
    GlyphRow{AppIcon::travelExplore, "travel_explore"},
    GlyphRow{AppIcon::openInNew, "open_in_new"},
    GlyphRow{AppIcon::formatQuote, "format_quote"},
    GlyphRow{AppIcon::description, "description"},
    GlyphRow{AppIcon::contentCopy, "content_copy"},
    GlyphRow{AppIcon::stop, "stop"},
    GlyphRow{AppIcon::stopCircle, "stop_circle"},
    GlyphRow{AppIcon::graphicEq, "graphic_eq"},
    GlyphRow{AppIcon::edit, "edit"},
    GlyphRow{AppIcon::personOff, "person_off"},
};

void ensureIconFontLoaded()
{
    // The static initializer runs once per process, so a failed load is not tried again. A family
    // that is already registered is used as it is, without adding the file.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(QString::fromLatin1(iconFamily))) {
            return true;
        }
        // addApplicationFont returns -1 on failure and otherwise an id from 0 up, hence the
        // comparison with 0.
        return QFontDatabase::addApplicationFont(QStringLiteral(
                   "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")) >= 0;
    }();
    Q_UNUSED(loaded);
}

}  // namespace

QString iconGlyphName(AppIcon icon)
{
    for (const auto& row : glyphs) {
        if (row.icon == icon) {
            return QString::fromLatin1(row.name);
        }
    }
    // A role without a row gives a null string, which drawGlyph() turns into a fully transparent
    // picture.
    return {};
}

QFont iconFont(double pixelSize)
{
    ensureIconFontLoaded();
    // Whatever shows its glyphs as a label's text is told to screen readers as decoration.
    keepGlyphLabelsSilent();
    QFont font{QString::fromLatin1(iconFamily)};
    // The size is cut to whole pixels, so 17.6 gives 17; the floor of 1 is there because QFont
    // rejects pixel sizes of zero or less.
    font.setPixelSize(qMax(1, int(pixelSize)));
    // Without merging, Qt does not fetch characters this font lacks from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QPixmap iconPixmap(AppIcon icon, double size, const QColor& color, qreal devicePixelRatio)
{
    return iconFontGlyphPixmap(iconGlyphName(icon), size, color, devicePixelRatio);
}

namespace {

// A glyph as drawn: by its name, size, colour and pixel ratio.
struct DrawnGlyph {
    QString name;
    double size;
    // Holds 16 bits per channel including alpha, so the same colour at two opacities makes two
    // entries.
    quint64 color;
    qreal ratio;
    // Sizes and ratios are compared exactly: 24.0 and 24.01 are separate pictures.
    bool operator==(const DrawnGlyph&) const = default;
    friend size_t qHash(const DrawnGlyph& glyph, size_t seed = 0)
    {
        return qHashMulti(seed, glyph.name, glyph.size, glyph.color, glyph.ratio);
    }
};

// The glyphs drawn, shared by everything that shows one at the same size and colour: each row of
// a list of thousands shows the same few (a handle, a remove button's icon), and would hold a
// picture of each of its own. An entry whose picture nothing else holds any more goes once the
// glyphs held reach kGlyphsSweptFrom.
QHash<DrawnGlyph, QPixmap>& drawnGlyphs()
{
    static QHash<DrawnGlyph, QPixmap> drawn;
    // The pictures go with the application, before what draws them does.
    static const bool clearedAtExit = [] {
        // The routine runs when the QCoreApplication is destroyed, while a function static would
        // outlive it, and a QPixmap needs the GUI application.
        qAddPostRoutine([] { drawnGlyphs().clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);
    return drawn;
}

constexpr qsizetype kGlyphsSweptFrom = 256;

QPixmap drawGlyph(const QString& glyphName, double size, const QColor& color, qreal devicePixelRatio)
{
    // Rounded up so that the glyph is not clipped at fractional ratios: 18 at 1.25 is 22.5 and
    // gets 23 device pixels. The floor of 1 keeps the pixmap from being null, which QPainter could
    // not paint on.
    const int edge = qMax(1, int(std::ceil(size * devicePixelRatio)));
    QPixmap pixmap(edge, edge);
    // Set before the painter is opened, so that the font size and rectangle below are in logical
    // units and Qt scales them to device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyphName);
    return pixmap;
}

}  // namespace

QPixmap iconFontGlyphPixmap(const QString& glyphName, double size, const QColor& color, qreal devicePixelRatio)
{
    QHash<DrawnGlyph, QPixmap>& drawn = drawnGlyphs();
    const DrawnGlyph glyph{glyphName, size, color.rgba64(), devicePixelRatio};
    if (const auto found = drawn.constFind(glyph); found != drawn.cend()) {
        return *found;
    }
    if (drawn.size() >= kGlyphsSweptFrom) {
        // A detached pixmap has a reference count of one, the cache's own. Pictures still shown
        // elsewhere stay, so the cache can grow past the threshold when more than that are in use.
        drawn.removeIf([](const auto& entry) { return entry.value().isDetached(); });
    }
    const QPixmap pixmap = drawGlyph(glyphName, size, color, devicePixelRatio);
    // Inserted after the sweep; the local copy and the entry share one set of pixels, and a caller
    // that paints into its copy detaches from the cached one.
    drawn.insert(glyph, pixmap);
    return pixmap;
}

}  // namespace tolvane
