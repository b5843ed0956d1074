/*
 * Runs the hook settings dialog: two tabs for saved hooks and run audits, a reload, and a guided
 * way to add a hook. The widgets are created before the base class, then connected in the
 * constructor. Data flows one way: actions go to the notifier behind lifecycleHookProvider, its
 * state changes call render(), and render() sets the widgets from that state. Adding a hook is a
 * coroutine that passes through the draft dialog, a preview, a confirmation and the save, and it
 * checks after each wait that the page still exists.
 */
#include "features/lifecycle_hooks/lifecycle_hook_settings_page.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/lifecycle_hooks/lifecycle_hook_draft_dialog.h"
#include "features/lifecycle_hooks/lifecycle_hook_lists.h"
#include "features/lifecycle_hooks/lifecycle_hook_preview_dialog.h"
#include "features/lifecycle_hooks/state/lifecycle_hook_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("LifecycleHookSettings"));

// A handler without events cannot make a draft, so it does not count as one to add a hook with.
bool offersHandler(const LifecycleHookState& state)
{
    return !LifecycleHookDraftForm::offeredHandlers(state.handlers).empty();
}

// The lists hold only text: the area stays a Tab stop, for the arrow keys to scroll it, and a
// screen reader names it after its tab.
QScrollArea* scrollArea(const QString& key, const QString& name)
{
    auto* scroll = new QScrollArea;
    followContentForTabStop(scroll);
    scroll->setObjectName(key);
    scroll->setAccessibleName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list fill the width of the area, so its cards grow and shrink with the dialog.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// Runs while the constructor arguments are being made, before the base class exists, so it must
// not touch the page itself. It returns the widgets in Parts and leaves connecting them to the
// constructor.
LifecycleHookSettingsPage::Parts LifecycleHookSettingsPage::buildParts(QWidget* parent)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 10);

    auto* bar = new QHBoxLayout;
    auto* configsTab = appButton(ButtonVariant::filterChip, t("settings.lifecycle_hooks.configs", "配置"),
        QStringLiteral("lifecycle_hook_tab_configs"));
    auto* auditsTab = appButton(ButtonVariant::filterChip, t("settings.lifecycle_hooks.audits", "审计"),
        QStringLiteral("lifecycle_hook_tab_audits"));
    // Being checkable does not make the two exclude each other; showTab() sets both states by
    // hand.
    for (QPushButton* tab : {configsTab, auditsTab}) {
        tab->setCheckable(true);
        tab->setAutoDefault(false);
        bar->addWidget(tab);
    }
    bar->addStretch(1);
    auto* add = appIconButton(IconButtonVariant::standard, QStringLiteral("add"),
        t("settings.lifecycle_hooks.add", "新增 Hook"), QStringLiteral("lifecycle_hook_add"));
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("lifecycle_hook_refresh"));
    bar->addWidget(add);
    bar->addWidget(refresh);
    column->addLayout(bar);

    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("lifecycle_hook_progress"));
    // Equal minimum and maximum make Qt show a busy indicator, which suits a load without a known
    // length.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(4);
    column->addWidget(progress);

    // The error line above the lists, tinted with the theme's error container.
    auto* banner = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.errorContainer; }, 10);
    banner->setObjectName(QStringLiteral("lifecycle_hook_error_banner"));
    auto* bannerRow = rowLayout(banner, {12, 8, 8, 8});
    auto* bannerText = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) {
        return theme.colorScheme.onErrorContainer;
    }), QStringLiteral("lifecycle_hook_error_text"));
    bannerRow->addWidget(bannerText, 1);
    auto* retry = appButton(ButtonVariant::text, t("common.retry", "重试"), QStringLiteral("lifecycle_hook_retry"));
    retry->setAutoDefault(false);
    bannerRow->addWidget(retry);
    column->addWidget(banner);

    auto* tabs = new QStackedWidget;
    auto* configs = scrollArea(QStringLiteral("lifecycle_hook_configs"), configsTab->text());
    auto* audits = scrollArea(QStringLiteral("lifecycle_hook_audits"), auditsTab->text());
    // The order matters: showTab() uses index 0 for the configs and 1 for the audits.
    tabs->addWidget(configs);
    tabs->addWidget(audits);
    column->addWidget(tabs, 1);

    followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

    auto* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("lifecycle_hook_close"));
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("settings.lifecycle_hooks.title", "Agent 生命周期 Hook"),
        content, {close}, {.barrierDismissible = true});
    // The values are matched by position, so this order has to follow the declaration of Parts.
    return Parts{frame, configsTab, auditsTab, add, refresh, progress, banner, bannerText, retry, tabs, configs,
        audits, close};
}

LifecycleHookSettingsPage::LifecycleHookSettingsPage(QWidget* parent, ProviderContainer& container)
    : LifecycleHookSettingsPage(parent, container, buildParts(parent))
{
}

