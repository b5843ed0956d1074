/*
 * Builds the page from a title row, a tab bar, category chips and a stack of two panels, and keeps
 * them in step. A tab click runs through handleTabChanged, which moves the stack and the scope of
 * the chip counts together. The filters are not kept here: the page writes them to providers in
 * the shared container, and a listener on the knowledge-base provider brings the line under the
 * title and the clear button up to date, whoever made the change.
 */
#include "features/task_monitor/presentation/screens/task_monitor_page.h"

#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/active_tasks_panel.h"
#include "features/task_monitor/presentation/screens/category_filter_bar.h"
#include "features/task_monitor/presentation/screens/completed_tasks_panel.h"
#include "features/task_monitor/presentation/screens/task_monitor_tab_bar.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

// The start index is clamped because it picks a tab, a count scope and a stack page below: 5 opens
// tab 1 and -2 opens tab 0. `scope` is kept as a reference, so the container must outlive the
// page.
TaskMonitorPage::TaskMonitorPage(ProviderContainer& scope, std::optional<QString> knowledgeBaseId, int initialTabIndex,
                                 QWidget* parent)
    : QWidget(parent), scope_(scope), selectedTabIndex_(std::clamp(initialTabIndex, 0, 1))
{
    setObjectName(QStringLiteral("task_monitor_page"));
    fillWithThemeSurface(this);
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* top = rowLayout({24, 12, 0, 4}, 0);
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("nav.task_monitor")),
                                  styleLook(&TextTheme::titleLarge, onSurface()), QStringLiteral("task_monitor_title")));
    filterLine_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
        return semanticColorsOf(theme).textSecondary;
    }), QStringLiteral("task_monitor_knowledge_base_filter"));
    titles->addWidget(filterLine_);
    top->addLayout(titles, 1);
    clearFilter_ = appIconButton(IconButtonVariant::standard, QStringLiteral("filter_alt_off"),
                                 tolvane::tr(QStringLiteral("task.clear_filter"), QStringLiteral("Clear filter")),
                                 QStringLiteral("task_monitor_clear_filter"));
    clearFilter_->setIconSize(QSize(20, 20));
    top->addWidget(clearFilter_, 0, Qt::AlignVCenter);
    top->addSpacing(8);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                             tolvane::tr(QStringLiteral("task.refresh"), QStringLiteral("Refresh")),
                             QStringLiteral("task_monitor_refresh"));
    top->addWidget(refresh_, 0, Qt::AlignVCenter);
    top->addSpacing(16);
    layout->addLayout(top);

    tabs_ = new TaskMonitorTabBar(
        {{QStringLiteral("play_circle"), tolvane::tr(QStringLiteral("task.active"), QStringLiteral("Active")),
          QStringLiteral("task_monitor_tab_active")},
         {QStringLiteral("check_circle"), tolvane::tr(QStringLiteral("task.completed"), QStringLiteral("Completed")),
          QStringLiteral("task_monitor_tab_completed")}},
        selectedTabIndex_, this);
    layout->addWidget(tabs_);
    // The tab bar, the chips and the stack each take the start index directly. The tab bar emits
    // currentChanged only when the index moves later, so handleTabChanged does not run for the
    // first tab.
    filterBar_ = new CategoryFilterBar(scope_, selectedTabIndex_ == 0 ? TaskCountScope::active : TaskCountScope::terminal,
                                       this);
    layout->addWidget(filterBar_);
    layout->addSpacing(4);
    stack_ = new QStackedWidget(this);
    active_ = new ActiveTasksPanel(scope_, stack_);
    completed_ = new CompletedTasksPanel(scope_, stack_);
    // The order of adding sets the stack's indices, active 0 and completed 1. It must match the
    // order of the tabs above and the `index == 0` test in handleTabChanged.
    stack_->addWidget(active_);
    stack_->addWidget(completed_);
    stack_->setCurrentIndex(selectedTabIndex_);
    layout->addWidget(stack_, 1);

    connect(tabs_, &TaskMonitorTabBar::currentChanged, this, [this](int index) { handleTabChanged(index); });
    connect(refresh_, &QToolButton::clicked, this, [this] { scope_.read(unifiedTaskMapProvider).refresh(); });
    // Both filters are reset, since opening the page for a knowledge base sets both. Clearing the
    // id alone would leave the list narrowed to the knowledge-base category.
    connect(clearFilter_, &QToolButton::clicked, this, [this] {
        scope_.read(selectedKnowledgeBaseIdProvider).setState(std::nullopt);
        scope_.read(selectedCategoryProvider).setState(TaskCategory::unspecified);
        scope_.read(unifiedTaskMapProvider).refresh();
    });
    // The direct call after this sets up the line and the button from the value the provider
    // already holds, which may be left from an earlier visit; the listener serves later changes.
    knowledgeBase_ = scope_.listen(selectedKnowledgeBaseIdProvider, this, [this] { showKnowledgeBaseFilter(); });
    showKnowledgeBaseFilter();

    // Without an id the filters stay as they were when the page was opened.
    if (knowledgeBaseId) {
        // After the first frame, as the other screens expect when they open the page focused.
        QPointer<TaskMonitorPage> self(this);
        // A copy for the lambda, because the constructor's parameter is gone by the time the timer
        // fires.
        const QString id = *knowledgeBaseId;
        QTimer::singleShot(0, this, [self, id] {
            if (!self)
                return;
            self->scope_.read(selectedKnowledgeBaseIdProvider).setState(id);
            self->scope_.read(selectedCategoryProvider).setState(TaskCategory::knowledgeBase);
        });
    }
}

// Reached from the tab bar, which has already moved its own underline, so just the stack and the
// chip counts follow here.
void TaskMonitorPage::handleTabChanged(int index)
{
    if (index == selectedTabIndex_)
        return;
    selectedTabIndex_ = index;
    stack_->setCurrentIndex(index);
    filterBar_->setCountScope(index == 0 ? TaskCountScope::active : TaskCountScope::terminal);
}

void TaskMonitorPage::showKnowledgeBaseFilter()
{
    const std::optional<QString>& id = scope_.read(selectedKnowledgeBaseIdProvider).state();
    // An empty id counts as no filter, the same as an unset one.
    const bool shown = id && !id->isEmpty();
    filterLine_->setVisible(shown);
    clearFilter_->setVisible(shown);
    if (!shown)
        return;
    // An id of up to 12 characters is shown whole; one of 13 is cut to its first 12 and "...", so
    // the cut name is 15 long.
    const QString name = id->size() <= kFilterNameLength ? *id : id->left(kFilterNameLength) + QStringLiteral("...");
    filterLine_->setText(tolvane::tr(QStringLiteral("task.knowledge_base_filter"), std::nullopt,
                                     {{QStringLiteral("name"), name}}));
}

} // namespace tolvane
