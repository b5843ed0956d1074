#include "features/environment/cpu/presentation/pages/cpu_env_page.h"

#include "core/widgets/flow_layout.h"
#include "features/environment/presentation/widgets/environment_card.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLabelWidth = 120;
constexpr int kTitleGap = 16;
constexpr int kCardGap = 12;
constexpr int kFlagGap = 6;
constexpr double kFlagSize = 11;

} // namespace

CpuEnvPage::CpuEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, cpuEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_cpu_page"));
    rebuild();
}

QWidget* CpuEnvPage::buildContent()
{
    const CpuInfo& info = record();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(kFaMicrochip, 24, environmentPrimary()), QStringLiteral("CPU 信息"),
        QStringLiteral("处理器型号、核心数、频率及缓存信息"), QStringLiteral("Refresh"), [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);
    list->addItem(environmentRowsCard(QStringLiteral("处理器"),
        {{QStringLiteral("型号"), environmentOrUnknown(info.model)},
            {QStringLiteral("架构"), environmentOrUnknown(info.arch)},
            {QStringLiteral("物理核心"), QString::number(info.physicalCores) + QStringLiteral(" 核")},
            {QStringLiteral("逻辑核心"), QString::number(info.logicalCores) + QStringLiteral(" 线程")},
            {QStringLiteral("基础频率"), info.baseFreqFormatted()},
            {QStringLiteral("最大频率"), info.maxFreqFormatted()}}, kLabelWidth));
    list->addItem(environmentRowsCard(QStringLiteral("缓存"),
                      {{QStringLiteral("L1 数据缓存"), info.l1dFormatted()},
                          {QStringLiteral("L1 指令缓存"), info.l1iFormatted()},
                          {QStringLiteral("L2 缓存"), info.l2Formatted()},
                          {QStringLiteral("L3 缓存"), info.l3Formatted()}}, kLabelWidth),
        kCardGap);
    if (!info.features.isEmpty()) {
        auto* card = new EnvironmentCard;
        card->setObjectName(QStringLiteral("environment_cpu_features"));
        card->addTitle(QStringLiteral("特性标志（%1）").arg(info.features.size()), kTitleGap);
        auto* flags = new QWidget;
        auto* flow = new FlowLayout(kFlagGap, kFlagGap, flags);
        for (const QString& flag : info.features) {
            flow->addWidget(environmentChip(flag, kFlagSize));
        }
        card->column()->addWidget(flags);
        list->addItem(card, kCardGap);
    }
    list->finish();
    return list;
}

} // namespace tolvane
