/*
 * Shows the state of an embedding provider and a form to change it, for whichever kind the
 * EmbeddingKind describes. The constructor builds both cards, then starts loading the provider's
 * info and, for the text kind, the list of installed models. Saving sends the form's texts and, on
 * success, loads the info again so that the card and the form show what the provider reports.
 * Requests run as coroutines on this widget and check after each wait that it still exists.
 * Loading and saving share one busy flag, which replaces the status rows with a ring.
 */
#include "features/plugin_settings/embedding/embedding_config_tab.h"
#include "core/i18n/tr.h"

#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/log/safe_developer_log.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/i18n/tr_literal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Appends a label and its input to the column and returns the input, so the caller can keep it for
// later reads and writes.
QLineEdit* field(QVBoxLayout* column, const QString& label, const QString& hint, const QString& objectName)
{
    column->addWidget(themedLabel(label, sizeLook(12, 500, onSurface())));
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    applyInputLook(edit);
    column->addWidget(edit);
    return edit;
}

ColorFn statusColour(bool available)
{
    // The flag is captured by value, so the returned function stays valid after the info it was
    // taken from is replaced.
    return [available](const ThemeData& t) {
        return available ? statusVisualOf(t).success : statusVisualOf(t).error;
    };
}

} // namespace

EmbeddingConfigTab::EmbeddingConfigTab(ProviderContainer& scope, const EmbeddingKind& kind,
    std::function<QCoro::Task<QList<RuntimeModel>>()> runtimeModels, QWidget* parent)
    : QWidget(parent), scope_(scope), kind_(kind), runtimeModels_(std::move(runtimeModels))
{
    setObjectName(kind_.objectPrefix + QStringLiteral("_config_tab"));
    fillWithThemeSurface(this);
    QVBoxLayout* column = fillWithScrollingBody(this);

    auto* statusCard = new SettingsCard(kind_.objectPrefix + QStringLiteral("_status_card"));
    QBoxLayout* header = statusCard->addHeader(QStringLiteral("info"), t("plugin_settings.embedding.provider_status", "当前 Provider 状态"));
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), QStringLiteral("Refresh"),
        kind_.objectPrefix + QStringLiteral("_config_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { loadProviderInfo(); });
    header->addWidget(refresh);
    auto* statusBox = new QWidget;
    // Kept as an empty layout of its own, so redrawStatus can clear and refill it without touching
    // the card's header.
    status_ = columnLayout(statusBox, {0, 0, 0, 0});
    statusCard->column()->addWidget(statusBox);
    column->addWidget(statusCard);

    auto* configCard = new SettingsCard(kind_.objectPrefix + QStringLiteral("_provider_card"));
    configCard->addHeader(QStringLiteral("settings"), t("plugin_settings.embedding.provider_config", "Provider 配置"));
    QVBoxLayout* fields = configCard->column();
    provider_ = field(fields, QStringLiteral("Provider"),
        isText() ? t("plugin_settings.embedding.provider_example", "如: sentence-transformers, openai") : t("plugin_settings.embedding.provider_id", "Provider 标识符"),
        kind_.objectPrefix + QStringLiteral("_provider"));
    fields->addWidget(themedLabel(t("plugin_settings.embedding.model_name", "模型名称"), sizeLook(12, 500, onSurface())));
    auto* modelRow = new QHBoxLayout;
    model_ = new QLineEdit;
    model_->setObjectName(kind_.objectPrefix + QStringLiteral("_model"));
    applyInputLook(model_);
    modelRow->addWidget(model_, 1);
    // The ring and the menu button are created for the text kind only; code that uses them must
    // check isText() first, as redrawModelMenu does.
    if (isText()) {
        modelsRing_ = new CircularProgress(16, 2, QColor(0x5b, 0x6b, 0x8c));
        modelRow->addWidget(modelsRing_);
        modelMenu_ = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_drop_down"),
            t("plugin_settings.embedding.pick_model", "选择已安装的模型"), kind_.objectPrefix + QStringLiteral("_model_menu"));
        modelMenu_->setMinimumSize(44, 48);
        modelRow->addWidget(modelMenu_);
    }
    fields->addLayout(modelRow);
    endpoint_ = field(fields, t("plugin_settings.embedding.endpoint", "API Endpoint（可选）"),
        isText() ? t("plugin_settings.embedding.endpoint_example", "如: http://127.0.0.1:8080/v1") : QString(), kind_.objectPrefix + QStringLiteral("_endpoint"));
    apiKey_ = field(fields, t("plugin_settings.embedding.api_key", "API Key（可选）"), t("plugin_settings.embedding.api_key_hint", "留空则不更新"),
        kind_.objectPrefix + QStringLiteral("_api_key"));
    // Masks the typed key. Loading info never fills this field, and an empty text is passed to the
    // update as it stands.
    apiKey_->setEchoMode(QLineEdit::Password);
    save_ = appButton(ButtonVariant::filled, t("plugin_settings.embedding.save", "保存配置"), kind_.objectPrefix + QStringLiteral("_save"));
    setButtonIcon(save_, AppIcon::save);
    connect(save_, &QPushButton::clicked, this, [this] { saveProviderConfig(); });
    fields->addWidget(save_);
    column->addWidget(configCard);
    column->addStretch(1);

    // These calls come last because they write to the status layout and the inputs created above.
    redrawStatus();
    redrawModelMenu();
    loadProviderInfo();
    if (isText()) {
        launchGuarded(fetchModels());
    }
}

