/*
 * Builds the scrolling content of the memory page: header, error line, physical memory card, swap
 * card and one card per module. Texts, bar fractions and visibility are lambdas over record(),
 * tied to the Follow from updates(), so a new reading changes the existing widgets instead of
 * rebuilding the page. The module cards are handled apart from these bindings: a keyed set is
 * synced with the record's list and the result is placed in the column in order. The swap and
 * module boxes are hidden while the record has nothing for them.
 */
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

constexpr int kMemoryEnvLabelWidth = 60;
constexpr int kMemoryEnvRowGap = 8;
constexpr int kMemoryEnvTitleGap = 14;
constexpr int kCardGap = 12;
constexpr int kBarGap = 12;
constexpr int kMemoryBarHeight = 10;
constexpr int kSwapBarHeight = 8;
constexpr int kSlotGap = 8;

// The bar's stretch of 1 gives it the width the label does not need, and with wrapping off the
// label stays on one line. The row is made without a parent; the layout it is added to takes it
// over.
QWidget* barRow(UsageBar* bar, QLabel* text)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, kBarGap);
    line->addWidget(bar, 1);
    text->setWordWrap(false);
    line->addWidget(text);
    return row;
}

} // namespace

MemoryEnvPage::MemoryEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, memoryEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_memory_page"));
    showState();
}

QWidget* MemoryEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(glyphLabel(QStringLiteral("memory"), 24, environmentPrimary()), follow,
        [] { return t("environment.memory.title", "内存信息"); },
        [] { return t("environment.memory.subtitle", "物理内存容量、使用率及内存条规格"); },
        [] { return t("environment.refresh", "刷新"); }, [this] { refresh(); }));
    list->addErrorLine(follow, [this] { return record().errorMessage; });

    auto* physical = new EnvironmentCard;
    physical->addTitle(follow, [] { return t("environment.memory.physical", "物理内存"); }, kMemoryEnvTitleGap);
    // The bar starts at the present fraction, and the binding below feeds it the fractions of
    // later records.
    auto* bar = new UsageBar(record().usageFraction(), kMemoryBarHeight);
    bar->setObjectName(QStringLiteral("environment_memory_bar"));
    bindValue(bar, follow, [this] { return record().usageFraction(); }, &UsageBar::setFraction);
    physical->column()->addWidget(barRow(bar, environmentBoundLabel(follow, [this] { return record().usageText(); },
        monoLook(14, 700, onSurface()), QStringLiteral("environment_memory_usage"))));
    physical->column()->addSpacing(kBarGap);
    addEnvironmentRows(physical, follow,
        {{[] { return t("environment.total", "总量"); }, [this] { return record().totalFormatted(); }},
            {[] { return t("environment.used", "已用"); }, [this] { return record().usedFormatted(); }},
            {[] { return t("environment.available", "可用"); }, [this] { return record().availableFormatted(); }}},
        kMemoryEnvLabelWidth, kMemoryEnvRowGap);
    list->addItem(physical);

    auto* swap = new EnvironmentCard;
    swap->setObjectName(QStringLiteral("environment_memory_swap"));
    swap->addTitle(follow, [] { return t("environment.memory.swap", "交换分区 (Swap)"); }, kMemoryEnvTitleGap);
    auto* swapBar = new UsageBar(record().swapRatio(), kSwapBarHeight, environmentPrimary());
    bindValue(swapBar, follow, [this] { return record().swapRatio(); }, &UsageBar::setFraction);
    swap->column()->addWidget(barRow(swapBar, environmentBoundLabel(follow, [this] { return record().swapUsageText(); },
        monoLook(13, 400, onSurface()))));
    swap->column()->addSpacing(kBarGap);
    addEnvironmentRows(swap, follow,
        {{[] { return t("environment.total", "总量"); }, [this] { return record().swapTotalFormatted(); }},
            {[] { return t("environment.used", "已用"); }, [this] { return record().swapUsedFormatted(); }}},
        kMemoryEnvLabelWidth, kMemoryEnvRowGap);
    list->addItem(swap, kCardGap);
    // The box the list put the card in goes with it.
    bindShown(swap->parentWidget(), follow, [this] { return record().swapTotalBytes > 0; });

    auto* slotsTitle = environmentBoundLabel(follow,
        [this] {
            // The namespace is spelled out because inside a QObject class a plain tr would find
            // QObject::tr first.
            return tolvane::tr(QStringLiteral("environment.memory.slot_count"), QStringLiteral("内存条 ({count} 根)"),
                {{QStringLiteral("count"), record().memorySlots.size()}});
        },
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    list->addItem(slotsTitle, kCardGap * 2);
    auto* slotColumn = new QWidget;
    auto* slotLayout = columnLayout(slotColumn, {0, 0, 0, 0}, kSlotGap);
    list->addItem(slotColumn, kCardGap);
    // Title and column sit in two separate boxes, so both need the binding. With an empty module
    // list neither a heading counting 0 nor the 24 and 12 pixel gaps above the boxes remain.
    for (QWidget* box : {slotsTitle->parentWidget(), slotColumn->parentWidget()}) {
        bindShown(box, follow, [this] { return !record().memorySlots.isEmpty(); });
    }
    // Modules are matched to cards by their slot text, and a card that is kept gets the new
    // reading through setSlot. The set is a member because placeSlots reaches it through this on
    // later updates, after this method has returned.
    slots_ = std::make_unique<KeyedWidgets<MemorySlotInfo, MemorySlotCard>>(KeyedWidgets<MemorySlotInfo, MemorySlotCard>::Parts{
        .keyOf = [](const MemorySlotInfo& slot) { return slot.slot; },
        .make = [](const MemorySlotInfo& slot) { return new MemorySlotCard(slot); },
        .update = [](MemorySlotCard* card, const MemorySlotInfo& slot) { card->setSlot(slot); }});
    const auto placeSlots = [this, slotLayout] { placeInOrder(slotLayout, slots_->sync(record().memorySlots)); };
    placeSlots();
    // The call above fills the column from the record at hand; this one repeats it on each update.
    // With slotColumn as the context object, Qt drops the connection when the column is destroyed,
    // so the captured slotLayout is not used after it is gone.
    connect(this, &EnvironmentPageFrame::updated, slotColumn, placeSlots);
    list->finish();
    return list;
}

} // namespace tolvane
