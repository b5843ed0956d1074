#include "features/analysis_console/presentation/config/config_card_builders.h"

#include "features/analysis_console/data/config_field_values.h"
#include "features/analysis_console/presentation/config/config_field_builders.h"
#include "features/analysis_console/presentation/config/config_model_fields.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/component_themes.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

QWidget* card(const QString& key, const QString& glyph, const QString& title, const QString& subtitle,
    const QList<QWidget*>& fields)
{
    return new ConfigCardBase(glyph, title, subtitle, fields, key);
}

} // namespace

ConfigCardBase::ConfigCardBase(const QString& glyph, const QString& title, const QString& subtitle,
    const QList<QWidget*>& fields, const QString& key, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* frame = new SettingsCard({}, 16);
    outer->addWidget(frame);
    auto* header = rowLayout(12);
    header->addWidget(glyphLabel(glyph, 22, schemeColorOf(&ColorScheme::primary)));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, sizeLook(15, 700, onSurface())));
    texts->addWidget(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, hintColor())));
    header->addLayout(texts, 1);
    chevron_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_more"), title,
        key + QStringLiteral("_toggle"));
    header->addWidget(chevron_);
    frame->column()->addLayout(header);
    body_ = new QWidget;
    auto* column = columnLayout(body_, {0, 12, 0, 0}, 8);
    for (QWidget* field : fields)
        column->addWidget(field);
    frame->column()->addWidget(body_);
    body_->setVisible(false);
    connect(chevron_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
}

bool ConfigCardBase::isExpanded() const
{
    return !body_->isHidden();
}

void ConfigCardBase::setExpanded(bool expanded)
{
    body_->setVisible(expanded);
    chevron_->setText(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

QWidget* configInfoCard(bool hasUnsavedChanges, std::int64_t lastUpdate, std::function<void()> onReset)
{
    const ColorFn tone = hasUnsavedChanges ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).warning; })
                                           : ColorFn([](const ThemeData& t) { return statusVisualOf(t).info; });
    auto* box = new TintedPanel(tone, 0.1, 12, tone);
    box->setObjectName(QStringLiteral("analysis_config_info"));
    auto* row = rowLayout(box, {16, 12, 16, 12}, 12);
    row->addWidget(glyphLabel(hasUnsavedChanges ? QStringLiteral("warning") : QStringLiteral("info"), 22, tone), 0,
        Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(themedLabel(hasUnsavedChanges ? t("analysis.config.unsaved_title", "⚠️ 有未保存的更改")
                                                   : t("analysis.config.info_title", "⚙️ 分词器配置"),
        sizeLook(14, 700, tone), QStringLiteral("analysis_config_info_title")));
    auto* line = themedLabel(hasUnsavedChanges
            ? t("analysis.config.unsaved_hint", "请点击下方\"保存配置\"按钮保存更改。")
            : t("analysis.config.info_hint", "修改配置后需要保存才能生效。如需恢复默认配置，请点击右侧\"重置配置\"按钮。"),
        styleLook(&TextTheme::bodySmall, onSurface()));
    line->setWordWrap(true);
    texts->addWidget(line);
    const QString updated = lastUpdateLine(lastUpdate);
    if (!updated.isEmpty())
        texts->addWidget(themedLabel(updated, styleLook(&TextTheme::bodySmall, hintColor()),
            QStringLiteral("analysis_config_last_update")));
    row->addLayout(texts, 1);
    if (!hasUnsavedChanges) {
        auto* reset = appIconButton(IconButtonVariant::standard, QStringLiteral("restart_alt"),
            t("analysis.config.reset", "重置配置"), QStringLiteral("analysis_config_reset"));
        QObject::connect(reset, &QToolButton::clicked, box, std::move(onReset));
        row->addWidget(reset, 0, Qt::AlignTop);
    }
    return box;
}

