/*
 * Shows a list of system figures as a row of coloured icon and label pairs. setFigures() compares
 * the new list with the stored one, adds views until there are enough, fills them in order and
 * finally sets which are visible. Views are reused by position and surplus ones are hidden rather
 * than deleted, so a varying number of figures does not rebuild the row.
 */
#include "features/shell/presentation/widgets/system_stats_section.h"

#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {
constexpr int kIconSize = 14;
constexpr int kIconGap = 6;
constexpr int kFigureGap = 16;
constexpr int kLabelPixelSize = 12;
}  // namespace

SystemStatsSection::SystemStatsSection(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("status_bar_system_stats"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kFigureGap);
    // The stretch stays last and takes up the spare width, keeping the figures together at the
    // start of the row.
    row_->addStretch(1);
}

SystemStatsSection::FigureView SystemStatsSection::makeFigureView()
{
    auto* item = new QWidget;
    auto* layout = rowLayout(item, {0, 0, 0, 0}, kIconGap);
    auto* icon = new QLabel;
    icon->setFont(iconFont(kIconSize));
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    // Lets the layout squeeze the label below its text's natural width.
    label->setMinimumWidth(1);
    QFont font = label->font();
    font.setPixelSize(kLabelPixelSize);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    // The index equals the number of existing views, which puts the item after them and before the
    // stretch. The caller must append the result before making another.
    row_->insertWidget(int(views_.size()), item);
    return {item, icon, label};
}

void SystemStatsSection::setFigures(const QList<SystemStatsFigure>& figures)
{
    // `shown_` lets the first call through even with an empty list, which would otherwise equal
    // the initial one.
    if (figures == figures_ && shown_) {
        return;
    }
    figures_ = figures;
    shown_ = true;
    const auto& scheme = themeOf(this).colorScheme;
    const auto& status = statusVisual(this);
    while (views_.size() < figures_.size()) {
        views_.append(makeFigureView());
    }
    for (qsizetype i = 0; i < figures_.size(); ++i) {
        const SystemStatsFigure& figure = figures_[i];
        const QColor color = figure.tone == SystemStatsFigure::Tone::warning ? status.warning
                           : figure.tone == SystemStatsFigure::Tone::neutral ? status.neutral
                                                                             : scheme.primary;
        const QString css = QStringLiteral("color: %1;").arg(color.name());
        views_[i].icon->setText(figure.glyph);
        views_[i].icon->setStyleSheet(css);
        views_[i].label->setText(figure.label);
        views_[i].label->setStyleSheet(css);
    }
    // Shown last, and counted afresh each time: a figure that shows can bring a new width to the
    // bar, whose new figures are set before this loop goes on.
    for (qsizetype i = 0; i < views_.size(); ++i) {
        // With three views and two figures, the third is hidden and keeps its old text until it is
        // needed again.
        views_[i].item->setVisible(i < figures_.size());
    }
}

}  // namespace tolvane
