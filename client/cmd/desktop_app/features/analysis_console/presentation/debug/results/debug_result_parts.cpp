/*
 * Assembles the widgets that debug results are made of, from single chips up to the framed box
 * with its scrolling body. The functions keep no state of their own: each returns a new widget
 * without a parent, which the caller must put into a layout or another widget. Colours come from
 * functions that take the theme, so no fixed colour is stored when a widget is built. Both chip
 * kinds share chipFrame and differ in their colours, and debugResultBox takes a finished body,
 * such as the one summaryWithDetailsButton makes.
 */
#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/semantic_colors.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The Maximum policy lets a chip shrink but not grow past its size hint, so spare width in a row
// does not stretch it. Wrapping is off to keep the text on one line, which the fixed height relies
// on.
QWidget* chipFrame(const QString& text, TintedBox::LookFn look, TextLookFn textLook)
{
    auto* box = new TintedBox(std::move(look));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = rowLayout(box, {8, 3, 8, 3});
    auto* label = themedLabel(text, std::move(textLook));
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("analysis_result_chip_text"));
    row->addWidget(label);
    return box;
}

} // namespace

QWidget* statChip(const QString& label, const QString& value, double borderOpacity, const QString& tooltip)
{
    QWidget* chip = chipFrame(joinedParts({label, value}, QStringLiteral(": ")),
        [borderOpacity](const ThemeData& theme) {
            const QColor primary = theme.colorScheme.primary;
            return TintedBox::Look{withAlpha(primary, 0.08), {withAlpha(primary, borderOpacity), 1}, 8};
        },
        sizeLook(12, 500, onSurface()));
    // A caller may replace this name after the call to tell its own chips apart.
    chip->setObjectName(QStringLiteral("analysis_stat_chip"));
    if (!tooltip.isEmpty())
        chip->setToolTip(tooltip);
    return chip;
}

// An empty fill selects the theme's chip background; the border and the label colour come from the
// theme in either case. A theme without a chip border gets a default BorderSide.
QWidget* compactChip(const QString& text, ColorFn fill)
{
    QWidget* chip = chipFrame(text,
        [fill](const ThemeData& theme) {
            const ChipStyle& style = theme.components.chip;
            return TintedBox::Look{fill ? fill(theme) : style.background, style.border.value_or(BorderSide{}), 6};
        },
        [](const ThemeData& theme) {
            QFont font;
            font.setPixelSize(12);
            return TextLook{font, theme.components.chip.label};
        });
    chip->setObjectName(QStringLiteral("analysis_compact_chip"));
    return chip;
}

// The row takes over the chips as they are added, so a chip can be in one row only. An empty list
// gives an empty widget.
QWidget* chipRow(const QList<QWidget*>& chips, int rowGap)
{
    auto* row = new QWidget;
    auto* flow = new FlowLayout(8, rowGap, row);
    for (QWidget* chip : chips)
        flow->addWidget(chip);
    return row;
}

