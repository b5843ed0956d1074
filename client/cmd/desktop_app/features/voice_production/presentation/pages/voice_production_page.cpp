/*
 * Builds a page that switches between a quick speech panel and a list of project cards, with
 * detail and editor pages pushed over both on one stack. The project list provider holds the data:
 * refresh, retry, deletion and a successful creation end in a call on it, and the listener set up
 * in the constructor answers with showProjects, which picks the one view to show and syncs the
 * cards. The views are built once and then shown or hidden, so buildProjectViews has to run before
 * the first showProjects. Work that awaits goes through launchGuarded and carries what it needs
 * after the wait.
 */
#include "features/voice_production/presentation/pages/voice_production_page.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"
#include "features/voice_production/presentation/pages/creation/create_project_dialog.h"
#include "features/voice_production/presentation/pages/detail/project_detail_page.h"
#include "features/voice_production/presentation/pages/editor/chapter_editor_page.h"
#include "features/voice_production/presentation/pages/native_quick_tts_panel.h"
#include "features/voice_production/presentation/pages/voice_project_card.h"
#include "features/voice_production/presentation/pages/voice_project_keys.h"
#include "features/voice_production/presentation/pages/voice_workbench_providers.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/navigation/tool_page_stack.h"
#include "core/widgets/layout/centred_content_holder.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

using namespace voice_production;

namespace {
constexpr int kMargin = 20;
// Caps the list's own box only; the header and the mode selector above it keep the full width of
// the page.
constexpr int kListMaxWidth = 1040;
constexpr int kCardGap = 12;

} // namespace

VoiceProductionPage::VoiceProductionPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("voice_production_page"));
    fillWithThemeSurface(this);
    auto* workbench = new QWidget;
    // The workbench is the base of the stack; openProject pushes over it, and the pop callbacks
    // given to the pushed pages lead back to it.
    stack_ = new ToolPageStack(workbench);
    auto* page = columnLayout(this, {0, 0, 0, 0});
    page->addWidget(stack_);
    auto* column = columnLayout(workbench, {kMargin, 14, kMargin, kMargin}, 12);

    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("graphic_eq"), 28, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.title"), QStringLiteral("语音工作台")),
        styleLook(&TextTheme::headlineSmall, onSurface())));
    titles->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("voice_production.subtitle"),
                                            QStringLiteral("快速试听 TTS，或制作完整的有声书项目")),
        1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(titles, 1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("voice_projects_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { launchGuarded(scope_.read(projectListProvider).load()); });
    header->addWidget(refresh);
    column->addLayout(header);
    column->addWidget(new VoiceLanConsentPanel(scope_, QString()));

    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("voice_workbench_mode_selector"));
    auto* segments = rowLayout(selector, {0, 0, 0, 0}, 0);
    quickSegment_ = appButton(ButtonVariant::filterChip,
        tolvane::tr(QStringLiteral("voice_production.mode.quick_tts"), QStringLiteral("快速 TTS")), QStringLiteral("voice_workbench_mode_quick"));
    audiobookSegment_ = appButton(ButtonVariant::filterChip,
        tolvane::tr(QStringLiteral("voice_production.mode.audiobook"), QStringLiteral("有声书项目")), QStringLiteral("voice_workbench_mode_audiobook"));
    // A checkable button flips its own check on a click, before clicked is emitted. setMode then
    // writes both checks, so a click on the segment that is already on leaves it on instead of
    // clearing it.
    for (auto* segment : {quickSegment_, audiobookSegment_}) {
        segment->setCheckable(true);
        segments->addWidget(segment);
    }
    connect(quickSegment_, &QPushButton::clicked, this, [this] { setMode(VoiceWorkbenchMode::quickTts); });
    connect(audiobookSegment_, &QPushButton::clicked, this, [this] { setMode(VoiceWorkbenchMode::audiobook); });
    column->addWidget(selector, 0, Qt::AlignLeft);

    body_ = new QStackedWidget;
    auto* scroll = framelessScrollArea();
    auto* holder = new QWidget;
    auto* outer = rowLayout(holder, {16, 8, 16, 80});
    auto* listBox = new QWidget;
    listBox->setMaximumWidth(kListMaxWidth);
    list_ = columnLayout(listBox, {0, 0, 0, 0}, kCardGap);
    outer->addWidget(listBox, 1);
    scroll->setWidget(holder);
    projects_ = scroll;
    // The project list is the only page added here; setMode adds the quick panel when it is first
    // asked for.
    body_->addWidget(projects_);
    column->addWidget(body_, 1);
    newProject_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.new_project"), QStringLiteral("新建项目")),
        QStringLiteral("voice_new_project"));
    setButtonGlyph(newProject_, QStringLiteral("add"));
    newProject_->setCursor(Qt::PointingHandCursor);
    connect(newProject_, &QPushButton::clicked, this, [this] {
        CreateProjectDialog::open(this, scope_, [this](ProjectCreation request) { createProject(std::move(request)); });
    });
    column->addWidget(newProject_, 0, Qt::AlignRight);

    // The order down to the end matters: showProjects touches the views, so they come first, and
    // the listener is in place before the load, so the load's changes reach the page. The direct
    // showProjects call shows what the provider already holds without waiting for a change.
    buildProjectViews();
    projectsWatch_ = scope_.listen(projectListProvider, this, [this] { showProjects(); });
    // The mode_ field already says audiobook, but the checks and the button's visibility are not
    // set until setMode has run once.
    setMode(VoiceWorkbenchMode::audiobook);
    showProjects();
    // Queued, so the load starts from the event loop after the constructor has returned. With the
    // page as context object, the call is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(this, [this] { launchGuarded(scope_.read(projectListProvider).load()); }, Qt::QueuedConnection);
}

