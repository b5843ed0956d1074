/*
 * Small builders shared by the classifier views: label paths become tinted chips in a wrapping
 * row, and times become fixed-width text.
 */
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/theme_data.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

QWidget* textChip(const QString& text)
{
    auto* chip = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }), 8);
    auto* row = rowLayout(chip, {8, 2, 8, 2});
    QLabel* label = themedLabel(text, styleLook(&TextTheme::labelSmall, onSurface()));
    row->addWidget(label);
    return chip;
}

// An empty list gives an empty box, not null, so callers can add the result to a layout without a
// check.
QWidget* labelChips(const QList<LabelNode>& labels)
{
    auto* box = new QWidget;
    auto* flow = new FlowLayout(6, 6, box);
    for (const LabelNode& label : labels)
        flow->addWidget(textChip(label.displayPath()));
    return box;
}

// Uses the value's own date and time without converting the time zone. Parts are padded to two
// digits: 5 March 2024, 9:07 becomes 2024-03-05 09:07.
QString formatReviewDate(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace tolvane
