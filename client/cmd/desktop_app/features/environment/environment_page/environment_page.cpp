/*
 * Builds the tab bar and a stack with one empty slot per tab, then fills a slot with its page the
 * first time that tab is chosen. One index ties it together: the row in the tab table, the button
 * id, the slot in the stack, the entry in pages_ and the case in makePage(). Clicks and the
 * constructor both go through selectTab(), which creates the page if needed and brings the button
 * and the stack in line.
 */
#include "features/environment/environment_page/environment_page.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/theme/theme_style_sheet.h"
#include "features/environment/cpu/presentation/pages/cpu_env_page.h"
#include "features/environment/disk/presentation/pages/disk_env_page.h"
#include "features/environment/environment_page/environment_tab_button.h"
#include "features/environment/gpu/presentation/pages/gpu_env_page.h"
#include "features/environment/memory/presentation/pages/memory_env_page.h"
#include "features/environment/os/presentation/pages/os_env_page.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/software/presentation/pages/software_env_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

struct TabSpec {
    const char* textKey;
    const char* text;
    const char* key;
    EnvironmentTabIcon icon;
};

// The order must match the switch in makePage(). An extra row does not compile, but a forgotten
// one compiles and leaves null strings and no glyph in the last entry.
const std::array<TabSpec, EnvironmentPage::kTabCount>& tabSpecs()
{
    static const std::array<TabSpec, EnvironmentPage::kTabCount> specs = {{
        {"environment.tab.os", "系统", "environment_tab_os", {kFaDesktop, {}}},
        {"environment.tab.cpu", "CPU", "environment_tab_cpu", {kFaMicrochip, {}}},
        {"environment.tab.memory", "内存", "environment_tab_memory", {0, QStringLiteral("memory")}},
        {"environment.tab.disk", "磁盘", "environment_tab_disk", {kFaHdd, {}}},
        {"environment.tab.gpu", "GPU", "environment_tab_gpu", {kFaTelevision, {}}},
        {"environment.tab.software", "软件", "environment_tab_software", {kFaCubes, {}}},
    }};
    return specs;
}

} // namespace

EnvironmentPage::EnvironmentPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), tabs_(new QButtonGroup(this)), stack_(new QStackedWidget)
{
    setObjectName(QStringLiteral("environment_page"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("environment_tab_bar"));
    auto* row = rowLayout(bar, {0, 0, 0, 0}, 0);
    tabs_->setExclusive(true);
    for (int i = 0; i < kTabCount; ++i) {
        const TabSpec& spec = tabSpecs()[size_t(i)];
        auto* tab = new EnvironmentTabButton(t(spec.textKey, spec.text), spec.icon);
        tab->setObjectName(QString::fromLatin1(spec.key));
        // The id is the loop index, so idClicked hands selectTab() a number that is also valid for
        // the stack.
        tabs_->addButton(tab, i);
        row->addWidget(tab, 1);
    }
    watchTheme(bar, [bar] {
        bar->setStyleSheet(QStringLiteral("QFrame#environment_tab_bar { border-bottom: 1px solid %1; }")
                               .arg(cssColor(themeOf(bar).components.divider.color)));
    });
    column->addWidget(bar);
    column->addWidget(stack_, 1);
    for (int i = 0; i < kTabCount; ++i) {
        // The empty slots fix the stack indexes in advance. Without them pages would be numbered
        // in the order they are opened: after tab 0, opening tab 4 would give its page index 1.
        auto* slot = new QWidget;
        slot->setLayout(new QVBoxLayout);
        slot->layout()->setContentsMargins(0, 0, 0, 0);
        stack_->addWidget(slot);
    }
    // idClicked follows clicks and not setChecked(), so the setChecked() in selectTab() does not
    // lead back here.
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int index) { selectTab(index); });
    // This has to come after the slot loop, because it puts the first page into slot 0.
    selectTab(0);
}

int EnvironmentPage::currentTab() const
{
    return stack_->currentIndex();
}

// The page has no parent until selectTab() adds it to a slot's layout. The range is checked there
// too, so default stands for index 5.
QWidget* EnvironmentPage::makePage(int index)
{
    switch (index) {
    case 0: return new OsEnvPage(scope_);
    case 1: return new CpuEnvPage(scope_);
    case 2: return new MemoryEnvPage(scope_);
    case 3: return new DiskEnvPage(scope_);
    case 4: return new GpuEnvPage(scope_);
    default: return new SoftwareEnvPage(scope_);
    }
}

void EnvironmentPage::selectTab(int index)
{
    if (index < 0 || index >= kTabCount) {
        return;
    }
    if (!pages_[size_t(index)]) {
        pages_[size_t(index)] = makePage(index);
        stack_->widget(index)->layout()->addWidget(pages_[size_t(index)]);
    }
    // After a click the button is already checked, but after a call from code it is not. The group
    // is exclusive, so this also unchecks the previous tab.
    tabs_->button(index)->setChecked(true);
    stack_->setCurrentIndex(index);
}

} // namespace tolvane
