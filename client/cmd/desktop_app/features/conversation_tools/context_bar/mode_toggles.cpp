/*
 * Implements tool buttons that each show one setting held in the provider scope and write the
 * user's choice back to it. Reasoning effort and collaboration mode offer a menu, while web search
 * flips its switch directly. No button keeps its own copy of the setting: a choice goes to the
 * provider, and the listeners set up in the constructors call refresh(), which reads the value
 * again and redraws. Saving the web search switch is asynchronous, and saving_ keeps two saves
 * from overlapping.
 */
#include "features/conversation_tools/context_bar/mode_toggles.h"

#include "features/chat/controller/composer_run_choices.h"
#include "features/chat/state/message_list_providers.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/mcp/state/web_search_config_notifier.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

namespace {

constexpr int kToggleSize = 34;
constexpr double kToggleGlyphSize = 20;

// The glyph in the primary colour while the mode is in force, muted otherwise.
void tint(QToolButton* button, bool inForce)
{
    const ThemeData& theme = themeOf(button);
    const QColor colour = inForce ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
    // Also hides the arrow that a tool button with a menu would draw beside the glyph. HexArgb
    // keeps the colour's alpha.
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; } QToolButton::menu-indicator { image: none; width: 0; }")
                              .arg(colour.name(QColor::HexArgb)));
}

void shape(QToolButton* button, const QString& key, const QString& glyph)
{
    button->setObjectName(key);
    button->setProperty("variant", variantName(IconButtonVariant::standard));
    button->setFixedSize(kToggleSize, kToggleSize);
    // The glyph is text set in the icon font, which is why tint() can colour it through the style
    // sheet's text colour.
    button->setFont(iconFont(kToggleGlyphSize));
    button->setText(glyph);
    button->setCursor(Qt::PointingHandCursor);
}

void setTip(QToolButton* button, const QString& tip)
{
    button->setToolTip(tip);
    // The button's text is a glyph name, so assistive tools are given the tip instead.
    button->setAccessibleName(tip);
}

// Holds translation keys, not texts: they are translated where they are used, so the table can be
// constexpr.
struct ModeLook {
    RunCollaborationMode mode;
    const char* glyph;
    const char* tooltipKey;
    const char* labelKey;
};

// The order matters: the collaboration menu is filled in this order, and its icons are later
// matched to the entries by index.
constexpr ModeLook kModes[] = {
    {RunCollaborationMode::execute, "play_arrow", "chat.input.collaboration_execute", "chat.input.collaboration_execute_label"},
    {RunCollaborationMode::plan, "account_tree", "chat.input.collaboration_plan", "chat.input.collaboration_plan_label"},
    {RunCollaborationMode::review, "rate_review", "chat.input.collaboration_review", "chat.input.collaboration_review_label"},
};

const ModeLook& lookOf(RunCollaborationMode mode)
{
    for (const ModeLook& look : kModes) {
        if (look.mode == mode)
            return look;
    }
    // A mode missing from the table looks like `execute`, the same fallback as in
    // collaborationModeName().
    return kModes[0];
}

QString glyphOf(RunCollaborationMode mode)
{
    return QLatin1String(lookOf(mode).glyph);
}

QString reasoningEffortLabel(RunReasoningEffort effort)
{
    switch (effort) {
    case RunReasoningEffort::disabled:
        return tolvane::tr(QStringLiteral("chat.input.reasoning_effort_disabled"));
    case RunReasoningEffort::low:
        return tolvane::tr(QStringLiteral("chat.input.reasoning_effort_low"));
    case RunReasoningEffort::medium:
        return tolvane::tr(QStringLiteral("chat.input.reasoning_effort_medium"));
    case RunReasoningEffort::high:
        return tolvane::tr(QStringLiteral("chat.input.reasoning_effort_high"));
    // Leaves the switch for the shared return below, so a value outside the enum is also labelled
    // automatic.
    case RunReasoningEffort::automatic:
        break;
    }
    return tolvane::tr(QStringLiteral("chat.input.reasoning_effort_automatic"));
}

} // namespace

// Not translated, unlike reasoningEffortLabel(), so object names built from it stay the same in
// every language: `high` gives "llm-reasoning-effort-high".
QString reasoningEffortName(RunReasoningEffort effort)
{
    switch (effort) {
    case RunReasoningEffort::automatic:
        return QStringLiteral("automatic");
    case RunReasoningEffort::disabled:
        return QStringLiteral("disabled");
    case RunReasoningEffort::low:
        return QStringLiteral("low");
    case RunReasoningEffort::medium:
        return QStringLiteral("medium");
    case RunReasoningEffort::high:
        return QStringLiteral("high");
    }
    return QStringLiteral("automatic");
}