void EmbeddingConfigTab::loadProviderInfo()
{
    launchGuarded(fetchInfo());
}

QCoro::Task<void> EmbeddingConfigTab::fetchInfo()
{
    // The tab can be destroyed while the answer is pending. The guard is made before the wait and
    // tested right after it, before any member is touched.
    QPointer self(this);
    auto pending = kind_.loadInfo(scope_, this);
    // Without a client nothing happens at all, not even the busy look.
    busy_ = true;
    redrawStatus();
    const EmbeddingInfoAnswer answer = co_await std::move(pending);
    if (!self) {
        co_return;
    }
    // A failed call is only logged: info_ and the form keep their earlier content, so the card
    // goes back to the last info received, if there was one.
    if (answer.hasClient && !answer.status.ok()) {
        SafeDeveloperLog::log(QStringLiteral("GetProviderInfo error: ") + publicErrorMessage(answer.status),
            kind_.name + QStringLiteral("Config"), {.error = LogError(std::runtime_error(answer.status.error_message()))});
    } else if (answer.info) {
        // A successful load overwrites whatever was typed into these three inputs, including when
        // the refresh button started it.
        info_ = answer.info;
        provider_->setText(info_->provider);
        model_->setText(info_->modelName);
        endpoint_->setText(info_->apiEndpoint);
    }
    // Cleared before redrawing, as redrawStatus shows only the ring while the flag is set.
    busy_ = false;
    redrawStatus();
}

void EmbeddingConfigTab::saveProviderConfig()
{
    // The texts are read at the moment of the click, so later typing does not alter the request
    // being sent.
    launchGuarded(sendConfig({provider_->text(), model_->text(), endpoint_->text(), apiKey_->text()}));
}

// Takes the fields by value so that the coroutine owns them, then moves them into the update.
// Every outcome is reported through the kind's operations object, not in this tab.
QCoro::Task<void> EmbeddingConfigTab::sendConfig(EmbeddingProviderFields fields)
{
    QPointer self(this);
    auto pending = kind_.update(scope_, std::move(fields), this);
    busy_ = true;
    // Prevents a second save while this one is pending; the button is enabled again below for
    // every outcome, unless the tab is gone.
    save_->setEnabled(false);
    redrawStatus();
    const EmbeddingUpdateAnswer answer = co_await std::move(pending);
    if (!self) {
        co_return;
    }
    // Read only after the guard, since scope_ and kind_ are members of the tab.
    auto& operations = scope_.read(*kind_.operations);
    // The outcomes are tested in order: no client, a failed call, an accepted update, and last a
    // call that went through but was refused.
    if (!answer.hasClient) {
        operations.setError(QStringLiteral("Plugin disconnected"));
    } else if (!answer.status.ok()) {
        SafeDeveloperLog::log(QStringLiteral("UpdateProvider error: ") + publicErrorMessage(answer.status),
            kind_.name + QStringLiteral("Config"), {.error = LogError(std::runtime_error(answer.status.error_message()))});
        // The user gets a fixed text; the details of the status go to the log only.
        operations.setError(t("plugin_settings.embedding.update_failed", "更新失败"));
    } else if (answer.success) {
        operations.setMessage(t("plugin_settings.embedding.saved", "Provider 配置已更新"));
        // Fetches the info afresh instead of copying the form into info_, because availability and
        // dimension are known only from the provider's answer.
        loadProviderInfo();
    } else {
        // A refusal shows the answer's own message, with the general failure text when that is
        // empty.
        operations.setError(answer.message.isEmpty() ? t("plugin_settings.embedding.update_failed", "更新失败") : answer.message);
    }
    busy_ = false;
    save_->setEnabled(true);
    redrawStatus();
}

