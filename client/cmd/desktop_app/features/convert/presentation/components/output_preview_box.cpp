/*
 * Lays out a framed heading with label-and-value lines under it, and reuses those lines when the
 * rows change. The constructor builds the frame and then passes its rows through setRows(), the
 * same path later updates take. Lines are added but never removed, so their number is the largest
 * row count seen so far.
 */
#include "features/convert/presentation/components/output_preview_box.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>

namespace tolvane {

OutputPreviewBox::OutputPreviewBox(const PreviewRows& rows, const QString& heading, QWidget* parent)
    : ConvertCardFrame(parent)
{
    setObjectName(QStringLiteral("convert_output_preview"));
    auto* column = columnLayout(this, {16, 14, 16, 14}, 8);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("info_outline"), 18, onSurfaceVariant()));
    header->addWidget(themedLabel(heading, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(header);
    auto* body = new QWidget;
    rowsLayout_ = columnLayout(body, {0, 0, 0, 0}, 6);
    column->addWidget(body);
    // Comes last, since setRows() adds its lines to rowsLayout_.
    setRows(rows);
}

void OutputPreviewBox::setRows(const PreviewRows& rows)
{
    rows_ = rows;
    // The lines made so far take the rows in order; more are made as needed, the rest hide.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // With 2 rows, then 4, then 3: two lines are made, then two more, then the fourth is
        // hidden and kept for later.
        if (i >= lines_.size()) {
            auto* line = new QWidget;
            auto* row = rowLayout(line, {0, 0, 0, 0});
            ElidedLabel* label = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            row->addWidget(label, 1);
            QLabel* shown = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600));
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(shown);
            // The line gets its parent here, before setVisible(true) below; shown without one, it
            // would open as a window of its own.
            rowsLayout_->addWidget(line);
            lines_.append({line, label, shown});
        }
        // Taken after the append, which may move the list's storage and leave an earlier reference
        // dangling.
        const Line& line = lines_.at(i);
        line.label->setText(rows.at(i).first);
        line.value->setText(rows.at(i).second);
        line.line->setVisible(true);
    }
    for (qsizetype i = rows.size(); i < lines_.size(); ++i) {
        lines_.at(i).line->setVisible(false);
    }
}

}  // namespace tolvane
