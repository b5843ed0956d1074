#include "features/settings/reranker/view/reranker_settings_section.h"

#include "features/settings/page_parts/settings_page_parts.h"
#include "features/settings/reranker/state/reranker_settings_provider.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

RerankerSettingsSection::RerankerSettingsSection(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope), body_(new QVBoxLayout(this))
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("reranker_settings_card"));
    body_->setContentsMargins(16, 16, 16, 16);
    body_->setSpacing(10);
    watch_ = scope_.listen(rerankerSettingsProvider, this, [this] { rebuild(); });
    rebuild();
}

void RerankerSettingsSection::rebuild()
{
    clearLayout(body_);
    RerankerSettingsNotifier& notifier = scope_.read(rerankerSettingsProvider);
    const RerankerSettingsState& state = notifier.state();
    if (state.isLoading) {
        body_->addWidget(new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        return;
    }
    body_->addWidget(settingsCardTitle(t("settings.reranker.title", "RAG 结果重排")));

    auto* modes = new QWidget;
    modes->setObjectName(QStringLiteral("reranker_mode"));
    auto* modeRow = rowLayout(modes, {0, 0, 0, 0}, 8);
    auto* group = new QButtonGroup(modes);
    const struct {
        RerankerMode mode;
        const char* key;
        const char* text;
        const char* name;
    } segments[] = {{RerankerMode::off, "settings.reranker.off", "关闭", "off"},
        {RerankerMode::builtin, "settings.reranker.builtin", "内置", "builtin"},
        {RerankerMode::plugin, "settings.reranker.plugin", "Qwen 插件", "plugin"}};
    for (const auto& segment : segments) {
        QPushButton* button = appButton(ButtonVariant::filterChip, t(segment.key, segment.text),
            QStringLiteral("reranker_mode_") + QString::fromLatin1(segment.name));
        button->setCheckable(true);
        button->setChecked(state.config.mode == segment.mode);
        button->setEnabled(!state.isSaving);
        group->addButton(button);
        const RerankerMode mode = segment.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] { scope_.read(rerankerSettingsProvider).selectMode(mode); });
        modeRow->addWidget(button);
    }
    modeRow->addStretch(1);
    body_->addWidget(modes);

    if (state.config.mode == RerankerMode::plugin) {
        const ProviderDetail* selected = nullptr;
        for (const ProviderDetail& provider : state.providers) {
            if (provider.providerId == state.config.providerId) {
                selected = &provider;
                break;
            }
        }
        body_->addWidget(settingsMutedText(t("settings.reranker.provider", "Rerank Provider"), true));
        auto* providers = new QComboBox;
        providers->setObjectName(QStringLiteral("reranker_provider"));
        providers->setAccessibleName(t("settings.reranker.provider", "Rerank Provider"));
        for (const ProviderDetail& provider : state.providers) {
            providers->addItem(provider.name, provider.providerId);
        }
        providers->setCurrentIndex(selected ? providers->findData(selected->providerId) : -1);
        providers->setEnabled(!state.isSaving);
        connect(providers, &QComboBox::activated, this, [this, providers](int index) {
            if (index >= 0) {
                scope_.read(rerankerSettingsProvider).selectProvider(providers->itemData(index).toString());
            }
        });
        body_->addWidget(providers);

        body_->addWidget(settingsMutedText(t("settings.reranker.model", "模型"), true));
        auto* models = new QComboBox;
        models->setObjectName(QStringLiteral("reranker_model"));
        models->setAccessibleName(t("settings.reranker.model", "模型"));
        if (selected) {
            QStringList names;
            for (const ProviderDetail& provider : state.providers) {
                if (provider.providerId == selected->providerId && !names.contains(provider.modelName)) {
                    names << provider.modelName;
                }
            }
            models->addItems(names);
        }
        models->setCurrentIndex(models->findText(state.config.modelName));
        models->setEnabled(!state.isSaving);
        connect(models, &QComboBox::activated, this, [this, models](int index) {
            if (index >= 0) {
                scope_.read(rerankerSettingsProvider).selectModel(models->itemText(index));
            }
        });
        body_->addWidget(models);
    }

    if (state.failure) {
        body_->addWidget(settingsErrorText(state.failure == RerankerSettingsFailure::load
                ? t("settings.reranker.load_failed", "重排设置加载失败")
                : t("settings.reranker.save_failed", "重排设置保存失败")));
    }

    auto* saveButton = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("reranker_save"));
    setButtonIcon(saveButton, state.isSaving ? AppIcon::hourglass : AppIcon::save);
    saveButton->setEnabled(!state.isSaving);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(saveButton);
    body_->addLayout(row);
}

void RerankerSettingsSection::save()
{
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    launchGuarded(this, scope_.read(rerankerSettingsProvider).save(),
        [feedback](std::optional<RerankerSettingsFailure> failure) {
            if (!failure) {
                feedback->success(t("settings.reranker.saved", "重排设置已保存"));
            }
        });
}

} // namespace tolvane
