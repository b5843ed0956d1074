/*
 * Builds the processor page once from cards whose texts are functions, so a new record changes the
 * widgets in place. buildContent() hands the page's updates() handle to the bound widgets, and
 * their lambdas read record() again when it fires. The feature flags need more, since their number
 * varies: a KeyedWidgets member keeps a label per flag, and placeFlags() puts those labels into a
 * flow layout, once while building and again after each update.
 */
#include "features/environment/cpu/presentation/pages/cpu_env_page.h"

#include "core/i18n/tr_literal.h"

#include "core/i18n/tr.h"

#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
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

// Lays the chips in the flags' order; the flow is filled again only when that order changed.
void placeFlags(FlowLayout* flow, const QList<QLabel*>& chips)
{
    // The counts are compared first, so itemAt(index) stays within the layout. With A, B, C laid
    // and A, C wanted, 3 against 2 skips the loop and refills; with A, B laid and B, A wanted, the
    // loop stops at index 0.
    bool inOrder = flow->count() == chips.size();
    for (int index = 0; inOrder && index < chips.size(); ++index) {
        inOrder = flow->itemAt(index)->widget() == chips.at(index);
    }
    if (inOrder) {
        return;
    }
    // takeAt(0) hands over the layout item, not the chip, so deleting the item leaves the label
    // alive to be added again below.
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item;
    }
    for (QLabel* chip : chips) {
        flow->addWidget(chip);
    }
}

} // namespace

CpuEnvPage::CpuEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, cpuEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_cpu_page"));
    // Called from this constructor's body, where the virtual buildContent() already resolves to
    // this class; in the base's constructor it would not.
    showState();
}

QWidget* CpuEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(kFaMicrochip, 24, environmentPrimary()), follow,
        [] { return t("environment.cpu.title", "CPU 信息"); },
        [] { return t("environment.cpu.subtitle", "处理器型号、核心数、频率及缓存信息"); },
        [] { return t("environment.refresh", "刷新"); }, [this] { refresh(); }));
    list->addErrorLine(follow, [this] { return record().errorMessage; });
    list->addItem(environmentRowsCard(follow, [] { return t("environment.cpu.processor", "处理器"); },
        {{[] { return t("environment.cpu.model", "型号"); }, [this] { return environmentOrUnknown(record().model); }},
            {[] { return t("environment.arch", "架构"); }, [this] { return environmentOrUnknown(record().arch); }},
            {[] { return t("environment.cpu.physical_cores", "物理核心"); },
                [this] {
                    // The number goes in as a named argument, so the translated text decides where
                    // it stands: 8 cores with the fallback text read "8 核".
                    return tolvane::tr(QStringLiteral("environment.cpu.core_count"), QStringLiteral("{count} 核"),
                        {{QStringLiteral("count"), record().physicalCores}});
                }},
            {[] { return t("environment.cpu.logical_cores", "逻辑核心"); },
                [this] {
                    return tolvane::tr(QStringLiteral("environment.cpu.thread_count"), QStringLiteral("{count} 线程"),
                        {{QStringLiteral("count"), record().logicalCores}});
                }},
            {[] { return t("environment.cpu.base_frequency", "基础频率"); }, [this] { return record().baseFreqFormatted(); }},
            {[] { return t("environment.cpu.max_frequency", "最大频率"); }, [this] { return record().maxFreqFormatted(); }}},
        kLabelWidth));
    list->addItem(environmentRowsCard(follow, [] { return t("environment.cpu.cache", "缓存"); },
                      {{[] { return t("environment.cpu.l1_data", "L1 数据缓存"); }, [this] { return record().l1dFormatted(); }},
                          {[] { return t("environment.cpu.l1_instruction", "L1 指令缓存"); }, [this] { return record().l1iFormatted(); }},
                          {[] { return t("environment.cpu.l2", "L2 缓存"); }, [this] { return record().l2Formatted(); }},
                          {[] { return t("environment.cpu.l3", "L3 缓存"); }, [this] { return record().l3Formatted(); }}},
                      kLabelWidth),
        kCardGap);
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_cpu_features"));
    card->addTitle(follow,
        [this] {
            return tolvane::tr(QStringLiteral("environment.cpu.feature_flags"), QStringLiteral("特性标志（{count}）"),
                {{QStringLiteral("count"), record().features.size()}});
        },
        kTitleGap);
    // The flow gets a widget of its own below the title, which also serves as the context of the
    // connection made further down.
    auto* flags = new QWidget;
    auto* flow = new FlowLayout(kFlagGap, kFlagGap, flags);
    card->column()->addWidget(flags);
    list->addItem(card, kCardGap);
    // The box the list put the card in: hidden with it while the processor reports no flag.
    bindShown(card->parentWidget(), follow, [this] { return !record().features.isEmpty(); });
    // The flag is both the key and the text of its label, so a label kept for a key never needs
    // new text and .update stays empty. The set is a member because the lambda connected below
    // still uses it after this method has returned.
    flags_ = std::make_unique<KeyedWidgets<QString, QLabel>>(KeyedWidgets<QString, QLabel>::Parts{
        .keyOf = [](const QString& flag) { return flag; },
        .make = [](const QString& flag) { return environmentChip(flag, kFlagSize); },
        .update = {}});
    // With flags as the context object, Qt drops the connection when that widget is destroyed, so
    // the lambda cannot reach a flow that went with it.
    connect(this, &EnvironmentPageFrame::updated, flags, [this, flow] { placeFlags(flow, flags_->sync(record().features)); });
    // The connection acts on later updates only; this call places the flags of the record already
    // held.
    placeFlags(flow, flags_->sync(record().features));
    list->finish();
    return list;
}

} // namespace tolvane
