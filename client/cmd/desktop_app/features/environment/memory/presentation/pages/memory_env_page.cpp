#include "features/environment/memory/presentation/pages/memory_env_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/memory/presentation/pages/memory_slot_card.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/presentation/widgets/usage_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLabelWidth = 60;
constexpr int kRowGap = 8;
constexpr int kTitleGap = 14;
constexpr int kCardGap = 12;
constexpr int kBarGap = 12;
constexpr int kMemoryBarHeight = 10;
constexpr int kSwapBarHeight = 8;
constexpr int kSlotGap = 8;

QWidget* barRow(UsageBar* bar, QLabel* text)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, kBarGap);
    line->addWidget(bar, 1);
    text->setWordWrap(false);
    line->addWidget(text);
    return row;
}

void addRows(EnvironmentCard* card, const QList<QPair<QString, QString>>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        card->column()->addWidget(environmentRow(rows[i].first, rows[i].second, kLabelWidth,
            i + 1 == rows.size() ? 0 : kRowGap));
    }
}

} // namespace

MemoryEnvPage::MemoryEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, memoryEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_memory_page"));
    rebuild();
}

QWidget* MemoryEnvPage::buildContent()
{
    const MemoryInfo& info = record();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(glyphLabel(QStringLiteral("memory"), 24, environmentPrimary()), t("environment.memory.title", "内存信息"),
        t("environment.memory.subtitle", "物理内存容量、使用率及内存条规格"), t("environment.refresh", "刷新"), [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);

    auto* physical = new EnvironmentCard;
    physical->addTitle(t("environment.memory.physical", "物理内存"), kTitleGap);
    auto* bar = new UsageBar(info.usageFraction(), kMemoryBarHeight);
    bar->setObjectName(QStringLiteral("environment_memory_bar"));
    physical->column()->addWidget(barRow(bar, themedLabel(info.usageText(), monoLook(14, 700, onSurface()),
        QStringLiteral("environment_memory_usage"))));
    physical->column()->addSpacing(kBarGap);
    addRows(physical, {{t("environment.total", "总量"), info.totalFormatted()}, {t("environment.used", "已用"), info.usedFormatted()},
                          {t("environment.available", "可用"), info.availableFormatted()}});
    list->addItem(physical);

    if (info.swapTotalBytes > 0) {
        auto* swap = new EnvironmentCard;
        swap->setObjectName(QStringLiteral("environment_memory_swap"));
        swap->addTitle(t("environment.memory.swap", "交换分区 (Swap)"), kTitleGap);
        swap->column()->addWidget(barRow(new UsageBar(info.swapRatio(), kSwapBarHeight, environmentPrimary()),
            themedLabel(info.swapUsageText(), monoLook(13, 400, onSurface()))));
        swap->column()->addSpacing(kBarGap);
        addRows(swap, {{t("environment.total", "总量"), info.swapTotalFormatted()}, {t("environment.used", "已用"), info.swapUsedFormatted()}});
        list->addItem(swap, kCardGap);
    }
    if (!info.memorySlots.isEmpty()) {
        list->addItem(themedLabel(tolvane::tr(QStringLiteral("environment.memory.slot_count"), QStringLiteral("内存条 ({count} 根)"), {{QStringLiteral("count"), info.memorySlots.size()}}),
                          styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
            kCardGap * 2);
        for (int i = 0; i < info.memorySlots.size(); ++i) {
            list->addItem(new MemorySlotCard(info.memorySlots[i]), i == 0 ? kCardGap : kSlotGap);
        }
    }
    list->finish();
    return list;
}

} // namespace tolvane
