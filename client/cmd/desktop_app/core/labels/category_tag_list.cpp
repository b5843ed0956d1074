// The tag views of CategoryLabelHelper.

#include "core/labels/category_label_helper.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {

// The measures in which medium and small tags differ; buildTag builds both kinds from one of
// these.
struct TagLook {
    double textPoints;      // 0: the theme's medium label style
    double iconPoints;
    int backgroundAlpha;
    int radius;
};

// The background alphas are out of 255, so the fills show about 8 and 10 percent of the category
// colour.
constexpr TagLook kMediumTag{0, 13, 20, 12};
constexpr TagLook kSmallTag{11, 10, 25, 9};
constexpr int kMediumSpacing = 8;
constexpr int kSmallSpacing = 4;
constexpr int kBorderAlpha = 60;
constexpr double kBorderWidth = 0.5;
constexpr double kChipPoints = 11;

// Takes the colour by value, so setting the alpha leaves the caller's colour alone; buildTag
// derives both fill and border from the same one.
QString rgba(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return cssColor(color);
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // By default a QLabel guesses the format, and a name containing markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);  // category names come from the node agent
    return label;
}

// Colour and icon follow the untranslated name and only the text goes through the table, so a
// category keeps its look in every language.
QWidget* buildTag(QWidget* parent, const QString& name, const TranslationTable* table,
                  const TagLook& look)
{
    const QColor color = CategoryLabelHelper::color(name);
    auto* tag = new QWidget(parent);
    tag->setObjectName(QStringLiteral("category_tag"));
    // Asks Qt to draw this plain widget's background from its style sheet.
    tag->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the fill and border off the two labels inside, which a rule without a
    // selector would also reach.
    tag->setStyleSheet(QStringLiteral("#category_tag { background: %1; border: %2px solid %3; "
                                      "border-radius: %4px; }")
                           .arg(rgba(color, look.backgroundAlpha)).arg(kBorderWidth)
                           .arg(rgba(color, kBorderAlpha)).arg(look.radius));
    auto* row = rowLayout(tag, {8, 2, 8, 2}, 4);

    auto* icon = plainLabel(CategoryLabelHelper::icon(name), tag);
    QFont iconFont = icon->font();
    iconFont.setPointSizeF(look.iconPoints);
    icon->setFont(iconFont);

    auto* text = plainLabel(CategoryLabelHelper::translate(name, table), tag);
    QFont textFont = text->font();
    if (look.textPoints > 0) {
        textFont.setPointSizeF(look.textPoints);
    } else {
        // The theme's size is applied in pixels, unlike the sizes in TagLook, which are points.
        textFont.setPixelSize(qRound(themeOf(parent).textTheme.labelMedium.size));
    }
    textFont.setWeight(QFont::Medium);
    text->setFont(textFont);
    QPalette palette = text->palette();
    // WindowText is the role a QLabel draws its text with. The colour is used here at full
    // strength, without the reduced alphas of fill and border.
    palette.setColor(QPalette::WindowText, color);
    text->setPalette(palette);

    row->addWidget(icon);
    row->addWidget(text);
    return tag;
}

// The layout is installed on the widget here because the list builders reach it again through
// list->layout().
QWidget* buildList(QWidget* parent, int spacing)
{
    auto* list = new QWidget(parent);
    new FlowLayout(spacing, spacing, list);
    return list;
}

}  // namespace

QWidget* CategoryLabelHelper::buildMediumTag(QWidget* parent, const QString& name,
                                             const TranslationTable* table)
{
    return buildTag(parent, name, table, kMediumTag);
}

QWidget* CategoryLabelHelper::buildSmallTag(QWidget* parent, const QString& name,
                                            const TranslationTable* table)
{
    return buildTag(parent, name, table, kSmallTag);
}

QWidget* CategoryLabelHelper::buildMediumTagList(QWidget* parent, const QStringList& names,
                                                 const TranslationTable* table)
{
    QWidget* list = buildList(parent, kMediumSpacing);
    for (const QString& name : names) {
        list->layout()->addWidget(buildMediumTag(list, name, table));
    }
    return list;
}

QWidget* CategoryLabelHelper::buildSmallTagList(QWidget* parent, const QStringList& names,
                                                const TranslationTable* table)
{
    QWidget* list = buildList(parent, kSmallSpacing);
    // mid() stops at the end of a shorter list, so fewer than five names need no special case.
    for (const QString& name : names.mid(0, kSmallTagLimit)) {
        list->layout()->addWidget(buildSmallTag(list, name, table));
    }
    // Seven names give five tags and a "+2" chip; exactly five give no chip.
    if (names.size() > kSmallTagLimit) {
        const ColorScheme& scheme = themeOf(list).colorScheme;
        auto* chip = plainLabel(QStringLiteral("+%1").arg(names.size() - kSmallTagLimit), list);
        chip->setObjectName(QStringLiteral("category_tag_more"));
        QFont font = chip->font();
        font.setPointSizeF(kChipPoints);
        chip->setFont(font);
        // HexArgb writes the alpha before the colour digits, the order in which Qt style sheets
        // read an eight-digit colour.
        chip->setStyleSheet(QStringLiteral("#category_tag_more { background: %1; color: %2; "
                                           "border-radius: %3px; padding: 2px 8px; }")
                                .arg(scheme.surfaceContainerHighest.name(QColor::HexArgb),
                                     scheme.outline.name(QColor::HexArgb))
                                .arg(kSmallTag.radius));
        // Added last, so the chip follows the tags in the flow.
        list->layout()->addWidget(chip);
    }
    return list;
}

}  // namespace tolvane