// Runs in full even when the mode is the same as before: the constructor needs that for its first
// call, and so does a click on the checked segment. For the quick segment, such a click therefore
// starts the panel over. setChecked does not emit clicked, so the two lines below cannot call back
// into this method.
void VoiceProductionPage::setMode(VoiceWorkbenchMode mode)
{
    mode_ = mode;
    quickSegment_->setChecked(mode == VoiceWorkbenchMode::quickTts);
    audiobookSegment_->setChecked(mode == VoiceWorkbenchMode::audiobook);
    newProject_->setVisible(mode == VoiceWorkbenchMode::audiobook);
    if (mode == VoiceWorkbenchMode::quickTts) {
        // Made the first time; each later switch starts it over, so inspection runs again and the
        // inputs are back to their defaults as on a first showing.
        if (quickPanel_) {
            quickPanel_->startOver();
        } else {
            // The gateway may be null here, because its provider's default holds none until the
            // host overrides it. The second provider yields a factory, which is called at once to
            // make the player handed to the panel.
            quickPanel_ = new NativeQuickTtsPanel(scope_.read(quickTtsGatewayProvider), scope_.read(audioFilePlayerFactoryProvider)());
            body_->addWidget(quickPanel_);
        }
        body_->setCurrentWidget(quickPanel_);
    } else {
        body_->setCurrentWidget(projects_);
        // There is no panel until quick speech has been chosen once, as in the constructor's call.
        // After that it stays in the stack and is told that it has been left.
        if (quickPanel_) {
            quickPanel_->leave();
        }
    }
}