QList<QWidget*> configSectionCards(ProviderContainer& scope, const pa::RuntimeConfig& config, const ConfigEdit& edit)
{
    QList<QWidget*> cards;
    const pa::GeneralConfig& general = config.general();
    cards.append(card(QStringLiteral("analysis_config_general"), QStringLiteral("settings"),
        t("analysis.config.general.title", "通用配置"), t("analysis.config.general.subtitle", "与具体模型无关的通用设置"),
        {new ConfigLanguageDropdownField(scope, t("analysis.config.general.default_language", "默认语言"),
             QString::fromStdString(general.default_language()),
             t("analysis.config.general.default_language_help", "\"auto\" 表示自动检测"), true,
             [edit](
                 QString v) { edit([v](pa::RuntimeConfig& c) { c.mutable_general()->set_default_language(v.toStdString()); }); }),
            configBoolField(t("analysis.config.general.auto_detect", "启用自动语言检测"), general.auto_detect(),
                t("analysis.config.general.auto_detect_help", "开启后优先尝试检测文本语言"),
                [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_general()->set_auto_detect(v); }); }),
            configIntField(t("analysis.config.general.idle_timeout", "模型空闲卸载时间（分钟）"), general.idle_timeout_minutes(),
                t("analysis.config.general.idle_timeout_help", "0 或负数表示禁用空闲卸载"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_general()->set_idle_timeout_minutes(v); }); })}));

    const pa::TokenizeConfig& tokenize = config.tokenize();
    cards.append(card(QStringLiteral("analysis_config_tokenize"), QStringLiteral("text_fields"),
        t("analysis.config.tokenize.title", "分词配置"), t("analysis.config.tokenize.subtitle", "影响分词/解析接口的输出"),
        {configBoolField(t("analysis.config.tokenize.include_pos", "返回词性标注 (POS)"), tokenize.include_pos(),
             t("analysis.config.tokenize.include_pos_help", "输出中是否附带词性信息"),
             [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_tokenize()->set_include_pos(v); }); }),
            configBoolField(t("analysis.config.tokenize.include_stopwords", "保留停用词"), tokenize.include_stopwords(),
                t("analysis.config.tokenize.include_stopwords_help", "输出中是否包含停用词"),
                [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_tokenize()->set_include_stopwords(v); }); }),
            configIntField(t("analysis.config.tokenize.min_token_length", "最小 token 长度"), tokenize.min_token_length(),
                t("analysis.config.tokenize.min_token_length_help", "小于该长度的 token 将被过滤"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_tokenize()->set_min_token_length(v); }); }),
            configIntField(t("analysis.config.tokenize.max_token_length", "最大 token 长度"), tokenize.max_token_length(),
                t("analysis.config.tokenize.max_token_length_help", "大于该长度的 token 将被截断或过滤"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_tokenize()->set_max_token_length(v); }); })}));

    const pa::ChunkingConfig& chunking = config.chunking();
    const QList<QPair<QVariant, QString>> modes{
        {int(pa::CHUNK_MODE_UNSPECIFIED), t("analysis.config.chunking.mode_unspecified", "未指定（默认按句子）")},
        {int(pa::CHUNK_MODE_SENTENCE), t("analysis.config.chunking.mode_sentence", "按句子切分")},
        {int(pa::CHUNK_MODE_PARAGRAPH), t("analysis.config.chunking.mode_paragraph", "按段落切分")},
        {int(pa::CHUNK_MODE_FIXED_SIZE), t("analysis.config.chunking.mode_fixed_size", "按固定大小切分")}};
    cards.append(card(QStringLiteral("analysis_config_chunking"), QStringLiteral("content_cut"),
        t("analysis.config.chunking.title", "文本切分配置"), t("analysis.config.chunking.subtitle", "影响 chunk/split 类接口"),
        {configChoiceField(t("analysis.config.chunking.mode", "切分策略"),
             t("analysis.config.chunking.mode_help", "选择文本切分的策略"), modes, int(chunking.mode()),
             [edit](QVariant v) {
                 edit([mode = v.toInt()](pa::RuntimeConfig& c) { c.mutable_chunking()->set_mode(pa::ChunkMode(mode)); });
             }),
            configIntField(t("analysis.config.chunking.chunk_size", "目标 chunk 大小"), chunking.chunk_size(),
                t("analysis.config.chunking.chunk_size_help", "在固定大小切分模式下生效"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_chunking()->set_chunk_size(v); }); }),
            configIntField(t("analysis.config.chunking.overlap_size", "重叠大小"), chunking.overlap_size(),
                t("analysis.config.chunking.overlap_size_help", "相邻 chunk 的重叠字符数"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_chunking()->set_overlap_size(v); }); })}));

    const pa::LangDetectConfig& detect = config.lang_detect();
    cards.append(card(QStringLiteral("analysis_config_lang_detect"), QStringLiteral("language"),
        t("analysis.config.lang_detect.title", "语言检测配置"),
        t("analysis.config.lang_detect.subtitle", "FastText 语言检测相关设置"),
        {new ConfigFastTextModelDropdownField(scope, QString::fromStdString(detect.model()),
             [edit](QString v) { edit([v](pa::RuntimeConfig& c) { c.mutable_lang_detect()->set_model(v.toStdString()); }); }),
            configDoubleField(t("analysis.config.lang_detect.confidence_threshold", "置信度阈值"), detect.confidence_threshold(),
                t("analysis.config.lang_detect.confidence_threshold_help", "0~1，低于阈值则使用回退语言"),
                [edit](double v) { edit([v](pa::RuntimeConfig& c) { c.mutable_lang_detect()->set_confidence_threshold(v); }); }),
            configIntField(t("analysis.config.lang_detect.min_text_length", "最小文本长度"), detect.min_text_length(),
                t("analysis.config.lang_detect.min_text_length_help", "小于该长度的文本跳过检测"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_lang_detect()->set_min_text_length(v); }); }),
            new ConfigLanguageDropdownField(scope, t("analysis.config.lang_detect.fallback_language", "回退语言"),
                QString::fromStdString(detect.fallback_language()),
                t("analysis.config.lang_detect.fallback_language_help", "检测失败时使用的语言"), false, [edit](QString v) {
                    edit([v](pa::RuntimeConfig& c) { c.mutable_lang_detect()->set_fallback_language(v.toStdString()); });
                })}));

    const pa::ModelSelectionConfig& models = config.models();
    cards.append(card(QStringLiteral("analysis_config_models"), QStringLiteral("model_training"),
        t("analysis.config.models.title", "模型选择配置"), t("analysis.config.models.subtitle", "模型选择与激活"),
        {configBoolField(t("analysis.config.models.preload", "启动时预加载模型"), models.preload_models(),
             t("analysis.config.models.preload_help", "减少首次请求延迟，但启动更慢"),
             [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_models()->set_preload_models(v); }); }),
            configDirectoryField(scope, t("analysis.config.models.models_dir", "模型存储目录"),
                QString::fromStdString(models.models_dir()), t("analysis.config.models.models_dir_help", "为空使用默认目录"),
                [edit](
                    QString v) { edit([v](pa::RuntimeConfig& c) { c.mutable_models()->set_models_dir(v.toStdString()); }); })}));

    QList<QPair<QVariant, QString>> mirrors;
    for (const auto& [stored, label] : configMirrors())
        mirrors.append({stored, label});
    cards.append(card(QStringLiteral("analysis_config_model_download"), QStringLiteral("cloud_download"),
        t("analysis.config.model_download.title", "模型下载配置"),
        t("analysis.config.model_download.subtitle", "在线下载/镜像设置"),
        {configChoiceField(t("analysis.config.model_download.mirror", "下载镜像"),
            t("analysis.config.model_download.mirror_help", "选择模型下载镜像源"), mirrors,
            shownMirror(QString::fromStdString(config.model_download().model_mirror())), [edit](QVariant v) {
                edit([v](pa::RuntimeConfig& c) { c.mutable_model_download()->set_model_mirror(v.toString().toStdString()); });
            })}));

    const pa::DictionaryConfig& dictionary = config.dictionary();
    cards.append(card(QStringLiteral("analysis_config_dictionary"), QStringLiteral("book"),
        t("analysis.config.dictionary.title", "词典配置"),
        t("analysis.config.dictionary.subtitle", "自定义词典、停用词、同义词设置"),
        {configBoolField(t("analysis.config.dictionary.custom_dictionary", "启用自定义词典"),
             dictionary.enable_custom_dictionary(), std::nullopt,
             [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_dictionary()->set_enable_custom_dictionary(v); }); }),
            configBoolField(t("analysis.config.dictionary.custom_stopwords", "启用自定义停用词"),
                dictionary.enable_custom_stopwords(), std::nullopt,
                [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_dictionary()->set_enable_custom_stopwords(v); }); }),
            configBoolField(t("analysis.config.dictionary.synonyms", "启用同义词词典"), dictionary.enable_synonyms(),
                std::nullopt,
                [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_dictionary()->set_enable_synonyms(v); }); }),
            configDirectoryField(scope, t("analysis.config.dictionary.cache_dir", "词典缓存目录"),
                QString::fromStdString(dictionary.dictionary_cache_dir()),
                t("analysis.config.dictionary.cache_dir_help", "为空使用默认缓存目录"), [edit](QString v) {
                    edit([v](pa::RuntimeConfig& c) { c.mutable_dictionary()->set_dictionary_cache_dir(v.toStdString()); });
                })}));

    const pa::SpacyRuntimeConfig& spacy = config.spacy();
    cards.append(card(QStringLiteral("analysis_config_spacy"), QStringLiteral("memory"),
        t("analysis.config.spacy.title", "SpaCy 运行时配置"), t("analysis.config.spacy.subtitle", "控制并发与内存占用"),
        {configIntField(t("analysis.config.spacy.max_instances", "最大并发实例数"), spacy.max_instances(),
             t("analysis.config.spacy.max_instances_help", "建议最小值为 1"),
             [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_spacy()->set_max_instances(v); }); }),
            configIntField(t("analysis.config.spacy.idle_timeout", "空闲卸载时间（秒）"), spacy.idle_timeout_seconds(),
                t("analysis.config.spacy.idle_timeout_help", "0 或负数由服务端决定默认行为"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_spacy()->set_idle_timeout_seconds(v); }); }),
            configBoolField(t("analysis.config.spacy.memory_limit", "启用内存限制"), spacy.enable_memory_limit(), std::nullopt,
                [edit](bool v) { edit([v](pa::RuntimeConfig& c) { c.mutable_spacy()->set_enable_memory_limit(v); }); }),
            configIntField(t("analysis.config.spacy.max_memory", "单实例内存上限（MB）"), spacy.max_memory_mb(),
                t("analysis.config.spacy.max_memory_help", "仅当启用内存限制时生效"),
                [edit](int v) { edit([v](pa::RuntimeConfig& c) { c.mutable_spacy()->set_max_memory_mb(v); }); })}));
    return cards;
}

} // namespace tolvane
