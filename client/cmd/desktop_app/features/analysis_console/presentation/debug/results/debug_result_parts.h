#pragma once

// The pieces of the debug result views: the boxed panel under a card, statistic and compact
// chips, titled sections, and the outlined information cards of the detail pages.

#include "core/widgets/text/themed_text.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

// "label: value" on the primary colour at 8 % with a border at `borderOpacity`.
QWidget* statChip(const QString& label, const QString& value, double borderOpacity = 0.15,
    const QString& tooltip = {});
// A small chip in the theme's chip colours, or on `fill` when given.
QWidget* compactChip(const QString& text, ColorFn fill = {});
// Chips wrapping 8 apart both ways (or `rowGap` between rows).
QWidget* chipRow(const QList<QWidget*>& chips, int rowGap = 8);

// A header row (16-point glyph in the primary colour, 6, the title in semi-bold), 8 and the content.
QWidget* resultSection(const QString& glyph, const QString& title, QWidget* content);
// 12-point text in the semantic secondary text colour.
QLabel* resultHint(const QString& text, const QString& key = {});
// A selectable monospace text of 13 points.
QLabel* monospaceResultText(const QString& text, const QString& key = {});

// An outlined card with an accent bar before its bold title and one row per label and value
// (the label in the neutral status colour, the value selectable, medium weight).
QWidget* resultInfoCard(const QString& title, const QList<QPair<QString, QString>>& rows);

// The box under a card's controls: a header (glyph, title, copy and open buttons) over a
// scrolling body, at most `maxHeight` high; in a dark theme on the highest surface container,
// else on the primary container at 25 %.
struct DebugResultBoxParts {
    QString key;
    QString glyph;
    QString title;
    int maxHeight = 500;
    std::function<void()> onCopy;
    std::function<void()> onOpen;
};
QWidget* debugResultBox(const DebugResultBoxParts& parts, QWidget* body);
// The body of a box with a reply: the summary, 12 and the centred "查看完整详情与列表" button.
QWidget* summaryWithDetailsButton(const QString& key, QWidget* summary, std::function<void()> onOpen);

} // namespace tolvane