// Puts four siblings into the list's column: loading, failure, empty and the cards. They are all
// added here, and showProjects leaves exactly one of them visible.
void VoiceProductionPage::buildProjectViews()
{
    const auto retryLoad = [this] { launchGuarded(scope_.read(projectListProvider).load()); };
    loading_ = centredContentHolder(new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary)));
    list_->addWidget(loading_);

    auto* failureBox = new QWidget;
    auto* failureColumn = new QVBoxLayout(failureBox);
    const ColorFn error = [](const ThemeData& t) { return t.colorScheme.error; };
    failureColumn->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, error), 0, Qt::AlignHCenter);
    // Starts blank; showProjects writes the provider's error into it just before choosing the
    // failure view.
    failureText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    addAlignedText(failureColumn, failureText_, Qt::AlignHCenter);
    auto* retry = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
        QStringLiteral("voice_projects_retry"));
    connect(retry, &QPushButton::clicked, this, retryLoad);
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failure_ = centredContentHolder(failureBox);
    list_->addWidget(failure_);

    auto* emptyBox = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->addWidget(glyphLabel(QStringLiteral("menu_book"), 64,
                               [](const ThemeData& t) {
                                   QColor c = t.colorScheme.onSurfaceVariant;
                                   c.setAlphaF(0.4);
                                   return c;
                               }),
        0, Qt::AlignHCenter);
    addAlignedText(emptyColumn, themedLabel(tolvane::tr(QStringLiteral("novel.no_project"), QStringLiteral("暂无配音项目")),
                                    styleLook(&TextTheme::titleMedium, onSurfaceVariant())), Qt::AlignHCenter);
    addAlignedText(emptyColumn, themedLabel(tolvane::tr(QStringLiteral("novel.first_project_hint"),
                                                QStringLiteral("点击右下角按钮创建第一个项目")),
                                    styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    empty_ = centredContentHolder(emptyBox);
    list_->addWidget(empty_);

    cardsBox_ = new QWidget;
    cardColumn_ = columnLayout(cardsBox_, {0, 0, 0, 0}, kCardGap);
    // Takes up the spare height, so that a short list of cards stays at the top.
    cardColumn_->addStretch(1);
    list_->addWidget(cardsBox_, 1);
    // Cards are matched to projects by id, so a reload updates the card of a known project in
    // place. The callbacks capture the id by value and not the project, since the reference passed
    // in belongs to the list and a later reload can replace what it holds.
    cards_ = std::make_unique<KeyedWidgets<VoiceProductionProject, VoiceProjectCard>>(KeyedWidgets<VoiceProductionProject, VoiceProjectCard>::Parts{
        .keyOf = [](const VoiceProductionProject& project) { return project.projectId; },
        .make = [this](const VoiceProductionProject& project) {
            return new VoiceProjectCard(
                project, [this, id = project.projectId] { openProject(id); },
                [this, id = project.projectId] {
                    // Looks the project up when delete is chosen, so the dialog asks for the
                    // current name even if it changed after the card was made. If the id is no
                    // longer listed, no dialog opens.
                    for (const auto& listed : scope_.read(projectListProvider).state().projects()) {
                        if (listed.projectId == id) {
                            confirmDelete(listed);
                        }
                    }
                });
        },
        .update = [](VoiceProjectCard* card, const VoiceProductionProject& project) { card->setProject(project); }});
}

// Cards win whenever there is at least one project, even during a load or after an error, so a
// refresh does not blank the list. Only an empty list goes on to the other views, in the order
// loading, failure, empty: with no projects, a load under way and an error still set, the loading
// view shows.
void VoiceProductionPage::showProjects()
{
    const auto& state = scope_.read(projectListProvider).state();
    QWidget* shown = cardsBox_;
    if (state.projects().empty()) {
        if (state.isLoading()) {
            shown = loading_;
        } else if (state.error()) {
            failureText_->setText(*state.error());
            shown = failure_;
        } else {
            shown = empty_;
        }
    }
    const auto& projects = state.projects();
    // Synced for an empty list too, so the cards keep step with the state whichever view is shown.
    placeInOrder(cardColumn_, cards_->sync(QList<VoiceProductionProject>(projects.begin(), projects.end())));
    for (QWidget* view : {loading_, failure_, empty_, cardsBox_}) {
        view->setVisible(view == shown);
    }
}

// The selected id is set before the page is built, so anything that reads it during construction
// already finds this project; the chapter id below follows the same order. Each pop callback goes
// back one level: from the editor to the detail page, and from there to the workbench.
void VoiceProductionPage::openProject(const QString& projectId)
{
    scope_.read(selectedProjectIdProvider).setState(projectId);
    stack_->push(new ProjectDetailPage(
        scope_, projectId, [this] { stack_->pop(); },
        [this, projectId](const VoiceProductionChapter& chapter) {
            scope_.read(selectedChapterIdProvider).setState(chapter.chapterId);
            stack_->push(new ChapterEditorPage(scope_, projectId, chapter.chapterId, chapter.title, [this] { stack_->pop(); }));
        }));
}

void VoiceProductionPage::createProject(ProjectCreation request)
{
    // The dialog is gone by now, so a failure goes to the app's feedback rather than to it.
    ProviderContainer* scope = &scope_;
    // Captures the container and not the page, because the page may be gone by the time the
    // service answers. The container itself has to outlive the work.
    launchGuarded([scope, request = std::move(request)]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->createProject(request);
        } catch (...) {
            scope->read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("novel.create_failed"), QStringLiteral("创建失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}), {.dataState = AppFeedbackDataState::unchanged});
            co_return;
        }
        // Reached only after a successful creation. It stands outside the try, so a failing reload
        // is not reported as a failed creation.
        co_await scope->read(projectListProvider).load();
    });
}

// The project's name serves twice: it fills the prompts the user reads, and it is passed on its
// own as the name to be typed.
void VoiceProductionPage::confirmDelete(const VoiceProductionProject& project)
{
    const TrArgs name = {{QStringLiteral("name"), project.projectName}};
    const QString message = tolvane::tr(QStringLiteral("novel.confirm_delete_project"),
        QStringLiteral("确定要删除「{name}」吗？\n相关音频文件也将被删除。"), name);
    const QString label = tolvane::tr(QStringLiteral("common.type_name_to_confirm"), QStringLiteral("输入“{name}”以确认"), name);
    NamedDangerOptions options;
    options.confirmKey = VoiceProjectKeys::deleteConfirm(project.projectId);
    options.cancelKey = VoiceProjectKeys::deleteCancel(project.projectId);
    QPointer<VoiceProductionPage> self(this);
    // The project and the texts are captured as copies, since the project reference points into
    // the provider's list, which can be reloaded while the dialog is open.
    launchGuarded([self, project, message, label, options]() -> QCoro::Task<void> {
        const auto answer = co_await AppDialog::confirmNamedDanger(self, tolvane::tr(QStringLiteral("common.confirm"), QStringLiteral("确认")),
            message, project.projectName, label, VoiceProjectKeys::deleteName(project.projectId), options);
        // Only an answer equal to true deletes. The page must also still exist, because the
        // container is reached through it; after the call below has started, the page is not used
        // again.
        if (self && answer == true) {
            co_await self->scope_.read(projectListProvider).deleteProject(project.projectId);
        }
    });
}

void registerVoiceProductionScreen(ProviderContainer& scope)
{
    // The factory keeps a reference to the container, which therefore has to live as long as the
    // registration. The page is made without a parent, so the caller has to take it over.
    RoutePages::instance().registerScreen(QStringLiteral("VoiceProductionPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new VoiceProductionPage(scope); });
}

} // namespace tolvane
