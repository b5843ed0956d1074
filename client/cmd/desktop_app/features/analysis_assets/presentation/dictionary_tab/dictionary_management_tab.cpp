/*
 * Puts the analysis language's drop-down above a row of sub-tabs, each with a view of one kind of
 * text-analysis asset for that language. The chosen language lives in selectedLanguageProvider,
 * not in the widget: the drop-down writes it there, and the listener passes it on to the views and
 * back to the drop-down. The list of languages comes from supportedLanguagesProvider, whose state
 * decides whether the ring, the failure line or the drop-down is visible. All views are built in
 * the constructor and kept, so changing tab or language reuses them.
 */
#include "features/analysis_assets/presentation/dictionary_tab/dictionary_management_tab.h"

#include "features/analysis_assets/presentation/dictionary_tab/custom_dictionary_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/rule_assets_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/stopwords_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/synonyms_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/text_assets_view.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/underline_tab_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tolvane {

namespace {

namespace sync = brivanta::client::node_agent::sync;

} // namespace

// The order matters: languageRow_ must exist before buildLanguageChoice adds to it, and the
// drop-down and the views must exist before the listeners and showLanguages touch them.
DictionaryManagementTab::DictionaryManagementTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_dictionary_management_tab"));
    auto* column = columnLayout(this, {16, 8, 16, 0}, 4);

    languageRow_ = rowLayout(8);
    languageRow_->addWidget(glyphLabel(QStringLiteral("language"), 20, onSurfaceVariant()));
    languageRow_->addWidget(resourceBody(t("text_analysis.language_label", "语言：")));
    buildLanguageChoice();
    languageRow_->addStretch(1);
    column->addLayout(languageRow_);

    subTabs_ = new QTabBar;
    subTabs_->setObjectName(QStringLiteral("analysis_dictionary_sub_tabs"));
    subTabs_->setDrawBase(false);
    // Tabs keep their natural width instead of filling the row, and scroll buttons appear when the
    // many titles do not fit.
    subTabs_->setExpanding(false);
    subTabs_->setUsesScrollButtons(true);
    applyUnderlineTabLook(subTabs_);
    column->addWidget(subTabs_);

    views_ = new QStackedWidget;
    column->addWidget(views_, 1);

    // Every view starts with this one reading of the language; later changes reach them through
    // followSelectedLanguage.
    const QString language = scope_.read(selectedLanguageProvider).state();
    // Adds tab, page and list entry together, so a tab's index is also the index of its page. The
    // connection to setCurrentIndex below relies on that, and a view missing from languageViews_
    // would stay in the old language.
    auto add = [this](const QString& title, LanguageView* view) {
        subTabs_->addTab(title);
        views_->addWidget(view);
        languageViews_.append(view);
    };
    // The title serves both as the tab's text and within the view's description. The template goes
    // through fromUtf8 because some templates contain Chinese text; ids and file names are plain
    // ASCII, for which fromLatin1 is enough.
    auto text = [&](const char* key, const char* fallback, sync::AnalysisAssetType type, const char* id,
                    const char* fileName, const char* templateText) {
        const QString title = t(key, fallback);
        add(title, new TextAssetsView(scope_, language,
                       {type, title, QString::fromLatin1(id), QString::fromLatin1(fileName),
                           QString::fromUtf8(templateText)}));
    };
    // The counterpart for rule assets: it passes a rule kind where the text assets pass a
    // template.
    auto rule = [&](const char* key, const char* fallback, sync::AnalysisAssetType type, const char* id,
                    const char* fileName, AnalysisRuleAssetKind kind) {
        const QString title = t(key, fallback);
        add(title, new RuleAssetsView(scope_, language,
                       {type, title, QString::fromLatin1(id), QString::fromLatin1(fileName), kind}));
    };
    add(t("text_analysis.tab.custom_dictionary", "自定义词典"), new CustomDictionaryView(scope_, language));
    add(t("text_analysis.tab.stopwords", "停用词"), new StopwordsView(scope_, language));
    add(t("text_analysis.tab.synonyms", "同义词"), new SynonymsView(scope_, language));
    // Templates are lines of tab-separated fields, each closed by a newline. The first line here
    // splits into the three fields ORG, OpenAI and openai.
    text("text_analysis.tab.entity_dictionary", "实体词典", sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY,
        "entity-dictionary-default", "entity-dictionary-default.txt",
        "ORG\tOpenAI\topenai\nPERSON\t张三\tperson:zhangsan\n");
    text("text_analysis.tab.entity_aliases", "实体别名", sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES,
        "entity-aliases-default", "entity-aliases-default.txt", "OpenAI\tOpenAI Inc.\t开放人工智能\nCodex CLI\tCodex\n");
    text("text_analysis.tab.relation_predicates", "关系谓词", sync::ANALYSIS_ASSET_TYPE_RELATION_PREDICATES,
        "relation-predicates-default", "relation-predicates-default.txt",
        "works_for\temployed by\t任职于\ncreated\tbuilt\t创建\n");
    rule("text_analysis.tab.entity_rules", "实体规则", sync::ANALYSIS_ASSET_TYPE_ENTITY_EXTRACTION_RULES,
        "entity-rules-default", "entity-rules-default.pb", AnalysisRuleAssetKind::entityPhrase);
    rule("text_analysis.tab.relation_rules", "关系规则", sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES,
        "relation-rules-default", "relation-rules-default.pb", AnalysisRuleAssetKind::relationWindow);
    rule("text_analysis.tab.dependency_rules", "依存规则", sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES,
        "dependency-rules-default", "dependency-rules-default.pb", AnalysisRuleAssetKind::dependencyMatch);
    text("text_analysis.tab.kg_schema", "KG Schema", sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA, "kg-schema-default",
        "kg-schema-default.txt", "entity\tPERSON\nentity\tORG\nrelation\tworks_for\tPERSON\tORG\n");
    text("text_analysis.tab.model_profile", "模型配置", sync::ANALYSIS_ASSET_TYPE_MODEL_PROFILE,
        "model-profile-default", "model-profile-default.txt",
        "supports_ner\ttrue\nsupports_parser\ttrue\nsupports_relation_rules\tfalse\n");

    // Connected after all tabs are added. The stack shows its first page by itself, as the tab bar
    // selects its first tab, so both already stand at index 0.
    connect(subTabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);
    subTabs_->setCurrentIndex(0);

    // The subscriptions are kept in members. The direct call afterwards shows whatever state the
    // languages are in right now, without waiting for a change.
    languagesWatch_ = scope_.listen(supportedLanguagesProvider, this, [this] { showLanguages(); });
    selectedWatch_ = scope_.listen(selectedLanguageProvider, this, [this] { followSelectedLanguage(); });
    showLanguages();
}

