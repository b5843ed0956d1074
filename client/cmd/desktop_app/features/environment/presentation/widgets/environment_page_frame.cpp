#include "features/environment/presentation/widgets/environment_page_frame.h"

#include "core/startup/root/when_shimmer.h"
#include "core/state/provider_container.h"
#include "core/widgets/feedback/shimmer.h"
#include "features/environment/presentation/widgets/environment_error_view.h"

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
    subscription_ = scope.listen(provider, this, [this] { showState(); });
}

void EnvironmentPageFrame::showState()
{
    const bool failed = hasError();
    const bool filled = !failed && hasValue();
    // Parts made now read the record as they are bound: they need no update.
    bool justBuilt = false;
    if (failed) {
        shownFailure_ = failureText();
        if (!failure_) {
            failure_ = new EnvironmentErrorView(updates(), [this] { return shownFailure_; }, [this] { refresh(); });
            layout_->addWidget(failure_);
        }
    } else if (filled) {
        takeRecord();
        if (!content_) {
            content_ = buildContent();
            layout_->addWidget(content_);
            justBuilt = true;
        }
    } else if (!loading_) {
        loading_ = shimmerSkeleton([] { return new ShimmerListTile(kShimmerLeading, kShimmerTitle, kShimmerSubtitle); },
            kShimmerRows, true);
        layout_->addWidget(loading_);
    }
    for (QWidget* view : {loading_, failure_, content_}) {
        if (view) {
            view->setVisible(view == (failed ? failure_ : filled ? content_ : loading_));
        }
    }
    if (!justBuilt) {
        emit updated();
    }
}

} // namespace tolvane
