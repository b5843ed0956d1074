/*
 * Shows metrics, instances and languages in a scrolling column that is emptied and refilled on
 * each change. Metrics come from one of two sources, a MetricsStream in realtime mode or
 * analysisMetricsProvider when paused, and resubscribe() switches between them. Changes from the
 * active source and from the two fixed watches all end in rebuild(), which reads the current state
 * afresh. The mode and interval setters go through resubscribe(), so the source and the cards stay
 * in step.
 */
#include "features/analysis_console/presentation/instance/instance_management_tab_page.h"

#include "features/analysis_console/presentation/instance/instance_cards.h"
#include "features/analysis_console/state/instance/instance_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/async/guarded_launch.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 16;

} // namespace

InstanceManagementTab::InstanceManagementTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_instance_tab"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    list_ = columnLayout(content, {kGap, kGap, kGap, kGap}, kGap);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    instancesWatch_ = scope_.listen(spacyInstancesProvider, this, [this] { rebuild(); });
    languagesWatch_ = scope_.listen(supportedLanguagesProvider, this, [this] { rebuild(); });
    // Must come after list_ is created, because it ends in rebuild(), which fills that layout.
    resubscribe();
}

InstanceManagementTab::~InstanceManagementTab() = default;

void InstanceManagementTab::setRealtime(bool realtime)
{
    // An unchanged mode returns early, so the running stream is not torn down and restarted for
    // nothing.
    if (realtime == isRealtime_)
        return;
    isRealtime_ = realtime;
    resubscribe();
}

void InstanceManagementTab::setIntervalMs(int intervalMs)
{
    if (intervalMs == intervalMs_)
        return;
    intervalMs_ = intervalMs;
    resubscribe();
}

// Drops both sources before opening one, so at most one of them triggers rebuilds. It also keeps
// the rule that stream_ is set whenever isRealtime_ is true, which rebuild() relies on when it
// dereferences stream_.
void InstanceManagementTab::resubscribe()
{
    metricsWatch_.cancel();
    stream_.reset();
    if (isRealtime_) {
        stream_ = std::make_unique<MetricsStream>(scope_, intervalMs_);
        connect(stream_.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    } else {
        metricsWatch_ = scope_.listen(analysisMetricsProvider, this, [this] { rebuild(); });
    }
    rebuild();
}

void InstanceManagementTab::rebuild()
{
    clearLayout(list_);
    const AsyncValue<AnalysisMetrics>& metrics =
        isRealtime_ ? stream_->state() : scope_.read(analysisMetricsProvider).state();
    list_->addWidget(realtimeControlBar(
        isRealtime_, intervalMs_, [this](bool on) { setRealtime(on); }, [this](int ms) { setIntervalMs(ms); },
        [this] {
            auto& revision = scope_.read(instancesRevisionProvider);
            revision.setState(revision.state() + 1);
        }));
    if (metrics.hasValue())
        list_->addWidget(metricsCard(metrics.value(), isRealtime_));
    else if (metrics.hasError())
        list_->addWidget(metricsCardError([this] {
            auto& revision = scope_.read(instancesRevisionProvider);
            revision.setState(revision.state() + 1);
            setRealtime(false);
        }));
    else
        list_->addWidget(metricsCardLoading());

    auto refreshInstances = [this] {
        auto& revision = scope_.read(instancesRevisionProvider);
        revision.setState(revision.state() + 1);
    };
    auto unload = [this](QString language) {
        launchGuarded(scope_.read(instanceOperationProvider).unloadInstance(std::move(language)));
    };
    const auto& instances = scope_.read(spacyInstancesProvider).state();
    // The list inside the metrics is preferred, so both cards show the same snapshot. Without
    // metrics the separate provider is used, and instances can appear while the metrics card is
    // still loading or has failed.
    if (metrics.hasValue())
        list_->addWidget(instancesCard(metrics.value().instances, isRealtime_, refreshInstances, unload));
    else if (instances.hasValue())
        list_->addWidget(instancesCard(instances.value(), isRealtime_, refreshInstances, unload));
    else if (instances.hasError())
        list_->addWidget(instancesCardError());
    else
        list_->addWidget(instancesCardLoading());
    list_->addWidget(supportedLanguagesCard(scope_.read(supportedLanguagesProvider).state(), [this](QString code) {
        launchGuarded(scope_.read(instanceOperationProvider).preloadInstance(std::move(code)));
    }));
    // Takes up the spare height so the cards stay at the top.
    list_->addStretch(1);
}

} // namespace tolvane
