/*
 * Builds the card for one search hit and paints its background. The constructor stores the result,
 * then stacks a header, an optional path line, optional reason chips and an optional passages box,
 * skipping parts that have no data. Small helpers map the source and score to theme-dependent
 * colours, which the badge and pill apply through their look functions. A tap passes the stored
 * result to the callback given at construction. The content is built once, so a changed result
 * needs a new card, while hover and theme are read afresh at each paint.
 */
#include "features/search/presentation/results/search_result_card.h"

#include "features/search/presentation/results/highlight_text.h"
#include "features/search/presentation/results/search_reason_views.h"
#include "features/search/presentation/results/search_result_display.h"
#include "features/search/presentation/results/search_tint.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {


constexpr int kTypeBox = 36;
constexpr int kTypeAlpha = 25;
constexpr double kTypeGlyph = 20;
constexpr int kPillAlpha = 25;
constexpr int kBadgeFillAlpha = 20;
constexpr int kBadgeBorderAlpha = 60;
constexpr double kCardRadius = 12;
constexpr int kPassages = 3;
constexpr int kPassageLines = 3;
constexpr int kPassageAlpha = 60;

// Returns a function instead of a colour so that the badge can resolve it against the current
// theme. A source without its own case gets the muted outline colour, in step with the "help"
// glyph and the unknown label.
ColorFn sourceColor(SearchResultSource source)
{
    return [source](const ThemeData& t) -> QColor {
        switch (source) {
        case SearchResultSource::local: return statusVisualOf(t).success;
        case SearchResultSource::lan: return t.colorScheme.primary;
        case SearchResultSource::dht: return tertiaryOrSecondary(t);
        default: return t.colorScheme.outline;
        }
    };
}

QString sourceGlyph(SearchResultSource source)
{
    switch (source) {
    case SearchResultSource::local: return QStringLiteral("computer");
    case SearchResultSource::lan: return QStringLiteral("lan");
    case SearchResultSource::dht: return QStringLiteral("public");
    default: return QStringLiteral("help");
    }
}

// The score is captured by value and sorted into a tone by scoreTone when the function runs; a
// tone other than success or warning is drawn neutral.
ColorFn scoreColor(double score)
{
    return [score](const ThemeData& t) {
        switch (scoreTone(score)) {
        case ScoreTone::success: return statusVisualOf(t).success;
        case ScoreTone::warning: return statusVisualOf(t).warning;
        default: return statusVisualOf(t).neutral;
        }
    };
}

QWidget* typeIcon(const QString& extension)
{
    // The file type's colour does not depend on the theme, so it is computed once and the two
    // lambdas below ignore their theme argument. The box uses it with reduced alpha, the glyph at
    // full strength.
    const QColor color = fileTypeColor(extension);
    auto* box = new TintedBox([color](const ThemeData&) { return TintedBox::Look{alpha255(color, kTypeAlpha), {}, 8}; });
    box->setFixedSize(kTypeBox, kTypeBox);
    auto* layout = rowLayout(box, {0, 0, 0, 0});
    layout->addWidget(glyphLabel(fileTypeGlyph(extension), kTypeGlyph, [color](const ThemeData&) { return color; }), 0,
        Qt::AlignCenter);
    return box;
}

QWidget* sourceBadge(SearchResultSource source)
{
    const ColorFn color = sourceColor(source);
    auto* badge = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{alpha255(c, kBadgeFillAlpha), {alpha255(c, kBadgeFillAlpha * 3), 0.5}, 4};
    });
    badge->setObjectName(QStringLiteral("search_result_source"));
    auto* row = rowLayout(badge, {4, 1, 4, 1}, 2);
    row->addWidget(glyphLabel(sourceGlyph(source), 11, color));
    row->addWidget(themedLabel(searchSourceLabel(source), sizeLook(10, QFont::Bold, color)));
    return badge;
}

QWidget* scorePill(double score)
{
    const ColorFn color = scoreColor(score);
    auto* pill = new TintedBox([color](const ThemeData& t) { return TintedBox::Look{alpha255(color(t), kPillAlpha), {}, 10}; });
    pill->setObjectName(QStringLiteral("search_result_score"));
    auto* row = rowLayout(pill, {8, 2, 8, 2});
    QLabel* label = themedLabel(scorePercent(score), styleLook(&TextTheme::labelMedium, color, 1.0, QFont::Bold));
    label->setObjectName(QStringLiteral("search_result_score_text"));
    row->addWidget(label);
    return pill;
}

