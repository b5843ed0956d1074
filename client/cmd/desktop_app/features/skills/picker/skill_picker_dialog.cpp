/*
 * Runs the choice of skills for a project from opening to saving. showSkillPicker() starts the
 * loads, shows the dialog and saves the ids it answers. Inside the dialog the chosen ids and the
 * query are local state, while skills, sync and project come from providers; a change to either
 * ends in render(), at once or through scheduleRender(), which rebuilds the banner, budget and
 * list. A tile's dependency badge leads to installDependency(), which prepares a plan, has it
 * reviewed and installs it, checking after each await that the dialog is still there.
 */
#include "features/skills/picker/skill_picker_dialog.h"

#include "features/skills/state/available_skills_notifier.h"
#include "features/skills/picker/mcp_install_plan_prompt.h"
#include "features/skills/picker/repo_sync_banner.h"
#include "features/skills/picker/resource_access_list_view.h"
#include "features/skills/picker/skill_dependency_inspection_dialog.h"
#include "features/skills/picker/skill_item_tile.h"
#include "features/skills/picker/skill_picker_labels.h"
#include "features/skills/picker/skill_picker_search_field.h"
#include "features/skills/picker/skill_selection_saving.h"
#include "features/skills/picker/token_budget_bar.h"
#include "features/skills/state/repo_sync_notifier.h"
#include "features/skills/state/skill_host_install.h"
#include "features/skills/state/skill_list_queries.h"

#include "features/llm/data/skills/skill_secrets.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/selection_picker_frame.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/transparent_list_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kContentHeight = 480;

// Groups appear in this order, and a category not listed here gets no tiles. Each entry needs a
// label from skillCategoryLabel(), because renderBody() dereferences the result unchecked.
const llm::SkillCategory kShownCategories[] = {
    llm::SKILL_CATEGORY_ROLE, llm::SKILL_CATEGORY_DOMAIN, llm::SKILL_CATEGORY_WORKFLOW, llm::SKILL_CATEGORY_CODING};

// The category is captured by value, since the colour function outlives this call. Coding has no
// case of its own and takes the default colour.
ColorFn categoryAccent(llm::SkillCategory category)
{
    return [category](const ThemeData& theme) {
        switch (category) {
        case llm::SKILL_CATEGORY_ROLE:
            return theme.colorScheme.primary;
        case llm::SKILL_CATEGORY_DOMAIN:
            return theme.colorScheme.tertiary;
        case llm::SKILL_CATEGORY_WORKFLOW:
            return statusVisualOf(theme).info;
        default:
            return statusVisualOf(theme).success;
        }
    };
}

// `count` is the number of skills shown in the group after the search, not the total. A label Role
// with 3 skills reads "Role (3)", while the accessible name spells the count out in a sentence.
QWidget* categoryHeader(const SkillLabel& label, llm::SkillCategory category, int count)
{
    auto* header = new QWidget;
    auto* line = rowLayout(header, {0, 0, 0, 0}, 6);
    line->addWidget(glyphLabel(label.glyph, SkillPickerDialog::kHeaderIconSize, categoryAccent(category)));
    line->addWidget(themedLabel(joinedParts({label.text(), QStringLiteral("(%1)").arg(count)}, QStringLiteral(" ")),
        styleLook(&TextTheme::labelLarge, categoryAccent(category))));
    line->addStretch(1);
    header->setAccessibleName(tr(QStringLiteral("skill.picker.category_semantics"), QStringLiteral("{label} 分类，{count} 个技能"),
        {{"label", label.text()}, {"count", count}}));
    return header;
}

// A centred column for the body's states.
template <class Label>
void centre(Label* label)
{
    // The title and the hint may each be left out, so null is accepted.
    if (label)
        label->setAlignment(Qt::AlignCenter);
}

