#include "core/widgets/tool_page/process_progress_indicator.h"

#include "core/theme/theme_data.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr int kBarSteps = 1000;
constexpr int kBarHeight = 8;

}  // namespace

ProcessProgressIndicator::ProcessProgressIndicator(const QString& message, bool indeterminate, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    auto* row = new QHBoxLayout;
    row->addWidget(themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    if (!indeterminate) {
        percent_ = themedLabel(percentOf(0), styleLook(&TextTheme::bodyMedium,
                                                        [](const ThemeData& theme) { return theme.colorScheme.primary; },
                                                        1.0, 700));
        row->addWidget(percent_);
    }
    column->addLayout(row);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(kBarHeight);
    bar_->setRange(0, indeterminate ? 0 : kBarSteps);
    column->addWidget(bar_);
}

QString ProcessProgressIndicator::percentOf(double progress)
{
    return QString::number(int(std::trunc(std::clamp(progress, 0.0, 1.0) * 100))) + QLatin1Char('%');
}

void ProcessProgressIndicator::setProgress(double progress)
{
    if (!percent_) {
        return;
    }
    percent_->setText(percentOf(progress));
    bar_->setValue(int(std::clamp(progress, 0.0, 1.0) * kBarSteps));
}

QString ProcessProgressIndicator::percentText() const
{
    return percent_ ? percent_->text() : QString();
}

}  // namespace tolvane