// Expects a list already cut to length by the caller, since it draws whatever it is given. It does
// not handle an empty list specially: the result would be a padded, empty box, which is why the
// constructor checks first.
QWidget* passagesBox(const QStringList& passages)
{
    auto* box = new TintedBox([](const ThemeData& t) {
        const QColor surface = t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest
                                                                               : t.colorScheme.surface;
        return TintedBox::Look{alpha255(surface, kPassageAlpha), {}, 8};
    });
    box->setObjectName(QStringLiteral("search_result_highlights"));
    auto* column = columnLayout(box, {10, 8, 10, 8}, 6);
    for (int i = 0; i < passages.size(); ++i) {
        // Dividers go in front of each passage but the first, so three passages get two lines and
        // a single passage gets none.
        if (i > 0) {
            auto* divider = new TintedBox([](const ThemeData& t) {
                return TintedBox::Look{alpha255(t.colorScheme.outlineVariant, 80), {}, 0};
            });
            divider->setFixedHeight(1);
            column->addWidget(divider);
        }
        auto* row = rowLayout(8);
        // The accent bar fades down the list. Integer division gives 140 for the first passage, 80
        // + 30 = 110 for the second and 80 + 20 = 100 for the third.
        const int alpha = 80 + 60 / (i + 1);
        auto* bar = new TintedBox([alpha](const ThemeData& t) { return TintedBox::Look{alpha255(t.colorScheme.primary, alpha), {}, 1}; });
        bar->setFixedSize(3, 40);
        row->addWidget(bar, 0, Qt::AlignTop);
        auto* passage = new HighlightText(passages[i], kPassageLines, 1.5);
        // The passage has no parent yet, so this is the application's font for the widget, not one
        // inherited from the card. Scaling its point size needs a font that is sized in points.
        // Setting it explicitly keeps the smaller size once the passage joins the card.
        QFont small = passage->font();
        small.setPointSizeF(small.pointSizeF() * 0.92);
        passage->setFont(small);
        row->addWidget(passage, 1);
        column->addLayout(row);
    }
    return box;
}

} // namespace

QString searchSourceLabel(SearchResultSource source)
{
    switch (source) {
    case SearchResultSource::local: return t("search.source_local", "本地");
    case SearchResultSource::lan: return t("search.source_lan", "LAN");
    case SearchResultSource::dht: return t("search.source_dht", "Quelta共享网络");
    default: return t("search.source_unknown", "未知");
    }
}

// Joins both ids because one file can match in several chunks, each with its own card: file record
// "7" with chunks "2" and "3" gives search_result_7_2 and search_result_7_3.
QString searchResultKey(const SearchResult& result)
{
    return QStringLiteral("search_result_") + result.fileRecordId + QLatin1Char('_') + result.chunkId;
}

// The base class is constructed before result_, so the tap lambda captures this and must not run
// until construction is over. It reads the member at tap time. The parameter is moved into
// result_, which is why the body uses only the member from here on.
SearchResultCard::SearchResultCard(SearchResult result, std::function<void(const SearchResult&)> onOpen, QWidget* parent)
    : TappableCard([this, onOpen] { onOpen(result_); }, parent), result_(std::move(result))
{
    setObjectName(searchResultKey(result_));
    auto* column = columnLayout(this, {16, 12, 16, 12}, 8);

    auto* header = rowLayout(12);
    header->addWidget(typeIcon(fileExtension(result_.fileName)), 0, Qt::AlignTop);
    auto* names = columnLayout(2);
    // The fallback name serves both the title and the accessible name set at the end, so a hit
    // without a file name is still announced.
    const QString name = result_.fileName.isEmpty() ? t("search.unknown_file", "未知文件") : result_.fileName;
    ElidedLabel* title = themedElidedLabel(name, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold));
    title->setObjectName(QStringLiteral("search_result_name"));
    names->addWidget(title);
    auto* meta = rowLayout(6);
    const QString size = fileSizeFormatted(result_.fileSizeBytes);
    // Size and dot are added together; without a size the line starts directly with the source
    // badge instead of a stray separator.
    if (!size.isEmpty()) {
        meta->addWidget(themedLabel(size, styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.outline; })));
        meta->addWidget(themedLabel(QStringLiteral("·"), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.outline; })));
    }
    meta->addWidget(sourceBadge(result_.source));
    meta->addStretch();
    names->addLayout(meta);
    header->addLayout(names, 1);
    header->addWidget(scorePill(result_.score), 0, Qt::AlignTop);
    column->addLayout(header);

    if (!result_.sourcePath.isEmpty()) {
        auto* path = rowLayout(4);
        const ColorFn outline = [](const ThemeData& t) { return t.colorScheme.outline; };
        path->addWidget(glyphLabel(QStringLiteral("folder"), 14, outline));
        TextLookFn mono = [outline](const ThemeData& t) {
            QFont font(QStringLiteral("monospace"));
            // The style hint lets Qt choose another fixed-width font where no family called
            // "monospace" is installed.
            font.setStyleHint(QFont::Monospace);
            font.setPixelSize(11);
            return TextLook{font, outline(t)};
        };
        ElidedLabel* shown = themedElidedLabel(result_.sourcePath, 1, mono);
        shown->setObjectName(QStringLiteral("search_result_path"));
        path->addWidget(shown, 1);
        column->addLayout(path);
    }
    // A null return means there are no chips; adding nothing avoids an empty row and its extra
    // spacing.
    if (QWidget* reasons = buildReasonSummary(result_))
        column->addWidget(reasons);
    // Two limits apply: at most kPassages passages are taken, and each is then cut to
    // kPassageLines lines, so the box holds no more than nine lines of text.
    const QStringList passages = passagesOf(result_, kPassages);
    if (!passages.isEmpty())
        column->addWidget(passagesBox(passages));
    setAccessibleName(name);
}

// Draws only the rounded background and border; the texts and boxes are child widgets that Qt
// paints on top. The theme is looked up on each call, so a repaint is enough to pick up a new one.
void SearchResultCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = hovered() ? theme.colorScheme.surfaceContainerHigh : theme.colorScheme.surfaceContainerLow;
    paintRoundedBox(painter, rect(), kCardRadius, fill, {theme.colorScheme.outlineVariant, 1});
}

} // namespace tolvane