QString collaborationModeName(RunCollaborationMode mode)
{
    switch (mode) {
    case RunCollaborationMode::execute:
        return QStringLiteral("execute");
    case RunCollaborationMode::plan:
        return QStringLiteral("plan");
    case RunCollaborationMode::review:
        return QStringLiteral("review");
    }
    return QStringLiteral("execute");
}

QList<RunReasoningEffort> offeredReasoningEfforts(const ModelReasoningCapabilities& capabilities)
{
    // Supported efforts of low, high, low give automatic, low, high; an empty list gives automatic
    // alone. The check also keeps `automatic` from appearing twice if the capabilities list it.
    QList<RunReasoningEffort> offered{RunReasoningEffort::automatic};
    for (RunReasoningEffort effort : capabilities.supportedEfforts) {
        if (!offered.contains(effort))
            offered << effort;
    }
    return offered;
}

ReasoningEffortToggle::ReasoningEffortToggle(ProviderContainer& scope, QWidget* parent)
    : QToolButton(parent), scope_(scope), menu_(new QMenu(this))
{
    shape(this, QStringLiteral("llm-reasoning-effort"), QStringLiteral("psychology"));
    setTip(this, tolvane::tr(QStringLiteral("chat.input.reasoning_effort")));
    // A click opens the menu at once; the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &ReasoningEffortToggle::rebuildEntries);
    // The effort in force and the efforts on offer are worked out from the scope, so a new choice,
    // another project or a changed provider list each call for a redraw.
    effortWatch_ = scope_.listen(reasoningEffortProvider, this, [this] { refresh(); });
    projectWatch_ = scope_.listen(currentProjectProvider, this, [this] { refresh(); });
    providersWatch_ = scope_.listen(llmProviderListProvider, this, [this] { refresh(); });
    watchTheme(this, [this] { refresh(); });
}

ModelReasoningCapabilities ReasoningEffortToggle::capabilities() const
{
    return currentModelReasoningCapabilities(scope_);
}

RunReasoningEffort ReasoningEffortToggle::effective() const
{
    return currentReasoningEffort(scope_);
}

void ReasoningEffortToggle::choose(RunReasoningEffort effort)
{
    // Only writes the provider; the tint and the check mark follow through effortWatch_.
    scope_.read(reasoningEffortProvider).setState(effort);
}

void ReasoningEffortToggle::refresh()
{
    // `automatic` counts as in force, so only `disabled` gives the muted colour.
    tint(this, effective() != RunReasoningEffort::disabled);
    rebuildEntries();
}

void ReasoningEffortToggle::rebuildEntries()
{
    // clear() also deletes the actions the menu owns, so a pointer to an entry must not be kept
    // across a refresh or a reopening of the menu.
    menu_->clear();
    const RunReasoningEffort current = effective();
    for (RunReasoningEffort effort : offeredReasoningEfforts(capabilities())) {
        const QString name = reasoningEffortName(effort);
        QAction* item = menu_->addAction(reasoningEffortLabel(effort));
        item->setObjectName(QStringLiteral("llm-reasoning-effort-") + name);
        item->setCheckable(true);
        // Each entry is compared by itself, without an action group: if the effort in force is not
        // on offer, no entry is checked.
        item->setChecked(effort == current);
        connect(item, &QAction::triggered, this, [this, effort] { choose(effort); });
    }
}

