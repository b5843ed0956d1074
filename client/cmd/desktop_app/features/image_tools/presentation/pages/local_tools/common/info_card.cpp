/*
 * Fills a card with label and value rows that are reused rather than rebuilt. labels_ and values_
 * grow together and never shrink, and an index in them is also the grid row; shown_ tells how many
 * of them count at present.
 */
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QGridLayout>
#include <QLabel>

namespace tolvane {

InfoCard::InfoCard(const QString& title, const Rows& rows, const QString& key, QWidget* parent)
    : TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12, parent)
{
    setObjectName(key);
    auto* column = columnLayout(this, {12, 12, 12, 12}, 8);
    title_ = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700));
    column->addWidget(title_);
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(6);
    grid_->setColumnStretch(1, 1);
    // The grid joins the card's layout before setRows, so labels added to it become children of
    // the card. Without a parent, show() would open each as a window of its own.
    column->addLayout(grid_);
    setRows(rows);
}

void InfoCard::setTitle(const QString& title)
{
    title_->setText(title);
}

void InfoCard::setTextSelectable()
{
    interaction_ = Qt::TextSelectableByMouse;
    title_->setTextInteractionFlags(interaction_);
    // Covers hidden rows too, as they may be shown again later.
    for (QLabel* label : labels_ + values_) {
        label->setTextInteractionFlags(interaction_);
    }
}

void InfoCard::setRows(const Rows& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // After 5 rows, a call with 3 hides the last two, and a call with 4 then shows the fourth
        // again with new text. Labels are made only past the longest list so far.
        if (i >= labels_.size()) {
            QLabel* label = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            QLabel* value = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 500));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (interaction_ == Qt::TextSelectableByMouse) {
                label->setTextInteractionFlags(interaction_);
                value->setTextInteractionFlags(interaction_);
            }
            grid_->addWidget(label, int(i), 0);
            grid_->addWidget(value, int(i), 1);
            labels_.append(label);
            values_.append(value);
        }
        labels_[i]->setText(rows[i].first);
        values_[i]->setText(rows[i].second);
        labels_[i]->show();
        values_[i]->show();
    }
    // A row hidden takes no room and no spacing in the grid, as if it had not been made.
    for (qsizetype i = rows.size(); i < labels_.size(); ++i) {
        labels_[i]->hide();
        values_[i]->hide();
    }
    shown_ = rows.size();
    grid_->invalidate();
}

QString InfoCard::valueAt(int row) const
{
    // Checked against shown_, not the list size, because hidden labels keep their old text.
    return row >= 0 && row < shown_ ? values_[row]->text() : QString();
}

}  // namespace tolvane
