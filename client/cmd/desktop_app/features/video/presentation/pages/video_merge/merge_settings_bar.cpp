/*
 * Builds the merge page's settings row and the totals text. Both settings cards come from
 * optionCard, which makes a card tappable just when it is given an action: the encoding mode has
 * none and stays fixed, while the output format calls onPickFormat. The bar does not change the
 * format by itself; its owner answers the tap and then calls setOutputFormat. Both widgets leave
 * the choice of arrangement to their owner, through setCompact and setStacked.
 */
#include "features/video/presentation/pages/video_merge/merge_settings_bar.h"

#include "features/video/presentation/pages/common/video_texts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QBoxLayout>
#include <QLabel>

namespace tolvane {

using namespace video_text;

namespace {

// A caption over a value, with an icon in the card's colour; with an action the card is tappable
// and shows a chevron. `value` is the value's label, keyed by the card's key.
QWidget* optionCard(const QString& caption, QLabel* value, const QString& glyph, ColorFn color, std::function<void()> onTap,
                    const QString& key)
{
    // The fill and the border share one colour at different strengths, and the look takes the
    // theme as an argument, so color is captured by copy for use after this function returns.
    auto* card = new TintedBox([color](const ThemeData& th) {
        return TintedBox::Look{scaledAlpha(color(th), 0.06), {scaledAlpha(color(th), 0.2), 1}, 12};
    });
    card->setObjectName(key);
    auto* row = rowLayout(card, {14, 10, 12, 10}, 12);
    row->addWidget(glyphLabel(glyph, 22, color));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(caption, styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    // Derived from the card's key, so video_merge_output_format has its value under
    // video_merge_output_format_value.
    value->setObjectName(key + QStringLiteral("_value"));
    texts->addWidget(value);
    row->addLayout(texts, 1);
    // An empty function counts as false: the card then gets no hand cursor, chevron or click
    // handler.
    if (onTap) {
        card->setCursor(Qt::PointingHandCursor);
        row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20,
                                  [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }));
        QObject::connect(card, &TintedBox::clicked, card, [onTap = std::move(onTap)] { onTap(); });
    }
    return card;
}

QLabel* optionValue(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

}  // namespace

MergeSettingsBar::MergeSettingsBar(const QString& outputFormat, std::function<void()> onPickFormat, QWidget* parent)
    : QWidget(parent), cards_(boxLayout(QBoxLayout::LeftToRight, 12))
{
    setObjectName(QStringLiteral("video_merge_settings"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 10);
    auto* heading = rowLayout(8);
    heading->addWidget(glyphLabel(QStringLiteral("settings"), 18, [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }));
    heading->addWidget(themedLabel(t("video_tools.merge.settings", "Merge settings"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(heading);

    QBoxLayout* cards = cards_;
    // The empty braces are the missing action. Both cards are added with stretch 1, so they share
    // the width equally.
    cards->addWidget(optionCard(t("video_tools.merge.encoding_mode", "Encoding mode"), optionValue(t("video_tools.merge.fast_concat", "Fast concat")),
                                QStringLiteral("flash_on"), [](const ThemeData& th) { return th.colorScheme.tertiary; }, {},
                                QStringLiteral("video_merge_encoding_mode")),
                     1);
    // Kept as a member so that setOutputFormat can rewrite the text in place; the card's layout
    // takes the label over.
    format_ = optionValue(outputFormat.toUpper());
    cards->addWidget(optionCard(t("video_tools.merge.output_format_short", "Output format"), format_, QStringLiteral("video_file"),
                                [](const ThemeData& th) { return th.colorScheme.secondary; }, std::move(onPickFormat),
                                QStringLiteral("video_merge_output_format")),
                     1);
    column->addLayout(cards);
}

void MergeSettingsBar::setCompact(bool compact)
{
    // Turns the existing layout, so the cards and their connections stay as they are.
    cards_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void MergeSettingsBar::setOutputFormat(const QString& outputFormat)
{
    format_->setText(outputFormat.toUpper());
}

// Both labels are empty until setTotals is called.
MergeRunStatus::MergeRunStatus(QWidget* parent)
    : QWidget(parent),
      count_(themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), QStringLiteral("video_merge_file_count"))),
      duration_(themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("video_merge_total_duration")))
{
    auto* texts = columnLayout(this, {0, 0, 0, 0}, 2);
    texts->addWidget(count_);
    texts->addWidget(duration_);
}

void MergeRunStatus::setTotals(int fileCount, const QString& totalDuration)
{
    // The name passed with the value has to match the one in braces in the text: with the English
    // wording, 3 files read "3 videos".
    count_->setText(withArg("video_tools.merge.file_count", "{count} videos", "count", QString::number(fileCount)));
    duration_->setText(withArg("video_tools.merge.total_duration", "Total duration: {duration}", "duration", totalDuration));
}

void MergeRunStatus::setStacked(bool stacked)
{
    for (QLabel* text : {count_, duration_}) {
        // The layout finds the label by its pointer, which works because both were added directly
        // to this widget's own column.
        layout()->setAlignment(text, stacked ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

}  // namespace tolvane
