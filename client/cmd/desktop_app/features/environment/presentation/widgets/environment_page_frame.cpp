#include "features/environment/presentation/widgets/environment_page_frame.h"

#include "core/startup/root/when_shimmer.h"
#include "core/state/provider_container.h"
#include "core/widgets/feedback/shimmer.h"
#include "features/environment/presentation/widgets/environment_error_view.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kShimmerRows = 3;
constexpr double kShimmerLeading = 40;
constexpr double kShimmerTitle = 160;
constexpr double kShimmerSubtitle = 240;

} // namespace

EnvironmentPageFrame::EnvironmentPageFrame(ProviderContainer& scope, const ProviderBase& provider, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    layout_->setContentsMargins(0, 0, 0, 0);
    subscription_ = scope.listen(provider, this, [this] { rebuild(); });
}

QWidget* EnvironmentPageFrame::buildError(const std::exception_ptr&, const QString& text)
{
    return new EnvironmentErrorView(text, [this] { refresh(); });
}

void EnvironmentPageFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && body_) {
        rebuild();
    }
}

void EnvironmentPageFrame::rebuild()
{
    QWidget* next = nullptr;
    if (hasError()) {
        next = buildError(error(), errorText());
    } else if (hasValue()) {
        next = buildContent();
    } else {
        next = shimmerSkeleton([] { return new ShimmerListTile(kShimmerLeading, kShimmerTitle, kShimmerSubtitle); },
            kShimmerRows, true);
    }
    if (body_) {
        layout_->removeWidget(body_);
        body_->deleteLater();
    }
    body_ = next;
    layout_->addWidget(body_);
}

} // namespace tolvane
