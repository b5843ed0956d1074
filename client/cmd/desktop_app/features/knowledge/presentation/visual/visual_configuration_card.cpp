/*
 * Draws a form from one controller's state and redraws it on every change, so the only thing the
 * form holds by itself is the choice not yet saved. A click sets that choice or calls the
 * controller; when the controller's state changes, onState decides whether the choice survives and
 * sync redraws. The outer card watches the authority and replaces the form when it changes. The
 * dialog function wraps that card and waits until the dialog is answered.
 */
#include "features/knowledge/presentation/visual/visual_configuration_card.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/preparation/presentation/vision_model_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Also asked about the previous state in onState, where it tells that a load or save has just
// ended.
bool busy(const VisualConfigurationState& state)
{
    return state.phase == VisualConfigurationPhase::loading || state.phase == VisualConfigurationPhase::saving;
}

// With no snapshot, or with the index off, there is nothing to warn about. An enabled
// configuration without a stored identity counts as changed; otherwise the two keys decide.
bool modelChanged(const VisualConfigurationState& state)
{
    if (!state.snapshot || !state.snapshot->configuration.enabled)
        return false;
    const auto& identity = state.snapshot->configuration.identity;
    return !identity || identity->key != state.snapshot->builtinIdentity.key;
}

} // namespace

