#include "features/environment/gpu/presentation/pages/gpu_env_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "features/environment/gpu/presentation/pages/gpu_device_card.h"
#include "features/environment/gpu/presentation/pages/gpu_status_banner.h"
#include "features/environment/gpu/presentation/pages/gpu_vendor_cards.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_error_view.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

namespace tolvane {

namespace {

constexpr int kGap = 12;

} // namespace

GpuEnvPage::GpuEnvPage(ProviderContainer& scope, QWidget* parent) : EnvironmentHolderPage(scope, gpuEnvironmentProvider, parent)
{
    setObjectName(QStringLiteral("environment_gpu_page"));
    rebuild();
}

QWidget* GpuEnvPage::buildError(const std::exception_ptr& error, const QString&)
{
    return new EnvironmentErrorView(publicErrorMessage(error), [this] { refresh(); });
}

QWidget* GpuEnvPage::buildContent()
{
    const GpuEnvironment& environment = record();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(kFaTelevision, 24, environmentPrimary()),
        tolvane::tr(QStringLiteral("environment.gpu.title"), QStringLiteral("GPU 环境检测")),
        tolvane::tr(QStringLiteral("environment.gpu.subtitle"),
            QStringLiteral("检测 NVIDIA / AMD / Intel / Apple Silicon 显卡、驱动及加速运行时环境，图片处理、OCR、AI 推理等插件均可受益于 GPU 加速")),
        tolvane::tr(QStringLiteral("environment.retry"), QStringLiteral("重新检测")), [this] { refresh(); }));
    list->addItem(new GpuStatusBanner(environment));
    if (environment.showsNvidiaCard()) {
        list->addItem(gpuVendorCard(GpuVendor::nvidia, t("environment.gpu.nvidia_card", "NVIDIA 环境"), nvidiaRows(environment)), kGap);
    }
    if (environment.showsAmdCard()) {
        list->addItem(gpuVendorCard(GpuVendor::amd, t("environment.gpu.amd_card", "AMD 环境"), amdRows(environment)), kGap);
    }
    if (environment.showsIntelCard()) {
        list->addItem(gpuVendorCard(GpuVendor::intel, t("environment.gpu.intel_card", "Intel 环境"), intelRows(environment)), kGap);
    }
    if (environment.showsAppleCard()) {
        list->addItem(gpuVendorCard(GpuVendor::apple, t("environment.gpu.apple_card", "Apple Silicon 环境"), appleRows(environment)), kGap);
    }
    if (environment.hasAnyGpu()) {
        list->addItem(themedLabel(tolvane::tr(QStringLiteral("environment.gpu.devices"), QStringLiteral("GPU 设备 ({count})"), {{QStringLiteral("count"), environment.gpus.size()}}),
                          styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
            kGap * 2);
        for (const GpuDeviceInfo& gpu : environment.gpus) {
            list->addItem(new GpuDeviceCard(gpu), kGap);
        }
    }
    list->finish();
    return list;
}

} // namespace tolvane