// Any part may be null and is skipped. The label types are template parameters, so a caller that
// passes a bare nullptr has to name them: they cannot be deduced from it.
template <class Title, class Hint>
QWidget* centredState(QWidget* icon, Title* title, Hint* hint, QPushButton* action)
{
    centre(title);
    centre(hint);
    auto* state = new QWidget;
    auto* column = new QVBoxLayout(state);
    column->addStretch(1);
    for (QWidget* part : std::initializer_list<QWidget*>{icon, title, hint, action}) {
        if (auto* text = qobject_cast<QLabel*>(part))
            addAlignedText(column, text, Qt::AlignHCenter);
        else if (part)
            column->addWidget(part, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return state;
}

} // namespace

// Runs as an argument of the delegated constructor, before the base class and the members exist,
// so it must not touch them. Parts carries the widget pointers over to the dialog, which wires
// them up.
SkillPickerDialog::Parts SkillPickerDialog::buildParts()
{
    const SelectionTitleRow heading = selectionTitleRow(QStringLiteral("auto_awesome"), kTitleIconSize,
        tolvane::tr(QStringLiteral("skill.picker.title"), QStringLiteral("选择技能")), QStringLiteral("llm_skill_picker"));

    auto* content = new QWidget;
    // A fixed height keeps the content from jumping as the body changes between spinner, message
    // and list.
    content->setFixedHeight(kContentHeight);
    auto* column = columnLayout(content, {0, 0, 0, 0}, kSectionGap);
    // Empty slots hold the places above the search field, so render() can replace the banner and
    // the bar without disturbing the field, its text or its focus.
    auto* bannerSlot = new QVBoxLayout;
    auto* budgetSlot = new QVBoxLayout;
    column->addLayout(bannerSlot);
    column->addLayout(budgetSlot);
    auto* search = new SkillPickerSearchField;
    column->addWidget(search);
    QVBoxLayout* body = addTransparentListScroll(column).rows;

    // The confirm button's text counts the chosen skills; render() sets it.
    const SelectionPickerFrame picker = selectionPickerFrame(heading, content,
        tolvane::tr(QStringLiteral("skill.picker.title"), QStringLiteral("选择技能")), QString(), QStringLiteral("llm_skill_picker"));
    return Parts{picker.frame, picker.selectAll, picker.clearAll, bannerSlot, budgetSlot, search, body, picker.cancel,
        picker.confirm};
}

SkillPickerDialog::SkillPickerDialog(QWidget* parent, ProviderContainer& scope, QString projectId)
    : SkillPickerDialog(parent, scope, std::move(projectId), buildParts())
{
}

SkillPickerDialog::SkillPickerDialog(QWidget* parent, ProviderContainer& scope, QString projectId, Parts parts)
    : ResponsiveDialog(parent, parts.frame), scope_(scope), projectId_(std::move(projectId)), parts_(parts)
{
    setObjectName(QStringLiteral("llm_skill_picker"));
    connect(parts_.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.confirm, &QPushButton::clicked, this, [this] { finishWith(true); });
    connect(parts_.selectAll, &QPushButton::clicked, this, [this] { selectAll(); });
    // This button and the search field are not among the widgets that render() replaces, so their
    // handlers may rebuild at once; a tile's box lies inside the rebuilt list and may not.
    connect(parts_.clearAll, &QPushButton::clicked, this, [this] {
        selectedIds_.clear();
        render();
    });
    connect(parts_.search, &SkillPickerSearchField::queryChanged, this, [this](const QString& query) {
        query_ = query;
        render();
    });
    // Loads and syncs report through these signals, and changes that arrive close together are
    // merged into one rebuild.
    for (NotifierBase* source : std::initializer_list<NotifierBase*>{&scope_.read(availableSkillsProvider),
             &scope_.read(skillRepoSyncProvider), &scope_.read(currentProjectProvider)})
        connect(source, &NotifierBase::changed, this, [this] { scheduleRender(); });
    // Draws what the providers already hold; a list loaded earlier may not signal again.
    render();
}

// The selection changes at once and only the drawing waits, so a confirm pressed in between
// already counts the new choice.
void SkillPickerDialog::toggle(const QString& id, bool on)
{
    setIdChosen(selectedIds_, id, on);
    scheduleRender();
}

// Goes through the whole list, not just the skills matching the search, and passes over those that
// cannot be selected. With a chosen already and b selectable but c not, the result is a, b.
void SkillPickerDialog::selectAll()
{
    const AvailableSkillsState& state = scope_.read(availableSkillsProvider).state();
    for (const llm::Skill& skill : state.skills) {
        const QString id = QString::fromStdString(skill.skill_id());
        if (state.canSelect(skill) && !selectedIds_.contains(id))
            selectedIds_.append(id);
    }
    render();
}

void SkillPickerDialog::scheduleRender()
{
    // One rebuild a turn later: a toggled box may still be delivering its signal.
    if (renderPending_)
        return;
    // Three changes in one turn post a single call. `this` is the context object, so Qt drops the
    // call if the dialog is destroyed first.
    renderPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before drawing, so a change raised during render() can schedule another
            // pass.
            renderPending_ = false;
            render();
        },
        Qt::QueuedConnection);
}

