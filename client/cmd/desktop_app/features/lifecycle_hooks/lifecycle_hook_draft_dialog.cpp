#include "features/lifecycle_hooks/lifecycle_hook_draft_dialog.h"

#include "features/lifecycle_hooks/lifecycle_hook_labels.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kFieldSpacing = 10;
// Room for the scroll bar, so it never covers the fields' right edge.
constexpr int kScrollBarRoom = 14;

QLabel* caption(const QString& words)
{
    return themedLabel(words, styleLook(&TextTheme::labelLarge, onSurfaceVariant()));
}

QComboBox* dropDown(const QString& key)
{
    auto* box = new QComboBox;
    box->setObjectName(key);
    applyInputLook(box);
    return box;
}

} // namespace

LifecycleHookDraftDialog::Fields LifecycleHookDraftDialog::buildFields(const LifecycleHookDraftForm& form)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, kScrollBarRoom, 0}, kFieldSpacing);

    auto* idField = new ThemedTextField(t("settings.lifecycle_hooks.hook_id", "Hook ID"),
        QStringLiteral("lifecycle_hook_id_field"));
    column->addWidget(idField);
    auto* idError = themedLabel(t("common.required", "必填"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return theme.colorScheme.error; }),
        QStringLiteral("lifecycle_hook_id_error"));
    idError->hide();
    column->addWidget(idError);

    column->addWidget(caption(t("settings.lifecycle_hooks.handler", "宿主 Handler")));
    auto* handler = dropDown(QStringLiteral("lifecycle_hook_handler"));
    for (const auto& descriptor : form.handlers()) {
        const QString id = QString::fromStdString(descriptor.handler_id());
        handler->addItem(id, id);
    }
    column->addWidget(handler);

    column->addWidget(caption(t("settings.lifecycle_hooks.event", "生命周期事件")));
    auto* event = dropDown(QStringLiteral("lifecycle_hook_event"));
    column->addWidget(event);

    auto* policyBox = new QWidget;
    auto* policyColumn = columnLayout(policyBox, {0, 0, 0, 0}, kFieldSpacing);
    policyColumn->addWidget(caption(t("settings.lifecycle_hooks.failure_policy", "失败策略")));
    auto* policy = dropDown(QStringLiteral("lifecycle_hook_failure_policy"));
    policy->addItem(t("settings.lifecycle_hooks.failure_policy.continue", "仅记录失败，继续运行"),
        int(llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE));
    policy->addItem(t("settings.lifecycle_hooks.failure_policy.fail_run", "阻止工具并终止所属 Run"),
        int(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN));
    policyColumn->addWidget(policy);
    column->addWidget(policyBox);

    column->addWidget(caption(t("settings.lifecycle_hooks.timeout", "超时")));
    auto* timeout = dropDown(QStringLiteral("lifecycle_hook_timeout"));
    for (std::uint32_t ms : LifecycleHookRequests::kTimeoutChoicesMs)
        timeout->addItem(QStringLiteral("%1 ms").arg(ms), ms);
    timeout->setCurrentIndex(timeout->findData(form.choices().timeoutMs));
    column->addWidget(timeout);

    column->addWidget(caption(t("settings.lifecycle_hooks.permission_profile", "权限配置")));
    auto* profile = dropDown(QStringLiteral("lifecycle_hook_permission_profile"));
    for (auto value : {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED, llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD,
             llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS})
        profile->addItem(LifecycleHookLabels::profileLabel(value), int(value));
    profile->setCurrentIndex(profile->findData(int(form.choices().permissionProfile)));
    column->addWidget(profile);

    auto* enabled = new QCheckBox(t("settings.lifecycle_hooks.enabled", "启用配置"));
    enabled->setObjectName(QStringLiteral("lifecycle_hook_enabled"));
    enabled->setChecked(form.choices().enabled);
    column->addWidget(enabled);

    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("lifecycle_hook_cancel"));
    auto* preview = appButton(ButtonVariant::filled, t("settings.lifecycle_hooks.preview", "安全预览"),
        QStringLiteral("lifecycle_hook_preview"));
    cancel->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("settings.lifecycle_hooks.new", "新增 Lifecycle Hook"),
        content, {cancel, preview}, {.scrollable = true, .barrierDismissible = true});
    return Fields{frame, idField->lineEdit(), idError, handler, event, policyBox, policy, timeout, profile, enabled,
        cancel, preview};
}

