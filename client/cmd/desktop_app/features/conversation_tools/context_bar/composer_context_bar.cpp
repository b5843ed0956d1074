/*
 * Builds the composer's top row from the current project and the bar's width. A project change and
 * a crossing of the compact breakpoint both end in rebuild(), which reads the project again,
 * refreshes labels and highlights and refills the flow layout from empty. The buttons and toggles
 * are created once and reused, while the goal control comes and goes with agent mode. A click on
 * the attachment button only emits a signal; the open state comes back through
 * setAttachmentsOpen().
 */
#include "features/conversation_tools/context_bar/composer_context_bar.h"

#include "features/conversation_tools/context_bar/context_action_button.h"
#include "features/conversation_tools/context_bar/context_bar_services.h"
#include "features/conversation_tools/context_bar/mode_toggles.h"

#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"

#include <QResizeEvent>

namespace tolvane {

namespace {

constexpr int kSpacing = 6;

// A count of 0 uses the plain key, so the chip carries no number; a count of 2 uses the count key
// with `count` = 2.
QString countLabel(const QString& plainKey, const QString& countKey, int count)
{
    return count == 0 ? tolvane::tr(plainKey) : tolvane::tr(countKey, std::nullopt, {{QStringLiteral("count"), count}});
}

} // namespace

ComposerContextBar::ComposerContextBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), flow_(new FlowLayout(kSpacing, kSpacing, this)),
      attachment_(new ContextActionButton(QStringLiteral("attach_file"), false)),
      knowledgeBases_(new ContextActionButton(QStringLiteral("library_books"), false)),
      skills_(new ContextActionButton(QStringLiteral("auto_awesome"), false)), reasoning_(new ReasoningEffortToggle(scope)),
      collaboration_(new CollaborationModeToggle(scope, this)), webSearch_(new WebSearchModeToggle(scope))
{
    // The collaboration mode only joins the row for an agent project: it is the bar's child from
    // the start, so a bar that never showed one does not leave it behind, bound to its scope.
    setObjectName(QStringLiteral("llm_composer_context_bar"));
    flow_->setContentsMargins(0, 0, 0, 0);
    attachment_->setObjectName(QStringLiteral("llm_context_attachment"));
    knowledgeBases_->setObjectName(QStringLiteral("llm_context_knowledge_base"));
    skills_->setObjectName(QStringLiteral("llm_context_skill"));
    attachment_->setLabel(tolvane::tr(QStringLiteral("chat.input.attachment")));
    connect(attachment_, &QPushButton::clicked, this, &ComposerContextBar::attachmentsToggleRequested);
    connect(knowledgeBases_, &QPushButton::clicked, this, [this] {
        // The services are read at each click, not stored. A picker may be an empty std::function,
        // and calling one of those throws, hence the test.
        const ContextBarServices services = scope_.read(contextBarServicesProvider);
        if (services.openKnowledgeBasePicker)
            services.openKnowledgeBasePicker(this, scope_);
    });
    connect(skills_, &QPushButton::clicked, this, [this] {
        const ContextBarServices services = scope_.read(contextBarServicesProvider);
        if (services.openSkillPicker)
            services.openSkillPicker(this, scope_);
    });
    // Must be set before the first rebuild(), which hands it to the buttons. Later resizes rebuild
    // only when this value changes.
    compact_ = Breakpoints::isCompact(width());
    projectWatch_ = scope_.listen(currentProjectProvider, this, [this] { rebuild(); });
    rebuild();
}

// Returns a copy, so a caller's value does not hang on the notifier's pointer; nullopt when there
// is no current project.
std::optional<ChatProject> ComposerContextBar::project() const
{
    const ChatProject* current = scope_.read(currentProjectProvider).project();
    return current ? std::optional(*current) : std::nullopt;
}

void ComposerContextBar::setAttachmentsOpen(bool open)
{
    // Remembered because rebuild() applies it again. No signal is emitted here, so the composer
    // can report its state without causing another toggle request.
    attachmentsOpen_ = open;
    attachment_->setActive(open);
}

void ComposerContextBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool compact = Breakpoints::isCompact(event->size().width());
    // Resizes within one form leave the row alone. The new value is stored first because rebuild()
    // reads it.
    if (compact != compact_) {
        compact_ = compact;
        rebuild();
    }
}

void ComposerContextBar::rebuild()
{
    const std::optional<ChatProject> current = project();
    // Without a project both counts are 0 and the row takes its non-agent form.
    const int knowledgeBases = current ? current->selectedKBToolCount() : 0;
    const int skills = current ? int(current->selectedSkillIds.size()) : 0;
    const bool agent = current && current->isAgent();

    for (ContextActionButton* button : {attachment_, knowledgeBases_, skills_})
        button->setCompact(compact_);
    attachment_->setActive(attachmentsOpen_);
    knowledgeBases_->setLabel(countLabel(QStringLiteral("chat.input.knowledge_base"),
        QStringLiteral("chat.input.knowledge_base_count"), knowledgeBases));
    knowledgeBases_->setActive(knowledgeBases > 0);
    skills_->setLabel(countLabel(QStringLiteral("chat.input.skill"), QStringLiteral("chat.input.skill_count"), skills));
    skills_->setActive(skills > 0);

    // A width change arrives as a resize, which can come while the goal control is inside its own
    // show (a show lays out the windows above it): the control takes the new form in place and
    // only leaves, deferred, with the agent mode.
    if (goal_ && !agent) {
        retireWidget(goal_);
        // Cleared by hand: the control is deleted later, and until then the QPointer would still
        // point to it, so goalControl() would return a control on its way out.
        goal_ = nullptr;
    }

    // Deleting a layout item leaves its widget alive, so the same widgets can be added again
    // below, in the order they appear in the row.
    while (flow_->count() > 0)
        delete flow_->takeAt(0);
    if (agent) {
        if (goal_)
            goal_->setCompact(compact_);
        else
            goal_ = new GoalComposerControl(scope_, compact_, this);
        flow_->addWidget(goal_);
    }
    flow_->addWidget(attachment_);
    flow_->addWidget(knowledgeBases_);
    flow_->addWidget(skills_);
    flow_->addWidget(reasoning_);
    // Outside agent mode the toggle is not in the layout but is still a child of the bar, so it
    // has to be hidden explicitly.
    collaboration_->setVisible(agent);
    if (agent)
        flow_->addWidget(collaboration_);
    flow_->addWidget(webSearch_);
    updateGeometry();
}

} // namespace tolvane