// The title has the stretch, so the glyph stays at the left edge and the title takes the remaining
// width.
QWidget* resultSection(const QString& glyph, const QString& title, QWidget* content)
{
    auto* section = new QWidget;
    auto* column = columnLayout(section, {0, 0, 0, 0}, 8);
    auto* header = rowLayout(6);
    header->addWidget(glyphLabel(glyph, 16, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    header->addWidget(themedLabel(title, sizeLook(14, 600, onSurface())), 1);
    column->addLayout(header);
    column->addWidget(content);
    return section;
}

QLabel* resultHint(const QString& text, const QString& key)
{
    auto* hint = themedLabel(text, sizeLook(12, 400, [](const ThemeData& theme) {
        return semanticColorsOf(theme).textSecondary;
    }), key);
    hint->setWordWrap(true);
    return hint;
}

// Uses the system's fixed-width font and sets only its size. Wrapping keeps long report lines
// inside the view, and the text can be selected with mouse or keyboard to copy a part of it.
QLabel* monospaceResultText(const QString& text, const QString& key)
{
    auto* label = themedLabel(text, [](const ThemeData& theme) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(13);
        return TextLook{mono, theme.colorScheme.onSurface};
    }, key);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The column has no spacing of its own, so the gaps are the explicit ones. Each row is followed by
// 8, which together with the bottom margin of 8 gives 16 under the last row, the same as the other
// three sides.
QWidget* resultInfoCard(const QString& title, const QList<QPair<QString, QString>>& rows)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surface, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("analysis_result_info_card"));
    auto* column = columnLayout(card, {16, 16, 16, 8}, 0);
    auto* header = rowLayout(8);
    auto* bar = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.primary; }, 2);
    bar->setFixedSize(4, 16);
    header->addWidget(bar);
    header->addWidget(themedLabel(title, sizeLook(16, 700, onSurface())), 1);
    column->addLayout(header);
    column->addSpacing(16);
    const ColorFn neutral = [](const ThemeData& theme) { return statusVisualOf(theme).neutral; };
    for (const auto& [label, value] : rows) {
        auto* row = new QHBoxLayout;
        row->addWidget(themedLabel(label, sizeLook(14, 400, neutral)));
        // The stretch between the two labels pushes the value to the right edge.
        row->addStretch(1);
        auto* shown = themedLabel(value, sizeLook(14, 500, onSurface()));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown);
        column->addLayout(row);
        column->addSpacing(8);
    }
    return card;
}

// The header stays in place while the body scrolls beneath it. The copy and open handlers are
// copied into their connections, so parts need not outlive the call, but whatever the handlers
// capture must live as long as the box.
QWidget* debugResultBox(const DebugResultBoxParts& parts, QWidget* body)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        const ColorScheme& scheme = theme.colorScheme;
        const QColor fill = theme.isDark() ? scheme.surfaceContainerHighest : withAlpha(scheme.primaryContainer, 0.25);
        return TintedBox::Look{fill, {withAlpha(scheme.outlineVariant, 0.8), 1}, 8};
    });
    box->setObjectName(parts.key);
    box->setMaximumHeight(parts.maxHeight);
    auto* column = columnLayout(box, {12, 12, 12, 12}, 8);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(parts.glyph, 18, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    header->addWidget(themedLabel(parts.title, sizeLook(14, 700, onSurface())), 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        tolvane::tr(QStringLiteral("analysis.debug.common.copy_result"), QStringLiteral("复制结果")),
        parts.key + QStringLiteral("_copy"));
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"),
        tolvane::tr(QStringLiteral("analysis.debug.common.open_details"), QStringLiteral("在独立页面查看详情")),
        parts.key + QStringLiteral("_open"));
    QObject::connect(copy, &QToolButton::clicked, box, parts.onCopy);
    QObject::connect(open, &QToolButton::clicked, box, parts.onOpen);
    header->addWidget(copy);
    header->addWidget(open);
    column->addLayout(header);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(parts.key + QStringLiteral("_scroll"));
    // The body follows the width of the viewport, so wrapped labels break their lines to fit it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without this rule the scroll area and the body could paint their own background over the
    // fill of the box.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // Taking the smaller value keeps the minimum from exceeding the maximum: a maxHeight of 500
    // gives a minimum of 260, and a maxHeight of 200 gives 200.
    box->setMinimumHeight(std::min(parts.maxHeight, 260));
    return box;
}

QWidget* summaryWithDetailsButton(const QString& key, QWidget* summary, std::function<void()> onOpen)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);
    column->addWidget(summary);
    auto* more = appButton(ButtonVariant::text,
        tolvane::tr(QStringLiteral("analysis.debug.common.view_full_details"), QStringLiteral("查看完整详情与列表")),
        key + QStringLiteral("_view_details"));
    setButtonGlyph(more, QStringLiteral("read_more"));
    QObject::connect(more, &QPushButton::clicked, body, std::move(onOpen));
    column->addWidget(more, 0, Qt::AlignHCenter);
    // Takes up the spare height, so a short summary and its button stay together at the top.
    column->addStretch(1);
    return body;
}

} // namespace tolvane