LifecycleHookDraftDialog::LifecycleHookDraftDialog(QWidget* parent,
    const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers)
    : LifecycleHookDraftDialog(parent, LifecycleHookDraftForm(handlers), buildFields(LifecycleHookDraftForm(handlers)))
{
}

LifecycleHookDraftDialog::LifecycleHookDraftDialog(QWidget* parent, LifecycleHookDraftForm form, Fields fields)
    : ResponsiveDialog(parent, fields.frame)
    , form_(std::move(form))
    , fields_(fields)
{
    setObjectName(QStringLiteral("lifecycle_hook_draft_dialog"));
    fillEvents();
    syncPolicy();
    connect(fields_.handler, &QComboBox::activated, this, [this](int index) {
        form_.selectHandler(fields_.handler->itemData(index).toString().toStdString());
        fillEvents();
        syncPolicy();
    });
    connect(fields_.event, &QComboBox::activated, this, [this](int index) {
        form_.selectEvent(static_cast<llm::LifecycleHookEventKind>(fields_.event->itemData(index).toInt()));
        syncPolicy();
    });
    connect(fields_.policy, &QComboBox::activated, this, [this](int index) {
        form_.selectFailurePolicy(static_cast<llm::LifecycleHookFailurePolicy>(fields_.policy->itemData(index).toInt()));
    });
    connect(fields_.timeout, &QComboBox::activated, this,
        [this](int index) { form_.selectTimeout(fields_.timeout->itemData(index).toUInt()); });
    connect(fields_.profile, &QComboBox::activated, this, [this](int index) {
        form_.selectProfile(static_cast<llm::AgentBuiltInPermissionProfile>(fields_.profile->itemData(index).toInt()));
    });
    connect(fields_.enabled, &QCheckBox::toggled, this, [this](bool on) { form_.setEnabled(on); });
    connect(fields_.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(fields_.preview, &QPushButton::clicked, this, [this] { submit(); });
}

void LifecycleHookDraftDialog::fillEvents()
{
    const QSignalBlocker quiet(fields_.event);
    fields_.event->clear();
    for (llm::LifecycleHookEventKind kind : form_.events())
        fields_.event->addItem(LifecycleHookLabels::eventLabel(kind), int(kind));
    if (form_.choices().eventKind)
        fields_.event->setCurrentIndex(fields_.event->findData(int(*form_.choices().eventKind)));
}

void LifecycleHookDraftDialog::syncPolicy()
{
    fields_.policyBox->setVisible(form_.isToolBeforeEvent());
    fields_.policy->setCurrentIndex(fields_.policy->findData(int(form_.choices().failurePolicy)));
}

void LifecycleHookDraftDialog::submit()
{
    result_ = form_.draft(fields_.hookId->text());
    fields_.hookIdError->setVisible(!result_);
    if (result_)
        finishWith(true);
}

QCoro::Task<std::optional<llm::LifecycleHookConfigDraft>> LifecycleHookDraftDialog::ask(QWidget* parent,
    std::vector<llm::LifecycleHookHandlerDescriptor> handlers)
{
    QPointer<LifecycleHookDraftDialog> dialog = new LifecycleHookDraftDialog(parent, handlers);
    dialog->show();
    QCoro::Task<std::optional<bool>> answering = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await answering;
    std::optional<llm::LifecycleHookConfigDraft> draft;
    if (dialog) {
        if (answer.value_or(false))
            draft = dialog->result();
        dialog->deleteLater();
    }
    co_return draft;
}

} // namespace tolvane