void SkillPickerDialog::render()
{
    const AvailableSkillsState& state = scope_.read(availableSkillsProvider).state();
    // The saved choice is taken over once, when the first skills arrive, because ids can be
    // checked only against a loaded list. Later reloads skip this and so keep what the user has
    // ticked since.
    if (!initialised_ && !state.skills.empty()) {
        initialised_ = true;
        const ChatProject* project = scope_.read(currentProjectProvider).project();
        const QStringList chosen = project ? project->selectedSkillIds : QStringList();
        for (const llm::Skill& skill : state.skills) {
            const QString id = QString::fromStdString(skill.skill_id());
            // Saved ids that are missing from the list or cannot be selected are left out, and the
            // order becomes that of the list: saved b, a, x against skills a, b, c gives a, b. The
            // last test guards against a repeated id.
            if (state.canSelect(skill) && chosen.contains(id) && !selectedIds_.contains(id))
                selectedIds_.append(id);
        }
    }
    // Counts ids rather than entries, because selectedIds_ holds an id once even if the list
    // repeats it: skills a, a, b count as 2.
    QSet<QString> distinct;
    for (const llm::Skill& skill : state.skills)
        distinct.insert(QString::fromStdString(skill.skill_id()));
    parts_.selectAll->setVisible(initialised_ && selectedIds_.size() < distinct.size());
    parts_.clearAll->setVisible(!selectedIds_.isEmpty());
    parts_.confirm->setText(tolvane::tr(QStringLiteral("common.confirm_count"), QStringLiteral("确认 ({count})"),
        {{"count", int(selectedIds_.size())}}));

    // The banner never updates itself, so it is replaced on each pass; when no sync is running or
    // failed, the new one is hidden.
    clearLayout(parts_.bannerSlot);
    RepoSyncNotifier& repo = scope_.read(skillRepoSyncProvider);
    auto* banner = new RepoSyncBanner(repo.state(), [&repo] { launchGuarded(repo.sync()); });
    parts_.bannerSlot->addWidget(banner);

    clearLayout(parts_.budgetSlot);
    if (initialised_ && !selectedIds_.isEmpty())
        parts_.budgetSlot->addWidget(new TokenBudgetBar(state.totalTokens(selectedIds_), kTokenBudget));

    // With no skills there is nothing to search, and the body shows a spinner or a message
    // instead.
    parts_.search->setVisible(!state.skills.empty());
    renderBody();
}

