#include "features/environment/cpu/presentation/pages/cpu_env_page.h"

#include "core/i18n/tr_literal.h"

#include "core/i18n/tr.h"

#include "core/widgets/layout/flow_layout.h"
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
    list->addHeader(environmentHeader(faGlyph(kFaMicrochip, 24, environmentPrimary()), t("environment.cpu.title", "CPU 信息"),
        t("environment.cpu.subtitle", "处理器型号、核心数、频率及缓存信息"), t("environment.refresh", "刷新"), [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);
    list->addItem(environmentRowsCard(t("environment.cpu.processor", "处理器"),
        {{t("environment.cpu.model", "型号"), environmentOrUnknown(info.model)},
            {t("environment.arch", "架构"), environmentOrUnknown(info.arch)},
            {t("environment.cpu.physical_cores", "物理核心"), tolvane::tr(QStringLiteral("environment.cpu.core_count"), QStringLiteral("{count} 核"), {{QStringLiteral("count"), info.physicalCores}})},
            {t("environment.cpu.logical_cores", "逻辑核心"), tolvane::tr(QStringLiteral("environment.cpu.thread_count"), QStringLiteral("{count} 线程"), {{QStringLiteral("count"), info.logicalCores}})},
            {t("environment.cpu.base_frequency", "基础频率"), info.baseFreqFormatted()},
            {t("environment.cpu.max_frequency", "最大频率"), info.maxFreqFormatted()}}, kLabelWidth));
    list->addItem(environmentRowsCard(t("environment.cpu.cache", "缓存"),
                      {{t("environment.cpu.l1_data", "L1 数据缓存"), info.l1dFormatted()},
                          {t("environment.cpu.l1_instruction", "L1 指令缓存"), info.l1iFormatted()},
                          {t("environment.cpu.l2", "L2 缓存"), info.l2Formatted()},
                          {t("environment.cpu.l3", "L3 缓存"), info.l3Formatted()}}, kLabelWidth),
        kCardGap);
    if (!info.features.isEmpty()) {
        auto* card = new EnvironmentCard;
        card->setObjectName(QStringLiteral("environment_cpu_features"));
        card->addTitle(tolvane::tr(QStringLiteral("environment.cpu.feature_flags"), QStringLiteral("特性标志（{count}）"), {{QStringLiteral("count"), info.features.size()}}), kTitleGap);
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
