#include "features/analysis_console/presentation/config/config_model_fields.h"
#include "core/i18n/tr.h"

#include "features/analysis_console/data/config_field_values.h"
#include "features/analysis_console/presentation/config/config_field_builders.h"
#include "features/analysis_console/state/model/analysis_model_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/component_themes.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* progressRow(const QString& text)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0});
    line->addWidget(new CircularProgress(16, 2, QColor()));
    line->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, hintColor())), 1);
    return row;
}

QWidget* noticeBox(const QString& text, ColorFn color, const QString& key)
{
    auto* label = themedLabel(text, styleLook(&TextTheme::bodySmall, color), key);
    label->setWordWrap(true);
    auto* box = new TintedPanel(color, 0.1, 8);
    auto* column = columnLayout(box, {12, 8, 12, 8});
    column->addWidget(label);
    return box;
}

ColorFn warning()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
}

ColorFn failure()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

QComboBox* combo(const QString& key, const QString& label)
{
    auto* box = new QComboBox;
    box->setObjectName(key);
    box->setAccessibleName(label);
    applyInputLook(box);
    return box;
}

} // namespace

ConfigLanguageDropdownField::ConfigLanguageDropdownField(ProviderContainer& scope, const QString& label, QString value,
    const QString& help, bool offersAuto, std::function<void(QString)> onChanged, QWidget* parent)
    : QWidget(parent), scope_(scope), value_(std::move(value)), offersAuto_(offersAuto), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("analysis_config_language"));
    auto* column = columnLayout(this, {0, 4, 0, 4});
    column->addWidget(configFieldLabel(label));
    column->addWidget(configHelpText(help));
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    watch_ = scope_.listen(supportedLanguagesProvider, this, [this] { rebuild(); });
    rebuild();
}

void ConfigLanguageDropdownField::rebuild()
{
    clearLayout(body_);
    const auto& languages = scope_.read(supportedLanguagesProvider).state();
    if (languages.isLoading() && !languages.hasValue()) {
        body_->addWidget(progressRow(t("analysis.config.languages_loading", "加载语言列表...")));
        return;
    }
    if (languages.hasError()) {
        body_->addWidget(noticeBox(t("analysis.config.languages_failed", "无法加载语言列表"), warning(),
            QStringLiteral("analysis_config_language_failed")));
        auto* input = new QLineEdit(value_);
        input->setObjectName(QStringLiteral("analysis_config_language_input"));
        input->setPlaceholderText(tolvane::tr(QStringLiteral("analysis.config.language_code_hint"),
            QStringLiteral("输入语言代码，如 zh、en、ja")));
        applyInputLook(input);
        connect(input, &QLineEdit::textEdited, this, [this](const QString& text) {
            value_ = text;
            onChanged_(text);
        });
        body_->addWidget(input);
        return;
    }
    const QList<SupportedLanguage> list = languages.value();
    auto* box = combo(QStringLiteral("analysis_config_language_choice"), QString());
    if (offersAuto_)
        box->addItem(tolvane::tr(QStringLiteral("analysis.config.language_auto"), QStringLiteral("自动检测 (auto)")),
            QStringLiteral("auto"));
    for (const SupportedLanguage& language : list) {
        const QString text = language.name + QStringLiteral(" (") + language.code + QLatin1Char(')');
        box->addItem(language.isLoaded ? QStringLiteral("✓ ") + text : text, language.code);
    }
    box->setCurrentIndex(qMax(0, box->findData(shownLanguage(value_, offersAuto_, list))));
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        value_ = box->itemData(index).toString();
        onChanged_(value_);
    });
    body_->addWidget(box);
}

ConfigFastTextModelDropdownField::ConfigFastTextModelDropdownField(ProviderContainer& scope, QString value,
    std::function<void(QString)> onChanged, QWidget* parent)
    : QWidget(parent), scope_(scope), value_(std::move(value)), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("analysis_config_fasttext"));
    auto* column = columnLayout(this, {0, 4, 0, 4});
    column->addWidget(configFieldLabel(t("analysis.config.lang_detect.model", "检测模型")));
    column->addWidget(configHelpText(t("analysis.config.lang_detect.model_help", "选择用于语言检测的 FastText 模型")));
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    watch_ = scope_.listen(fastTextModelsProvider, this, [this] { rebuild(); });
    rebuild();
}

void ConfigFastTextModelDropdownField::rebuild()
{
    clearLayout(body_);
    const auto& models = scope_.read(fastTextModelsProvider).state();
    if (models.isLoading() && !models.hasValue()) {
        body_->addWidget(progressRow(t("analysis.config.models_loading", "加载模型列表...")));
        return;
    }
    if (models.hasError()) {
        body_->addWidget(noticeBox(t("analysis.config.models_failed", "加载模型列表失败"), failure(),
            QStringLiteral("analysis_config_fasttext_failed")));
        return;
    }
    const QList<FastTextModel> installed = installedFastTextModels(models.value());
    if (installed.isEmpty()) {
        body_->addWidget(
            noticeBox(t("analysis.config.no_fasttext_models", "暂无已安装的 FastText 模型，请先在\"模型管理\"页面下载"),
                warning(), QStringLiteral("analysis_config_fasttext_none")));
        return;
    }
    auto* box = combo(QStringLiteral("analysis_config_fasttext_choice"), t("analysis.config.lang_detect.model", "检测模型"));
    for (const FastTextModel& model : installed)
        box->addItem(model.name + QStringLiteral("  ·  ") + model.formattedSize(), model.id);
    box->setCurrentIndex(qMax(0, box->findData(value_)));
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        value_ = box->itemData(index).toString();
        onChanged_(value_);
    });
    body_->addWidget(box);
}

} // namespace tolvane