// The analysis language's drop-down, with the ring while the languages are read and the line
// of a failed read: built once, the one the read's state calls for shown.
void DictionaryManagementTab::buildLanguageChoice()
{
    // Ring, failure line and drop-down all sit in the row at once; showLanguages makes one of them
    // visible, so no widget is made or removed as the read proceeds.
    languagesLoading_ = new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary));
    languageRow_->addWidget(languagesLoading_);
    languagesFailed_ = resourceBody(t("text_analysis.languages_load_failed", "加载失败"));
    languageRow_->addWidget(languagesFailed_);
    languageBox_ = new QComboBox;
    languageBox_->setObjectName(QStringLiteral("analysis_language_select"));
    // Spoken by the label beside it, the language chosen being its value.
    languageBox_->setAccessibleName(t("text_analysis.language_label", "语言："));
    applyInputLook(languageBox_);
    // QComboBox emits activated on a choice by the user, not on setCurrentIndex, so setting the
    // index from the provider's state does not write back to it. The item's data is the language
    // code; an item without one is ignored.
    connect(languageBox_, &QComboBox::activated, this, [this](int index) {
        const QString code = languageBox_->itemData(index).toString();
        if (!code.isEmpty())
            scope_.read(selectedLanguageProvider).setState(code);
    });
    languageRow_->addWidget(languageBox_);
}

// A value outranks an error: if languages are held while a read has failed, the drop-down stays
// usable and the failure line stays hidden. The ring shows when there is neither.
void DictionaryManagementTab::showLanguages()
{
    const auto& languages = scope_.read(supportedLanguagesProvider).state();
    languageBox_->setVisible(languages.hasValue());
    languagesFailed_->setVisible(!languages.hasValue() && languages.hasError());
    languagesLoading_->setVisible(!languages.hasValue() && !languages.hasError());
    if (!languages.hasValue())
        return;
    // The worker names a language in its own words; a language the app knows reads in the
    // chosen one.
    QList<ComboEntry> entries;
    // The code completes the translation key, so a code of zh looks up
    // analysis.instance.language.zh, with the reported name passed along as the fallback. The
    // code, not the text, is stored as the item's data.
    for (const auto& language : languages.value())
        entries.append({tolvane::tr(QStringLiteral("analysis.instance.language.") + language.code, language.name), language.code});
    setComboEntries(languageBox_, entries);
    // Refilling the list replaces its items, so the selection is found again by code. findData
    // gives -1 for a code not in the list, which leaves the drop-down with nothing selected.
    languageBox_->setCurrentIndex(languageBox_->findData(scope_.read(selectedLanguageProvider).state()));
}

// Hidden views get the language as well, so a tab opened later already shows the right one. If the
// languages have not been read yet, the code is not found here, and showLanguages selects it once
// the list is filled.
void DictionaryManagementTab::followSelectedLanguage()
{
    const QString language = scope_.read(selectedLanguageProvider).state();
    for (LanguageView* view : languageViews_)
        view->setLanguage(language);
    languageBox_->setCurrentIndex(languageBox_->findData(language));
}

} // namespace tolvane
