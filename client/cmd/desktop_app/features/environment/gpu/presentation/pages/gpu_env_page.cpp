/*
 * Shows the GPU environment held by gpuEnvironmentProvider: header, status banner, one card per
 * vendor and one card per device. buildContent() creates the widgets, whose bindings read record()
 * again on each update. Vendor cards are all created and then shown or hidden, while device cards
 * are matched to the reported GPUs by key.
 */
#include "features/environment/gpu/presentation/pages/gpu_env_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/services/public_error_message.h"
#include "features/environment/gpu/presentation/pages/gpu_device_card.h"
#include "features/environment/gpu/presentation/pages/gpu_status_banner.h"
#include "features/environment/gpu/presentation/pages/gpu_vendor_cards.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_error_view.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

namespace tolvane {

namespace {

constexpr int kGpuEnvGap = 12;

} // namespace

GpuEnvPage::GpuEnvPage(ProviderContainer& scope, QWidget* parent) : EnvironmentHolderPage(scope, gpuEnvironmentProvider, parent)
{
    setObjectName(QStringLiteral("environment_gpu_page"));
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // this class's buildContent() and failureText().
    showState();
}

QString GpuEnvPage::failureText() const
{
    return publicErrorMessage(error());
}

QWidget* GpuEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    // The namespace is spelled out because a plain tr() inside a QObject class finds
    // QObject::tr().
    list->addHeader(environmentHeader(faGlyph(kFaTelevision, 24, environmentPrimary()), follow,
        [] { return tolvane::tr(QStringLiteral("environment.gpu.title"), QStringLiteral("GPU 环境检测")); },
        [] {
            return tolvane::tr(QStringLiteral("environment.gpu.subtitle"),
                QStringLiteral("检测 NVIDIA / AMD / Intel / Apple Silicon 显卡、驱动及加速运行时环境，图片处理、OCR、AI 推理等插件均可受益于 GPU 加速"));
        },
        [] { return tolvane::tr(QStringLiteral("environment.retry"), QStringLiteral("重新检测")); }, [this] { refresh(); }));
    // The explicit return type makes the lambda return the record by reference; without it the
    // record would be copied on each call.
    list->addItem(new GpuStatusBanner(follow, [this]() -> const GpuEnvironment& { return record(); }));
    // The row order is the order of the cards. Each row pairs a member function that decides
    // visibility with a free function that supplies the card's lines.
    const struct {
        GpuVendor vendor;
        std::function<QString()> title;
        bool (GpuEnvironment::*shows)() const;
        QList<GpuInfoRowSpec> (*rows)(const GpuEnvironment&);
    } vendors[] = {
        {GpuVendor::nvidia, [] { return t("environment.gpu.nvidia_card", "NVIDIA 环境"); }, &GpuEnvironment::showsNvidiaCard, &nvidiaRows},
        {GpuVendor::amd, [] { return t("environment.gpu.amd_card", "AMD 环境"); }, &GpuEnvironment::showsAmdCard, &amdRows},
        {GpuVendor::intel, [] { return t("environment.gpu.intel_card", "Intel 环境"); }, &GpuEnvironment::showsIntelCard, &intelRows},
        {GpuVendor::apple, [] { return t("environment.gpu.apple_card", "Apple Silicon 环境"); }, &GpuEnvironment::showsAppleCard,
            &appleRows},
    };
    for (const auto& vendor : vendors) {
        // The table is local and gone when this function returns, so the lambda copies the
        // function pointer and does not refer to vendor.
        auto* card = gpuVendorCard(vendor.vendor, follow, vendor.title, [this, rows = vendor.rows] { return rows(record()); });
        list->addItem(card, kGpuEnvGap);
        // The box the list put the card in goes with it.
        bindShown(card->parentWidget(), follow, [this, shows = vendor.shows] { return (record().*shows)(); });
    }
    auto* devicesTitle = environmentBoundLabel(follow,
        [this] {
            return tolvane::tr(QStringLiteral("environment.gpu.devices"), QStringLiteral("GPU 设备 ({count})"),
                {{QStringLiteral("count"), record().gpus.size()}});
        },
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    list->addItem(devicesTitle, kGpuEnvGap * 2);
    auto* deviceColumn = new QWidget;
    auto* deviceLayout = columnLayout(deviceColumn, {0, 0, 0, 0}, kGpuEnvGap);
    list->addItem(deviceColumn, kGpuEnvGap);
    // The title and the device column are hidden through the boxes the list put around them, so
    // neither leaves its gap behind when there is no GPU.
    for (QWidget* box : {devicesTitle->parentWidget(), deviceColumn->parentWidget()}) {
        bindShown(box, follow, [this] { return record().hasAnyGpu(); });
    }
    // The index alone is not unique across vendors: an NVIDIA and an Intel GPU can both be number
    // 0, and their keys differ in the vendor part, 0 and 2. The key holds exactly the two values a
    // GpuDeviceCard cannot change after it is built, so update suits a card with the same key.
    devices_ = std::make_unique<KeyedWidgets<GpuDeviceInfo, GpuDeviceCard>>(KeyedWidgets<GpuDeviceInfo, GpuDeviceCard>::Parts{
        .keyOf = [](const GpuDeviceInfo& gpu) { return QString::number(gpu.index) + QChar(0x1f) + QString::number(int(gpu.vendor)); },
        .make = [](const GpuDeviceInfo& gpu) { return new GpuDeviceCard(gpu); },
        .update = [](GpuDeviceCard* card, const GpuDeviceInfo& gpu) { card->setGpu(gpu); }});
    const auto placeDevices = [this, deviceLayout] { placeInOrder(deviceLayout, devices_->sync(record().gpus)); };
    // The first run places the devices already in the record; later ones follow updated().
    placeDevices();
    // With deviceColumn as the context object the connection ends when the column is destroyed, so
    // the lambda does not run with a dangling deviceLayout.
    connect(this, &EnvironmentPageFrame::updated, deviceColumn, placeDevices);
    list->finish();
    return list;
}

} // namespace tolvane