CollaborationModeToggle::CollaborationModeToggle(ProviderContainer& scope, QWidget* parent)
    : QToolButton(parent), scope_(scope), menu_(new QMenu(this))
{
    shape(this, QStringLiteral("llm-collaboration-mode"), glyphOf(RunCollaborationMode::execute));
    setPopupMode(QToolButton::InstantPopup);
    setMenu(menu_);
    // The modes are fixed, so the entries are built once here, unlike the reasoning menu, which is
    // rebuilt.
    for (const ModeLook& look : kModes) {
        const QString name = collaborationModeName(look.mode);
        QAction* item = menu_->addAction(tolvane::tr(QLatin1String(look.labelKey)));
        item->setObjectName(QStringLiteral("llm-collaboration-mode-") + name);
        const RunCollaborationMode mode = look.mode;
        connect(item, &QAction::triggered, this, [this, mode] { choose(mode); });
    }
    // The icons follow the theme; no item is marked as current.
    watchTheme(this, [this] {
        const QColor colour = themeOf(this).colorScheme.onSurfaceVariant;
        // Entry i takes the glyph of kModes[i]. An entry added to the menu but not to the table
        // would read past its end.
        for (int index = 0; index < menu_->actions().size(); ++index)
            menu_->actions().at(index)->setIcon(QIcon(glyphPixmap(QLatin1String(kModes[index].glyph), kToggleGlyphSize, colour,
                devicePixelRatioF())));
        refresh();
    });
    modesWatch_ = scope_.listen(runCollaborationModeProvider, this, [this] { refresh(); });
    // The mode is stored per thread, so switching projects can change it without any write to the
    // mode provider.
    projectWatch_ = scope_.listen(currentProjectProvider, this, [this] { refresh(); });
}

QString CollaborationModeToggle::threadId() const
{
    const ChatProject* project = scope_.read(currentProjectProvider).project();
    // Empty without a project. mode() and choose() both use this id, so a choice is read back
    // under the key it was written to.
    return project ? project->threadId : QString();
}

RunCollaborationMode CollaborationModeToggle::mode() const
{
    return scope_.read(runCollaborationModeProvider).modeOf(threadId());
}

void CollaborationModeToggle::choose(RunCollaborationMode mode)
{
    scope_.read(runCollaborationModeProvider).setMode(threadId(), mode);
}

void CollaborationModeToggle::refresh()
{
    const RunCollaborationMode current = mode();
    setText(glyphOf(current));
    setTip(this, tolvane::tr(QLatin1String(lookOf(current).tooltipKey)));
    // `execute` is shown muted as the ordinary mode; plan and review get the primary colour.
    tint(this, current != RunCollaborationMode::execute);
}

WebSearchModeToggle::WebSearchModeToggle(ProviderContainer& scope, QWidget* parent) : QToolButton(parent), scope_(scope)
{
    shape(this, QStringLiteral("llm-web-search"), QStringLiteral("travel_explore"));
    setTip(this, tolvane::tr(QStringLiteral("chat.input.web_search")));
    connect(this, &QToolButton::clicked, this, [this] { launchGuarded(toggle()); });
    watchTheme(this, [this] { refresh(); });
    configWatch_ = scope_.listen(webSearchConfigProvider, this, [this] { refresh(); });
    // Started after the listener is in place, so that the arrival of the configuration can trigger
    // refresh(). Until then config() is empty and the glyph muted.
    launchGuarded(scope_.read(webSearchConfigProvider).load());
}

std::optional<WebSearchConfig> WebSearchModeToggle::config() const
{
    const WebSearchConfigState& state = scope_.read(webSearchConfigProvider).state();
    // The `loaded` flag keeps a configuration that has not arrived yet from being taken for one
    // with the switch off.
    return state.loaded ? std::optional(state.config) : std::nullopt;
}

void WebSearchModeToggle::refresh()
{
    const std::optional<WebSearchConfig> current = config();
    tint(this, current && current->enabled);
}

QCoro::Task<void> WebSearchModeToggle::toggle()
{
    static const TaggedLogger log(QStringLiteral("ContextBar"));
    const std::optional<WebSearchConfig> current = config();
    // Before loading there is no value to flip. During a save a second click is dropped, not
    // queued: it could otherwise start from a value about to change.
    if (!current || saving_)
        co_return;
    // The button may be destroyed while the save is awaited. The scope reference is therefore
    // copied into the coroutine, and after the wait members are touched only through `self`.
    const QPointer<WebSearchModeToggle> self(this);
    ProviderContainer& scope = scope_;
    saving_ = true;
    try {
        // Starting the save inside the try sends both an immediate throw and a failure during the
        // wait to the same handler. Only `enabled` differs from the loaded configuration.
        QCoro::Task<void> saving =
            scope.read(webSearchConfigProvider).save(current->copyWith({.enabled = !current->enabled}));
        co_await saving;
    } catch (...) {
        // The failure is logged and shown to the user but not rethrown, so control still reaches
        // the reset of saving_ below.
        log.w(QStringLiteral("web search setting not saved"), {.error = LogError(std::current_exception())});
        scope.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()),
            {.dataState = AppFeedbackDataState::unchanged});
    }
    // Runs after success and failure alike; without the reset every later click would be ignored.
    if (self)
        self->saving_ = false;
}

} // namespace tolvane
