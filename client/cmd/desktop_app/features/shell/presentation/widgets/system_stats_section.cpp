#include "features/shell/presentation/widgets/system_stats_section.h"

#include "core/theme/app_icons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/theme_context.h"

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
}

void SystemStatsSection::setFigures(const QList<SystemStatsFigure>& figures)
{
    if (figures == figures_ && row_->count() > 0) {
        return;
    }
    figures_ = figures;
    clearLayout(row_);
    const auto& scheme = themeOf(this).colorScheme;
    const auto& status = statusVisual(this);
    for (const auto& figure : figures_) {
        const QColor color = figure.tone == SystemStatsFigure::Tone::warning ? status.warning
                           : figure.tone == SystemStatsFigure::Tone::neutral ? status.neutral
                                                                             : scheme.primary;
        auto* item = new QWidget;
        auto* layout = rowLayout(item, {0, 0, 0, 0}, kIconGap);
        auto* icon = new QLabel(figure.glyph);
        icon->setFont(iconFont(kIconSize));
        auto* label = new QLabel(figure.label);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(1);
        QFont font = label->font();
        font.setPixelSize(kLabelPixelSize);
        font.setWeight(QFont::Medium);
        label->setFont(font);
        const QString css = QStringLiteral("color: %1;").arg(color.name());
        icon->setStyleSheet(css);
        label->setStyleSheet(css);
        layout->addWidget(icon);
        layout->addWidget(label, 1);
        row_->addWidget(item);
    }
    row_->addStretch(1);
}

}  // namespace tolvane
