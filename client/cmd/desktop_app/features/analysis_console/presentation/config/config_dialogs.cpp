#include "features/analysis_console/presentation/config/config_dialogs.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/component_themes.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QCheckBox* checkRow(QVBoxLayout* column, const QString& title, const QString& detail, const QString& key)
{
    auto* row = new QHBoxLayout;
    auto* box = new QCheckBox;
    box->setObjectName(key);
    box->setAccessibleName(title);
    row->addWidget(box, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface())));
    texts->addWidget(themedLabel(detail, styleLook(&TextTheme::bodySmall, hintColor())));
    row->addLayout(texts, 1);
    column->addLayout(row);
    return box;
}

} // namespace

void showResetDialog(QWidget* context, std::function<void(bool, bool)> onReset)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    column->addWidget(themedLabel(t("analysis.config.reset_dialog.prompt", "选择要重置的内容："),
        styleLook(&TextTheme::bodyMedium, onSurface())));
    QCheckBox* models = checkRow(column, t("analysis.config.reset_dialog.models", "重置模型配置"),
        t("analysis.config.reset_dialog.models_help", "重置模型选择/预加载等配置"),
        QStringLiteral("analysis_config_reset_models"));
    QCheckBox* cache = checkRow(column, t("analysis.config.reset_dialog.cache", "清理运行时缓存"),
        t("analysis.config.reset_dialog.cache_help", "清理词典/模型缓存，可能导致首次请求变慢"),
        QStringLiteral("analysis_config_reset_cache"));

    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("analysis_config_reset_cancel"));
    auto* reset = appButton(ButtonVariant::filled, QStringLiteral("Reset"), QStringLiteral("analysis_config_reset_confirm"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("analysis.config.reset", "重置配置"), styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {cancel, reset};
    settings.barrierDismissible = true;
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("analysis_config_reset_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog)
            dialog->finishWith(false);
    });
    QObject::connect(reset, &QPushButton::clicked, dialog, [dialog, models, cache, onReset = std::move(onReset)] {
        const bool resetModels = models->isChecked();
        const bool resetCache = cache->isChecked();
        if (dialog)
            dialog->finishWith(true);
        onReset(resetModels, resetCache);
    });
    dialog->open();
}

} // namespace tolvane