// Tries the states in order: loading, error, no skills, no match, list. The first three need an
// empty list, so a reload or an error with skills at hand leaves them on screen.
void SkillPickerDialog::renderBody()
{
    clearLayout(parts_.body);
    AvailableSkillsNotifier& skills = scope_.read(availableSkillsProvider);
    const AvailableSkillsState& state = skills.state();
    // Tested before the error, so a retry shows the spinner even if the earlier error is still
    // set.
    if (state.isLoading && state.skills.empty()) {
        parts_.body->addWidget(centredState<QLabel, QLabel>(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), nullptr, nullptr, nullptr), 1);
        return;
    }
    if (state.error && state.skills.empty()) {
        auto* retry = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("llm_skill_picker_retry"));
        setButtonGlyph(retry, QStringLiteral("refresh"));
        connect(retry, &QPushButton::clicked, this, [&skills] { launchGuarded(skills.load()); });
        auto* message = themedElidedLabel(tolvane::tr(QStringLiteral("skill.picker.error_with_detail"),
                                              QStringLiteral("加载技能失败: {error}"), {{"error", *state.error}}),
            3, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_skill_picker_error"));
        parts_.body->addWidget(centredState(glyphLabel(QStringLiteral("error_outline"), kStateIconSize,
                                                [](const ThemeData& theme) { return theme.colorScheme.error; }),
                                   message, static_cast<QLabel*>(nullptr), retry),
            1);
        return;
    }
    if (state.skills.empty()) {
        RepoSyncNotifier& repo = scope_.read(skillRepoSyncProvider);
        auto* sync = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("skill.picker.sync"), QStringLiteral("同步社区技能")),
            QStringLiteral("llm_skill_picker_sync"));
        setButtonGlyph(sync, QStringLiteral("cloud_download"));
        connect(sync, &QPushButton::clicked, this, [&repo] { launchGuarded(repo.sync()); });
        parts_.body->addWidget(
            centredState(glyphLabel(QStringLiteral("auto_awesome"), kStateIconSize, onSurfaceVariant()),
                themedLabel(tolvane::tr(QStringLiteral("skill.picker.empty"), QStringLiteral("暂无可用技能")),
                    styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("llm_skill_picker_empty")),
                themedElidedLabel(tolvane::tr(QStringLiteral("skill.picker.empty.hint"),
                                      QStringLiteral("点击下方按钮同步社区技能，或在设置中创建自定义技能")),
                    2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                sync),
            1);
        return;
    }
    // From here on the list is not empty, so an empty result can only come from the query.
    const std::vector<llm::Skill> filtered = filterSkillsForQuery(state.skills, query_);
    if (filtered.empty()) {
        auto* none = themedLabel(tolvane::tr(QStringLiteral("skill.picker.search_empty"), QStringLiteral("没有匹配的技能")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_skill_picker_search_empty"));
        parts_.body->addWidget(centredState<QLabel, QLabel>(nullptr, none, nullptr, nullptr), 1);
        return;
    }
    const bool compact = BreakpointContextX::isCompact(this);
    Self self(this);
    for (const llm::SkillCategory category : kShownCategories) {
        // The pointers lead into `filtered`, which lives to the end of this method; a tile reads
        // its skill only while it is being built.
        std::vector<const llm::Skill*> group;
        for (const llm::Skill& skill : filtered) {
            if (skill.category() == category)
                group.push_back(&skill);
        }
        // A group emptied by the search loses its header as well.
        if (group.empty())
            continue;
        parts_.body->addWidget(categoryHeader(*skillCategoryLabel(category), category, int(group.size())));
        for (const llm::Skill* skill : group) {
            const QString id = QString::fromStdString(skill->skill_id());
            // No entry means there is no report for this skill; the null pointer then leaves its
            // badge without a click.
            const auto found = state.inspections.find(skill->skill_id());
            const llm::SkillDependencyInspection* inspection = found == state.inspections.end() ? nullptr : &found->second;
            SkillItemTileSettings settings{
                .ticked = selectedIds_.contains(id),
                .selectable = state.canSelect(*skill),
                .compact = compact,
                .inspection = inspection,
                .onToggle = [this, id](bool on) { toggle(id, on); },
                .onOpenInspection = {},
            };
            if (inspection) {
                // The report is copied because the provider's state can change before the click.
                // The handler may use `this`, as it belongs to a tile inside the dialog, but the
                // installer gets the guarded pointer, since its work goes on across awaits.
                settings.onOpenInspection = [this, self, id, report = *inspection] {
                    ResourceAccessListView accessList = scope_.read(resourceAccessListViewProvider);
                    launchGuarded(showSkillDependencyInspection(
                        this, report,
                        [self, id](llm::SkillDependencyStatus status) { return installDependency(self, id, std::move(status)); },
                        std::move(accessList)));
                };
            }
            parts_.body->addWidget(new SkillItemTile(*skill, std::move(settings)));
        }
        parts_.body->addSpacing(kGroupGap);
    }
    // Pushes the groups to the top when they do not fill the height.
    parts_.body->addStretch(1);
}

// Answers true only when the dependency was installed and the picker is still open. A cancel, a
// failure or a closed picker gives false, which leaves the details dialog open if it still exists.
QCoro::Task<bool> SkillPickerDialog::installDependency(Self self, QString skillId, llm::SkillDependencyStatus status)
{
    if (!self || !isHostInstallable(status))
        co_return false;
    // Read from the dialog while it is known to exist; the container itself has to outlive this
    // coroutine.
    ProviderContainer& scope = self->scope_;
    // The holder that prepared the plan installs it: one made anew meanwhile (another account's
    // skills) is not given the plan or its secrets.
    const QPointer<AvailableSkillsNotifier> skills = &scope.read(availableSkillsProvider);
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    QCoro::Task<SkillDependencyInstallPreparation> preparing =
        skills->prepareDependencyInstall(skillId, QString::fromStdString(status.dependency().dependency_id()));
    SkillDependencyInstallPreparation prepared = co_await preparing;
    // Either may have gone during the await: the picker by being closed, the holder by being
    // replaced.
    if (!self || !skills)
        co_return false;
    // The preparation's own error is preferred, and the general text covers a missing plan without
    // one.
    if (!prepared.plan) {
        feedback.error(prepared.error.value_or(tolvane::tr(QStringLiteral("skill.dependency.install_prepare_failed"),
            QStringLiteral("无法生成依赖安装计划"))));
        co_return false;
    }
    McpInstallPlanPrompt review = scope.read(mcpInstallPlanPromptProvider);
    QCoro::Task<std::optional<McpInstallSecrets>> reviewing = review(self, prepared.plan->mcp_server_plan());
    std::optional<McpInstallSecrets> secrets = co_await reviewing;
    // An empty answer is a cancel and ends without a message. If secrets were typed but the picker
    // or the holder has gone meanwhile, they have no receiver and are wiped before being dropped.
    if (!secrets || !self || !skills) {
        if (secrets) {
            for (llm::MCPInstallSecretInput& secret : *secrets)
                wipeSecret(*secret.mutable_value());
        }
        co_return false;
    }
    // The secrets are moved on, so they must not be read here again. `prepared` stays in this
    // frame, which keeps the plan alive during the install.
    QCoro::Task<std::optional<QString>> installing = skills->installDependency(*prepared.plan, std::move(*secrets));
    const std::optional<QString> failure = co_await installing;
    // The holder is no longer needed, so only the picker is checked. If it was closed, the outcome
    // is not reported, even when the install went through.
    if (!self)
        co_return false;
    // The answer is the error text, so a value means failure and nullopt means success.
    if (failure) {
        feedback.error(tolvane::tr(QStringLiteral("skill.dependency.install_failed"),
            QStringLiteral("依赖安装失败，原配置保持不变：{error}"), {{"error", *failure}}));
        co_return false;
    }
    feedback.success(tolvane::tr(QStringLiteral("skill.dependency.install_succeeded"), QStringLiteral("依赖已安装并验证")));
    co_return true;
}

// Without a current project there is nowhere to save a choice, so it warns and ends before
// anything is loaded.
QCoro::Task<void> showSkillPicker(QWidget* parent, ProviderContainer& scope)
{
    const ChatProject* current = scope.read(currentProjectProvider).project();
    if (!current) {
        scope.read(appFeedbackProvider)
            .warning(tr(QStringLiteral("llm.feedback.project_required"), QStringLiteral("请先创建或选择一个项目")));
        co_return;
    }
    // Copied before the dialog opens: the current project can change meanwhile, and the choice
    // must go to the one the picker was opened for.
    const QString projectId = current->id;
    AvailableSkillsNotifier& skills = scope.read(availableSkillsProvider);
    // Loads only when the list is empty and no load is running, so reopening the picker uses the
    // skills already there.
    if (skills.state().skills.empty() && !skills.state().isLoading)
        launchGuarded(skills.load());
    // Not awaited, so the dialog opens without delay and picks up the result through its change
    // signals.
    launchGuarded(scope.read(skillRepoSyncProvider).checkStatus());
    QPointer<SkillPickerDialog> dialog = new SkillPickerDialog(parent, scope, projectId);
    SkillPickerDialog* raw = dialog.data();
    // The ids are read through the callback while the dialog exists, since it may have deleted
    // itself once the await returns.
    QCoro::Task<std::optional<QStringList>> picking = showSelfDeletingDialogReading(raw, [raw] { return raw->selectedIds(); });
    const std::optional<QStringList> chosen = co_await picking;
    // Without an answer the project stays as it was. An empty list is still an answer: confirming
    // with nothing ticked passes on an empty choice.
    if (chosen)
        launchGuarded(updateProjectSelectedSkills(scope, projectId, *chosen));
}

} // namespace tolvane
