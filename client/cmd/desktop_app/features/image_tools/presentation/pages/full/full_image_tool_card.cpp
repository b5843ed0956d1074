/*
 * Paints two kinds of tappable card for the image tools: a full card with icon, title, description
 * and optional badge, and a compact quick action with icon and label. The full card wraps its
 * texts with the same helpers when it reports its height and when it paints, so the height a
 * layout grants matches the lines drawn. Both cards keep their texts already translated and swap
 * them when a language change event arrives.
 */
#include "features/image_tools/presentation/pages/full/full_image_tool_card.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/translated_texts.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Replaces the colour's alpha outright instead of scaling it; the argument is a copy, so the
// caller's colour stays as it was.
QColor alpha(QColor colour, double a)
{
    colour.setAlphaF(a);
    return colour;
}

// A default-constructed QColor is invalid, which is how a theme colour that was not set is
// recognised here.
QColor or_(const QColor& colour, const QColor& fallback)
{
    return colour.isValid() ? colour : fallback;
}

constexpr int kInset = 12;
constexpr int kIconSide = 42;
constexpr int kTitleGap = 4;
constexpr int kDescriptionLines = 2;

// The left edge of the text column and its width on a card `cardWidth` wide.
constexpr double kTextLeft = kInset + kIconSide + kInset;
// The text starts at 12 + 42 + 12 = 66, so a card 300 wide leaves 300 - 66 - 12 = 222. The floor
// of 1 keeps the wrapping width positive on very narrow cards.
int textWidthOf(int cardWidth)
{
    return std::max(1, int(cardWidth - kTextLeft - kInset));
}

// The whole of `text` in lines of `width`, broken between words, and inside a word that is wider
// than a line.
QStringList wholeLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is read: only then does the layout know how much
        // text fits, and where the next createLine starts.
        line.setLineWidth(width);
        // Trimming drops the space left at the end of a line broken between words.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

FullImageToolCard::FullImageToolCard(ImageToolItem tool, QColor color, std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), parent), tool_(std::move(tool)), color_(color)
{
    // The tool parameter has been moved from by now, so the body reads tool_ instead.
    setObjectName(MCPDebugKeys::homeFeature(tool_.id));
    setAccessibleName(tool_.title);
    setAccessibleDescription(tool_.description);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 60);
}

void FullImageToolCard::changeEvent(QEvent* event)
{
    TappableCard::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    tool_.title = TranslatedTexts::reworded(tool_.title);
    tool_.description = TranslatedTexts::reworded(tool_.description);
    // The new wording may wrap to another number of lines, so the layout has to ask for the height
    // again; a repaint alone would keep the old one.
    updateGeometry();
    update();
}

QFont FullImageToolCard::titleFont() const
{
    QFont title = font();
    title.setPixelSize(14);
    title.setWeight(QFont::DemiBold);
    return title;
}

QFont FullImageToolCard::bodyFont() const
{
    QFont body = font();
    body.setPixelSize(12);
    return body;
}

FullImageToolCard::Texts FullImageToolCard::textsAt(int width) const
{
    const int textWidth = textWidthOf(width);
    return {wholeLines(tool_.title, titleFont(), textWidth),
            wholeLines(tool_.description, bodyFont(), textWidth)};
}

int FullImageToolCard::blockHeight(const Texts& texts) const
{
    const int titleLine = QFontMetrics(titleFont()).height();
    const int bodyLine = QFontMetrics(bodyFont()).height();
    // Room for two description lines whatever it takes, so cards of one grid line up, and for
    // every line a longer description wraps to (English on narrow cards): never cut.
    const int descriptionLines = std::max(kDescriptionLines, int(texts.description.size()));
    // With a title line of 17 and body lines of 15, a one-line description still counts as two: 17
    // + 4 + 30 = 51. Three lines give 17 + 4 + 45 = 66.
    return int(texts.title.size()) * titleLine + kTitleGap + descriptionLines * bodyLine;
}

int FullImageToolCard::heightForWidth(int width) const
{
    // The icon sets the lower limit, 12 + 42 + 12 = 66; a text block of 51 makes the card 75 high.
    return kInset + std::max(kIconSide, blockHeight(textsAt(width))) + kInset;
}

// Pairs with badgeBackground: both must test the same badge texts, or a badge gets text and
// surface from different colour roles. The match is case-sensitive, and other texts take the
// tertiary pair.
QColor FullImageToolCard::badgeForeground(const QString& badge, const ThemeData& theme)
{
    const ColorScheme& s = theme.colorScheme;
    if (badge == QLatin1String("NEW")) return statusVisualOf(theme).successText;
    if (badge == QLatin1String("HOT")) return or_(s.onPrimaryContainer, s.onPrimary);
    if (badge == QLatin1String("Full")) return or_(s.onSecondaryContainer, s.onSecondary);
    return s.onTertiaryContainer;
}

QColor FullImageToolCard::badgeBackground(const QString& badge, const ThemeData& theme)
{
    const ColorScheme& s = theme.colorScheme;
    if (badge == QLatin1String("NEW")) return statusVisualOf(theme).successSurface;
    if (badge == QLatin1String("HOT")) return or_(s.primaryContainer, s.primary);
    if (badge == QLatin1String("Full")) return or_(s.secondaryContainer, s.secondary);
    return s.tertiaryContainer;
}

void FullImageToolCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px border on whole pixels, which keeps it sharp under
    // antialiasing.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = cardColor(theme);
    if (hovered()) {
        // Hovering mixes 4% of the tool's colour into the fill: a channel of 1.0 with a tool
        // channel of 0.5 becomes 0.98.
        fill = QColor::fromRgbF(fill.redF() * 0.96 + color_.redF() * 0.04, fill.greenF() * 0.96 + color_.greenF() * 0.04,
                                fill.blueF() * 0.96 + color_.blueF() * 0.04);
    }
    paintRoundedBox(painter, card, 8, fill, BorderSide{alpha(dividerColor(theme), 0.5), 1});
    QPainterPath clip;
    clip.addRoundedRect(card, 8, 8);
    // The badge shape has a square top right corner and sits flush in the card's corner; this clip
    // is what rounds it.
    painter.setClipPath(clip);

    const QRectF iconBox(kInset, kInset, kIconSide, kIconSide);
    paintRoundedBox(painter, iconBox, 10, alpha(color_, 0.10));
    painter.drawPixmap(iconBox.center() - QPointF(11, 11), glyphPixmap(tool_.glyph, 22, color_, devicePixelRatioF()));

    // Must wrap at the same width that heightForWidth was given, otherwise lines could run past
    // the bottom of the card.
    const Texts texts = textsAt(width());
    const double textWidth = textWidthOf(width());
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics bodyMetrics(bodyFont());
    // The text column is centred on the icon row, which sits at the top of the card.
    double y = iconBox.top() + std::max(0.0, (iconBox.height() - blockHeight(texts)) / 2);
    painter.setFont(titleFont());
    painter.setPen(theme.colorScheme.onSurface);
    for (const QString& line : texts.title) {
        painter.drawText(QRectF(kTextLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignTop, line);
        y += titleMetrics.height();
    }
    y += kTitleGap;
    painter.setFont(bodyFont());
    painter.setPen(theme.colorScheme.onSurfaceVariant);
    for (const QString& line : texts.description) {
        // The 4 extra pixels only enlarge the drawing box; y still advances by the plain line
        // height, so the total agrees with blockHeight.
        painter.drawText(QRectF(kTextLeft, y, textWidth, bodyMetrics.height() + 4), Qt::AlignLeft | Qt::AlignTop, line);
        y += bodyMetrics.height();
    }

    if (tool_.badge) {
        QFont badge = font();
        badge.setPixelSize(9);
        badge.setBold(true);
        painter.setFont(badge);
        const QFontMetrics metrics(badge);
        // The box grows with the text: an advance of 30 and a height of 11 give 42 by 15.
        const QSizeF size(metrics.horizontalAdvance(*tool_.badge) + 12, metrics.height() + 4);
        const QRectF box(card.right() - size.width(), card.top(), size.width(), size.height());
        QPainterPath shape;
        shape.moveTo(box.topLeft());
        shape.lineTo(box.topRight());
        shape.lineTo(box.bottomRight());
        // Only the bottom left corner is curved here, with a radius of 8.
        shape.lineTo(box.left() + 8, box.bottom());
        shape.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - 8));
        shape.closeSubpath();
        painter.fillPath(shape, badgeBackground(*tool_.badge, theme));
        painter.setPen(badgeForeground(*tool_.badge, theme));
        painter.drawText(box, Qt::AlignCenter, *tool_.badge);
    }
}

ImageToolQuickActionCard::ImageToolQuickActionCard(ImageToolQuickAction action, QString label, double width,
                                                   std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), parent), action_(std::move(action)), label_(std::move(label))
{
    setObjectName(MCPDebugKeys::imageToolQuickAction(action_.id));
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(int(width), 52);
}

void ImageToolQuickActionCard::changeEvent(QEvent* event)
{
    TappableCard::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    label_ = TranslatedTexts::reworded(label_);
    // The card has a fixed size, so a new label needs a repaint but no new layout.
    update();
}

QFont ImageToolQuickActionCard::labelFont() const
{
    QFont label = font();
    label.setPixelSize(13);
    label.setWeight(QFont::DemiBold);
    return label;
}

namespace {

constexpr int kQuickIconLeft = 10;
constexpr int kQuickIconSide = 32;

int quickLabelWidthOf(int cardWidth)
{
    // The 18 is the gap of 10 that paintEvent leaves after the icon plus 8 at the right edge: a
    // card 200 wide gives 200 - 42 - 18 = 140.
    return std::max(1, cardWidth - (kQuickIconLeft + kQuickIconSide) - 18);
}

}  // namespace

QStringList ImageToolQuickActionCard::labelLinesAt(int width) const
{
    const int labelWidth = quickLabelWidthOf(width);
    // A label that fits, even exactly, stays whole and skips the wrapping.
    if (QFontMetrics(labelFont()).horizontalAdvance(label_) <= labelWidth) {
        return {label_};
    }
    return wrappedLines(label_, labelFont(), labelWidth, 2);
}

void ImageToolQuickActionCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The hover tint replaces the card colour instead of lying over it, so at 8% opacity what is
    // behind the card shows through.
    paintRoundedBox(painter, card, 10, hovered() ? alpha(action_.color, 0.08) : cardColor(theme),
                    BorderSide{alpha(dividerColor(theme), 0.6), 1});
    const QRectF icon(kQuickIconLeft, (height() - kQuickIconSide) / 2.0, kQuickIconSide, kQuickIconSide);
    paintRoundedBox(painter, icon, 8, alpha(action_.color, 0.12));
    painter.drawPixmap(icon.center() - QPointF(9, 9), glyphPixmap(action_.glyph, 18, action_.color, devicePixelRatioF()));
    painter.setFont(labelFont());
    painter.setPen(theme.colorScheme.onSurface);
    const QRectF text(icon.right() + 10, 0, quickLabelWidthOf(width()), height());
    // No word-wrap flag is passed: the line breaks are the ones labelLinesAt chose, and the joined
    // lines are centred vertically as one block.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, labelLinesAt(width()).join(QLatin1Char('\n')));
}

}  // namespace tolvane