// The frame inside parts goes to the base class first; the same parts are then stored, so the
// pointers used below are the widgets the dialog shows.
LifecycleHookSettingsPage::LifecycleHookSettingsPage(QWidget* parent, ProviderContainer& container, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , container_(container)
    , parts_(parts)
{
    setObjectName(QStringLiteral("lifecycle_hook_settings"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { reload(); });
    connect(parts_.retry, &QPushButton::clicked, this, [this] { reload(); });
    connect(parts_.add, &QToolButton::clicked, this, [this] { createHook(); });
    connect(parts_.configsTab, &QPushButton::clicked, this, [this] { showTab(0); });
    connect(parts_.auditsTab, &QPushButton::clicked, this, [this] { showTab(1); });
    // The lists must exist before the first render(), which writes to both without a null check.
    configList_ = new HookConfigList;
    parts_.configs->setWidget(configList_);
    auditList_ = new HookAuditList;
    parts_.audits->setWidget(auditList_);
    watch_ = container_.listen(lifecycleHookProvider, this, [this] { render(); });
    showTab(0);
    // Shows the state already held by the provider, without waiting for the next change to arrive.
    render();
    // Every opening reloads; the lists of the last visit stay until the load ends.
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

QCoro::Task<void> LifecycleHookSettingsPage::show(QWidget* parent, ProviderContainer& container)
{
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(new LifecycleHookSettingsPage(parent, container));
    // Waits for the page to close and ignores its answer, as closing is the sole outcome here.
    co_await closing;
}

void LifecycleHookSettingsPage::reload()
{
    // The opening, the refresh button and the retry button all come through here. render() does
    // not disable retry during a load, so this check is what prevents a second one from it.
    if (hooks().state().isLoading)
        return;
    launchGuarded(hooks().load());
}

void LifecycleHookSettingsPage::showTab(int index)
{
    parts_.tabs->setCurrentIndex(index);
    // Needed even when the tab does not change: clicking a checked button unchecks it in Qt, and
    // this checks it again. For index 1, configs becomes unchecked and audits checked.
    parts_.configsTab->setChecked(index == 0);
    parts_.auditsTab->setChecked(index == 1);
}

void LifecycleHookSettingsPage::createHook()
{
    const auto& state = hooks().state();
    // The same condition that render() uses to enable the add button, tested again at the time of
    // the call.
    if (state.isLoading || !offersHandler(state))
        return;
    // The coroutine takes the handlers by value, so a reload that replaces the state does not
    // alter what this run works with.
    launchGuarded(runCreate(Self(this), state.handlers));
}

// self can become null while a dialog or request is pending, so it is tested after every co_await
// before the page is used again.
QCoro::Task<void> LifecycleHookSettingsPage::runCreate(Self self, std::vector<llm::LifecycleHookHandlerDescriptor> handlers)
{
    QCoro::Task<std::optional<llm::LifecycleHookConfigDraft>> drafting = LifecycleHookDraftDialog::ask(self, handlers);
    std::optional<llm::LifecycleHookConfigDraft> draft = co_await drafting;
    // No draft means that the user cancelled; nothing has been sent yet, so the run ends without a
    // message.
    if (!draft || !self)
        co_return;
    // The holder that previews is the one that saves: one made anew under the dialogs saves nothing.
    const QPointer<LifecycleHookNotifier> hooks = &self->hooks();
    // Read while the page is known to exist, so the later branches, including the error one, need
    // not go through self for it.
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    try {
        QCoro::Task<llm::LifecycleHookConfigPreview> previewing = hooks->preview(std::move(*draft));
        llm::LifecycleHookConfigPreview preview = co_await previewing;
        // Both can vanish during the request: the page by being closed, the notifier by being
        // replaced. Either way there is nothing to confirm or save.
        if (!self || !hooks)
            co_return;
        QCoro::Task<std::optional<bool>> asking = LifecycleHookPreviewDialog::ask(self, preview);
        const std::optional<bool> confirmed = co_await asking;
        // Cancel (false) and dismissal (no value) both count as no; only an explicit true goes on
        // to the save.
        if (!confirmed.value_or(false) || !self || !hooks)
            co_return;
        // The preview is moved only now: the dialog was given a copy, so the message saved is the
        // one the user confirmed.
        QCoro::Task<void> saving = hooks->save(std::move(preview));
        co_await saving;
        if (self)
            feedback.success(t("settings.lifecycle_hooks.saved", "Lifecycle Hook 已保存"));
    } catch (...) {
        // Covers failures of the preview as well as of the save. The log entry is written in
        // either case, while the message to the user depends on the page still being open.
        logger.w(QStringLiteral("Adding a lifecycle hook failed"), {.error = std::current_exception()});
        if (self)
            feedback.error(t("settings.lifecycle_hooks.save_failed", "Lifecycle Hook 未保存，请刷新后重试"));
    }
}

// Looked up on each call rather than stored, so the page works with whichever notifier the
// provider currently holds.
LifecycleHookNotifier& LifecycleHookSettingsPage::hooks() const
{
    return container_.read(lifecycleHookProvider);
}

// Sets the widgets from the state alone and keeps no memory of the last call, so it can run at any
// time after construction and repeatedly.
void LifecycleHookSettingsPage::render()
{
    const auto& state = hooks().state();
    parts_.add->setEnabled(!state.isLoading && offersHandler(state));
    parts_.refresh->setEnabled(!state.isLoading);
    parts_.progress->setVisible(state.isLoading);
    parts_.banner->setVisible(state.error.has_value());
    // Without an error the text is cleared too, so the hidden banner holds no old message.
    parts_.bannerText->setText(state.error.value_or(QString()));
    // Runs during a load as well, with whatever lists the state holds then; existing cards are
    // updated in place rather than rebuilt.
    configList_->setConfigs(state.configs);
    auditList_->setAudits(state.audits, state.hasMoreAudits);
}

} // namespace tolvane