QCoro::Task<void> EmbeddingConfigTab::fetchModels()
{
    QPointer self(this);
    modelsLoading_ = true;
    // Shows the ring before the wait. On the first run the list is still empty, so the menu button
    // stays hidden meanwhile.
    redrawModelMenu();
    QList<RuntimeModel> models = co_await runtimeModels_();
    if (!self) {
        co_return;
    }
    // Replaces the whole list, so a model missing from the new answer also leaves the menu.
    models_ = std::move(models);
    modelsLoading_ = false;
    redrawModelMenu();
}

void EmbeddingConfigTab::redrawModelMenu()
{
    // Kinds other than text get only an example placeholder. Returning here also keeps the ring
    // and menu pointers below from being used where they were not created.
    if (!isText()) {
        model_->setPlaceholderText(tolvane::tr(QStringLiteral("plugin_manager.model_example"), QStringLiteral("如: {model}"),
            {{QStringLiteral("model"), QStringLiteral("ViT-B/32")}}));
        return;
    }
    // With no models to pick, the hint gives an example name; otherwise it says that a custom name
    // may be typed as well.
    model_->setPlaceholderText(models_.isEmpty()
            ? tolvane::tr(QStringLiteral("plugin_manager.model_example"), QStringLiteral("如: {model}"),
                  {{QStringLiteral("model"), QStringLiteral("all-MiniLM-L6-v2")}})
            : tolvane::tr(QStringLiteral("plugin_manager.custom_model_hint"), QStringLiteral("或输入自定义模型名")));
    modelsRing_->setVisible(modelsLoading_);
    modelMenu_->setVisible(!models_.isEmpty());
    auto* menu = new QMenu(modelMenu_);
    for (const RuntimeModel& model : models_) {
        // The id goes on a second line only when it differs from the display name, so equal names
        // are not shown twice.
        const QString label = model.displayName == model.modelId ? model.displayName
                                                                  : model.displayName + QStringLiteral("\n") + model.modelId;
        QAction* action = menu->addAction(label);
        // The id is captured by value since models_ may be replaced while the action exists.
        // Picking a model only fills the input; nothing is sent until the save button is pressed.
        connect(action, &QAction::triggered, this, [this, id = model.modelId] { model_->setText(id); });
    }
    // QToolButton does not take ownership of its menu, so the previous one is deleted here;
    // otherwise each redraw would leave another child on the button. On the first run there is no
    // menu and deleting null does nothing.
    delete modelMenu_->menu();
    modelMenu_->setMenu(menu);
    // Opens the menu on a plain click, as the button has no action of its own.
    modelMenu_->setPopupMode(QToolButton::InstantPopup);
}

void EmbeddingConfigTab::redrawStatus()
{
    // Rebuilds from nothing each time, so exactly one of three views remains: the ring, the
    // no-info text or the provider's rows.
    clearLayout(status_);
    if (busy_) {
        status_->addWidget(new CircularProgress(24, 2, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
        return;
    }
    // Holds until a first load succeeds. This check must come before the rows below, which all
    // read through info_.
    if (!info_) {
        status_->addWidget(themedLabel(t("plugin_settings.embedding.no_provider", "未获取到 Provider 信息"), sizeLook(13, 400, hintColor()),
            kind_.objectPrefix + QStringLiteral("_no_info")));
        return;
    }
    auto* dot = new QHBoxLayout;
    dot->addWidget(themedLabel(QStringLiteral("●"), sizeLook(10, 400, statusColour(info_->available))));
    dot->addWidget(themedLabel(info_->available ? QStringLiteral("Available") : t("plugin_manager.unavailable", "不可用"),
        sizeLook(13, 700, statusColour(info_->available)), kind_.objectPrefix + QStringLiteral("_available")));
    dot->addStretch(1);
    status_->addLayout(dot);
    status_->addWidget(settingsInfoRow(QStringLiteral("Provider"), info_->provider, 80));
    status_->addWidget(settingsInfoRow(QStringLiteral("Model"), info_->modelName, 80));
    status_->addWidget(settingsInfoRow(QStringLiteral("Dimensions"), QString::number(info_->dimension), 80));
    // The endpoint is optional, so its row is left out when empty, and kinds other than text do
    // not show it at all.
    if (isText() && !info_->apiEndpoint.isEmpty()) {
        status_->addWidget(settingsInfoRow(QStringLiteral("Endpoint"), info_->apiEndpoint, 80));
    }
    if (isText() && info_->hasLastError) {
        status_->addWidget(settingsInfoRow(QStringLiteral("最后错误"), publicErrorMessage(brivanta::client::common::Error()), 80,
            kind_.objectPrefix + QStringLiteral("_last_error")));
    }
}

} // namespace tolvane
