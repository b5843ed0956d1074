/*
 * Frames one project with a title bar, the consent panel and three tabs over a stack of pages. The
 * pages get the same scope and project id and read their data from shared providers, so this page
 * passes them no results; it only starts the chapter load and, on refresh, invalidates the project
 * and its roles. All three pages are built at once and stay alive, so switching tabs keeps what a
 * page holds, such as a half-typed folder.
 */
#include "features/voice_production/presentation/pages/detail/project_detail_page.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"
#include "features/voice_production/presentation/pages/detail/chapter_list_panel.h"
#include "features/voice_production/presentation/pages/roles/role_manager_panel.h"
#include "features/voice_production/presentation/pages/detail/synthesis_panel.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// The title label is created before the project watch, since showTitle() writes to it. The pages
// are created before the chapter load is queued, so the chapter panel is already listening when
// the load changes the state.
ProjectDetailPage::ProjectDetailPage(ProviderContainer& scope, QString projectId, std::function<void()> onBack,
    std::function<void(const VoiceProductionChapter&)> onOpenChapter, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId))
{
    setObjectName(QStringLiteral("voice_project_detail_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {12, 10, 12, 0});
    auto* bar = new QHBoxLayout;
    bar->addWidget(pageBackButton(QStringLiteral("voice_project_back"), std::move(onBack), this));
    title_ = themedLabel(QString(), styleLook(&TextTheme::titleLarge, onSurface()));
    bar->addWidget(title_, 1);
    auto* refreshButton = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("voice_project_refresh"));
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    bar->addWidget(refreshButton);
    column->addLayout(bar);
    column->addWidget(new VoiceLanConsentPanel(scope_, projectId_));

    // The three tabs as one-choice segments of the design system.
    auto* tabs = new QWidget;
    tabs->setObjectName(QStringLiteral("voice_project_tabs"));
    auto* segments = rowLayout(tabs, {0, 4, 0, 4}, 0);
    // A QButtonGroup is exclusive by default: checking one segment unchecks the others, and a
    // click on the checked one leaves it checked.
    auto* group = new QButtonGroup(tabs);
    const QList<QPair<QString, QString>> labels = {
        {QStringLiteral("novel.tab_chapters"), QStringLiteral("章节")},
        {QStringLiteral("novel.tab_roles"), QStringLiteral("角色")},
        {QStringLiteral("novel.tab_synthesis"), QStringLiteral("合成")},
    };
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = appButton(ButtonVariant::filterChip, tolvane::tr(labels[i].first, labels[i].second),
            QStringLiteral("voice_project_tab_%1").arg(i));
        segment->setCheckable(true);
        segment->setChecked(i == 0);
        // The button id doubles as the index in pages_, so labels and the pages added below must
        // keep the same order: 0 chapters, 1 roles, 2 synthesis.
        group->addButton(segment, i);
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    column->addWidget(tabs);
    pages_ = new QStackedWidget;
    pages_->addWidget(new ChapterListPanel(scope_, projectId_, std::move(onOpenChapter)));
    pages_->addWidget(new RoleManagerPanel(scope_, projectId_));
    pages_->addWidget(new SynthesisPanel(scope_, projectId_));
    column->addWidget(pages_, 1);
    // idClicked comes from user clicks only. The start needs no signal, as segment 0 is checked
    // above and a QStackedWidget shows the first widget added.
    connect(group, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);

    projectWatch_ = scope_.listen(selectedProjectProvider, this, [this] { showTitle(); });
    showTitle();
    // Queued, so the load changes shared state only after construction is over and control is back
    // in the event loop. With this page as the context, the call is dropped if the page is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this] { launchGuarded(scope_.read(chapterListProvider).load(projectId_)); }, Qt::QueuedConnection);
}

// The chapter list is loaded by an explicit call, while the project and the roles are invalidated
// in their providers. The role provider is keyed by project id, so the roles of other projects are
// left alone.
void ProjectDetailPage::refresh()
{
    launchGuarded(scope_.read(chapterListProvider).load(projectId_));
    scope_.invalidate(selectedProjectProvider);
    scope_.invalidate(roleListProvider(projectId_));
}

void ProjectDetailPage::showTitle()
{
    const auto& project = scope_.read(selectedProjectProvider).state();
    // Both tests are needed: the state can have a value that is itself empty, when no such project
    // was found. That case, loading and an error all show the generic title.
    const bool known = project.hasValue() && project.value();
    title_->setText(known ? project.value()->projectName
                          : tolvane::tr(QStringLiteral("novel.project_detail"), QStringLiteral("项目详情")));
}

} // namespace tolvane::voice_production