VisualConfigurationBody::VisualConfigurationBody(ProviderContainer& scope, VisualConfigurationKey key, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , key_(std::move(key))
{
    setObjectName(QStringLiteral("visual_config_body"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(t("vision.config.title", "附加视觉索引"),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    column->addWidget(themedLabel(t("vision.config.description",
                                      "在现有文本分析之外，索引图片与 PDF 页面。此处单独保存；开启或模型变化后，请重新导入文件。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(new VisionModelCard(scope_));
    modelChanged_ = themedLabel(t("vision.config.model_changed", "此知识库使用的图文模型已变化。请保存当前模型配置，再重新导入文件。"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).warningText; }),
        QStringLiteral("visual_config_model_changed"));
    column->addWidget(modelChanged_);
    progress_ = new QProgressBar;
    // A range of 0 to 0 makes Qt draw a moving bar without a percentage, since sync only knows
    // busy or not busy.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    switch_ = new AppSwitch;
    switch_->setObjectName(QStringLiteral("visual_config_enabled"));
    // A click only records the choice and redraws; the controller hears of it when save is
    // pressed.
    connect(switch_, &AppSwitch::clicked, this, [this](bool on) {
        unsaved_ = on;
        sync();
    });
    switchRow_ = labelledSwitch(switch_, t("vision.config.enabled", "为此知识库开启视觉索引"),
                                QStringLiteral("visual_config_enabled_label"));
    column->addWidget(switchRow_, 0, Qt::AlignLeft);
    failure_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbErrorColor()), QStringLiteral("visual_config_failure"));
    column->addWidget(failure_);
    auto* buttonRow = new QWidget;
    auto* buttons = rowLayout(buttonRow, {0, 0, 0, 0}, 8);
    save_ = appButton(ButtonVariant::tonal, t("vision.config.save", "保存视觉配置"), QStringLiteral("visual_config_save"));
    reload_ = appButton(ButtonVariant::text, t("vision.config.reload", "重新加载配置"), QStringLiteral("visual_config_reload"));
    // In a QDialog, Enter can press an auto-default button, which would save or reload without a
    // click on it.
    save_->setAutoDefault(false);
    reload_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(save()); });
    connect(reload_, &QPushButton::clicked, this, [this] { controller().reload(); });
    buttons->addWidget(save_);
    buttons->addWidget(reload_);
    buttons->addStretch(1);
    column->addWidget(buttonRow);

    // onState compares against last_, so it is filled before listening starts. sync comes last
    // because it uses the widgets made above, and it shows the present state without waiting for a
    // change.
    last_ = controller().state();
    watching_ = scope_.listen(visualConfigurationProvider(key_), this, [this] { onState(); });
    sync();
}

VisualConfigurationController& VisualConfigurationBody::controller() const
{
    return scope_.read(visualConfigurationProvider(key_));
}

// last_ may be updated only after the comparison. Example: the index is stored as off and the user
// turns it on, so unsaved_ is true. The saving phase keeps it; a failed phase then finds last_
// busy and clears it, and the switch falls back to the stored value.
void VisualConfigurationBody::onState()
{
    const VisualConfigurationState& state = controller().state();
    // A fresh load or a write's result replaces what the user toggled; saving keeps it.
    if (state.phase != VisualConfigurationPhase::saving
        && (state.snapshot != last_.snapshot || busy(last_)))
        unsaved_.reset();
    last_ = state;
    sync();
}

void VisualConfigurationBody::sync()
{
    const VisualConfigurationState& state = controller().state();
    const std::optional<VisualConfiguration> configuration =
        state.snapshot ? std::optional(state.snapshot->configuration) : std::nullopt;
    // The user's choice wins over the stored value; with neither, the switch is off.
    const bool shown = unsaved_.value_or(configuration ? configuration->enabled : false);
    const bool changed = modelChanged(state);
    const bool isBusy = busy(state);
    modelChanged_->setVisible(changed);
    progress_->setVisible(isBusy);
    switchRow_->setVisible(configuration.has_value());
    switch_->setChecked(shown);
    switch_->setEnabled(!isBusy);
    const bool failed = state.phase == VisualConfigurationPhase::failed;
    failure_->setVisible(failed);
    failure_->setText(state.reloaded ? t("vision.config.conflict", "保存失败，已重新读取最新配置。请核对后再保存。")
                                     : t("vision.config.failed", "读取或保存失败，请重新加载后重试。"));
    // Saving needs a loaded configuration and something to write. With the index stored as on and
    // the switch untouched, shown equals enabled, yet a changed model still enables the button, so
    // the same choice can be saved again.
    save_->setEnabled(!isBusy && configuration && (shown != configuration->enabled || changed));
    reload_->setEnabled(!isBusy);
    // The buttons are styled once the body is in the window, after the row that holds them was
    // first laid out: held to the height their sheet now asks, or the row keeps the lower one and
    // clips their labels to their middle.
    for (QPushButton* button : {save_, reload_})
        button->setMinimumHeight(button->sizeHint().height());
}

QCoro::Task<void> VisualConfigurationBody::save()
{
    const VisualConfigurationState& state = controller().state();
    const bool shown = unsaved_.value_or(state.snapshot && state.snapshot->configuration.enabled);
    // The body may be deleted during the wait, so what is needed afterwards is kept in locals: a
    // guarded pointer, the container's address and the authority this save was made for.
    QPointer<VisualConfigurationBody> self(this);
    ProviderContainer* scope = &scope_;
    const VisualAuthority authority = key_.scope;
    QCoro::Task<bool> saving = controller().save(shown);
    const bool saved = co_await std::move(saving);
    // If the body is gone or the current authority is a different one, the result is dropped
    // without a message, as it would concern another account or space.
    if (!self || scope->read(visualScopeProvider).state() != std::optional(authority))
        co_return;
    if (saved) {
        self->unsaved_.reset();
        self->sync();
        scope->read(appFeedbackProvider).success(t("vision.config.saved", "视觉配置已保存。已有文件需要重新导入。"));
    } else {
        scope->read(appFeedbackProvider).error(t("vision.config.save_failed", "视觉配置未保存，请核对最新配置后重试。"));
    }
}

VisualConfigurationCard::VisualConfigurationCard(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("visual_config_card"));
    column_->setContentsMargins(0, 0, 0, 0);
    waiting_ = themedLabel(t("vision.authority", "请等待当前账号与空间准备完成。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("visual_config_waiting"));
    column_->addWidget(waiting_);
    watching_ = scope_.listen(visualScopeProvider, this, [this] { sync(); });
    sync();
}

// Does nothing while the authority stays the same, so a repeated notice does not throw away the
// body and the unsaved choice in it.
void VisualConfigurationCard::sync()
{
    const std::optional<VisualAuthority> authority = scope_.read(visualScopeProvider).state();
    waiting_->setVisible(!authority);
    // shownFor_ is empty both before the first run and while there is no authority; built_ tells
    // the two apart.
    if (built_ && authority == shownFor_)
        return;
    built_ = true;
    shownFor_ = authority;
    // A body reads and writes the configuration of one authority: another account or space is
    // another configuration, and gets a body of its own.
    if (body_) {
        column_->removeWidget(body_);
        retireInPlace(body_);
        body_ = nullptr;
    }
    if (authority) {
        body_ = new VisualConfigurationBody(scope_, VisualConfigurationKey{knowledgeBaseId_, *authority});
        column_->addWidget(body_);
    }
}

// Finishes when the dialog is answered and drops the answer, since the card saves by itself. The
// container must outlive the dialog, because the card keeps a reference to it.
QCoro::Task<void> showVisualConfiguration(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0});
    column->addWidget(new VisualConfigurationCard(scope, std::move(knowledgeBaseId)));
    auto* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("visual_config_close"));
    close->setAutoDefault(false);
    const ResponsiveDialogSettings frame =
        titledDialogSettings(t("vision.config.title", "附加视觉索引"), new FittingScrollArea(body), {close});
    // The dialog deletes itself on close, hence the guarded pointer. The click handler can hold
    // the raw one because the connection ends with the dialog, its context object.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("visual_config_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(close, &QPushButton::clicked, dialog, [raw = dialog.data()] { raw->finishWith(false); });
    dialog->show();
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
