#include "features/convert/presentation/components/convert_progress_indicator.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kBarSteps = 1000;

}  // namespace

QString ConvertProgressIndicator::percentText(double progress)
{
    return QString::number(qint64(std::floor(progress * 100 + 0.5))) + QLatin1Char('%');
}

ConvertProgressIndicator::ConvertProgressIndicator(double progress, const QString& message, QWidget* parent)
    : ConvertCardFrame(parent)
{
    setObjectName(QStringLiteral("convert_progress_indicator"));
    const bool known = progress > 0;
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding});
    auto* row = rowLayout(12);
    row->addWidget(new CircularProgress(24, 3, themeOf(this).colorScheme.primary));
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurface())));
    if (known) {
        percent_ = themedLabel(percentText(progress), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                               QStringLiteral("convert_progress_percent"));
        texts->addWidget(percent_);
    }
    row->addLayout(texts, 1);
    column->addLayout(row);
    if (known) {
        bar_ = new QProgressBar;
        bar_->setRange(0, kBarSteps);
        bar_->setValue(int(std::min(progress, 1.0) * kBarSteps));
        bar_->setTextVisible(false);
        bar_->setFixedHeight(4);
        column->addWidget(bar_);
    }
}

}  // namespace tolvane
