/*
 * Lays out the basic settings of a knowledge base and writes each edit straight into the form
 * values it shares by reference with its owner; nothing is saved here. The constructor stacks the
 * parts from top to bottom and puts a locked notice in place of the analysis or embedding controls
 * when the edited knowledge base calls for it. Controls that depend on one another are tied by
 * valuesShown: a handler writes the value, emits the signal so that the bindings read it again,
 * then calls touched() to tell the owner. validate() covers the name alone.
 */
#include "features/knowledge/presentation/form/knowledge_base_basic_tab.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/form/document_type_picker.h"
#include "features/knowledge/presentation/form/form_sections.h"
#include "features/knowledge/presentation/form/knowledge_base_field_rules.h"
#include "features/knowledge/presentation/form/network_sharing_declaration_dialog.h"
#include "features/knowledge/presentation/form/provider_dropdown.h"
#include "features/knowledge/presentation/visual/visual_configuration_card.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLabelInputWidth = 120;
constexpr int kSectionSpacing = 12;

ColorFn secondaryColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.secondary; };
}

ColorFn warningAccent()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
}

QString orNotSpecified(const QString& value)
{
    return value.isEmpty() ? t("kb.not_specified", "未指定") : value;
}

QString lockedEngineName(AnalysisEngineMode mode)
{
    // With no default case, a compiler that checks enum switches can point out a mode added later.
    // disabled, and a value outside the enum, reach the return at the end.
    switch (mode) {
    case AnalysisEngineMode::ai:
        return t("kb.analysis.engine.ai", "AI 模型抽取");
    case AnalysisEngineMode::spacy:
        return t("kb.analysis.engine.spacy", "spaCy 规则分析");
    case AnalysisEngineMode::disabled:
        break;
    }
    return t("kb.analysis.engine.disabled", "关闭增强分析");
}

// One segment of the cost choice. The row holds text keys with their default wording, and t() is
// called when a text is needed, so the table is not tied to one language.
struct CostPolicyEntry {
    AnalysisCostPolicy policy;
    // Read with fromLatin1, so the glyph name has to stay within Latin-1, unlike the label and the
    // description.
    const char* glyph;
    const char* labelKey;
    const char* label;
    const char* descriptionKey;
    const char* description;
};

// The order here is the order of the segments. A policy without a row would get no segment, and
// costDescription() would return an empty text for it.
const CostPolicyEntry kCostPolicies[] = {
    {AnalysisCostPolicy::minimizeCost, "savings", "kb.analysis.cost.minimize", "省钱", "kb.analysis.cost.minimize_desc",
        "优先复用本机已有结果，尽量减少远端 AI 处理。"},
    {AnalysisCostPolicy::balanced, "balance", "kb.analysis.cost.balanced", "平衡", "kb.analysis.cost.balanced_desc",
        "默认策略，综合可信度、网络成本和抽取质量选择路径。"},
    {AnalysisCostPolicy::preferQuality, "verified", "kb.analysis.cost.quality", "质量", "kb.analysis.cost.quality_desc",
        "更积极使用高质量远端结果或 AI 抽取，适合关键文档。"},
    {AnalysisCostPolicy::localOnly, "computer", "kb.analysis.cost.local_only", "仅本机", "kb.analysis.cost.local_only_desc",
        "不复用远端分析结果，不升级到云端 AI 抽取。"},
};

QString costDescription(AnalysisCostPolicy policy)
{
    for (const CostPolicyEntry& entry : kCostPolicies) {
        if (entry.policy == policy)
            return t(entry.descriptionKey, entry.description);
    }
    return {};
}

// Returns the box and hands its layout out through the pointer. The layout belongs to the box, so
// the pointers kept in analysis_ and ocr_ are good for as long as their boxes live.
QWidget* column(QVBoxLayout** layout, int spacing = 8)
{
    auto* box = new QWidget;
    *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return box;
}

} // namespace

// values is held by reference and written by the handlers, so it must outlive the tab. An empty
// edited means a new knowledge base; otherwise the tab keeps its own copy, which decides the locks
// and the document counts shown.
KnowledgeBaseBasicTab::KnowledgeBaseBasicTab(ProviderContainer& scope, KnowledgeBaseFormValues& values,
    std::optional<KnowledgeBase> edited, std::function<void()> changed, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , values_(values)
    , edited_(std::move(edited))
    , changed_(std::move(changed))
{
    setObjectName(QStringLiteral("knowledge_base_basic_tab"));
    auto* main = columnLayout(this, {0, 8, 8, 8}, kSectionSpacing);

    name_ = new CheckedField(t("knowledge.base_name", "知识库名称"), t("knowledge.base_name.hint", "输入知识库名称"),
        QStringLiteral("knowledge_base_name"));
    // The text is set before the signal is connected, so filling the field does not run the
    // handler.
    name_->lineEdit()->setText(values_.name);
    // Typing a name or a description goes into values_ without touched(), so changed_ does not run
    // for these two fields.
    connect(name_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& name) { values_.name = name; });
    main->addWidget(name_);

    description_ = new CheckedField(t("knowledge.description", "描述 (可选)"),
        t("knowledge.description.hint", "输入知识库描述"), QStringLiteral("knowledge_base_description"));
    description_->lineEdit()->setText(values_.description);
    connect(description_->lineEdit(), &QLineEdit::textChanged, this,
        [this](const QString& description) { values_.description = description; });
    main->addWidget(description_);

    // The picker gets the type once and then keeps its own value; later choices come back through
    // this callback.
    main->addWidget(new DocumentTypePicker(scope_, values_.documentType, [this](const QString& value) {
        values_.documentType = value;
        touched();
    }));

    main->addWidget(themedLabel(t("knowledge.labels", "标签 (可选)"), styleLook(&TextTheme::labelLarge, onSurface())));
    labels_ = new QWidget;
    labels_->setObjectName(QStringLiteral("knowledge_base_labels"));
    // Constructed with labels_ as its parent, the flow becomes that widget's layout, which
    // showLabels() relies on when it casts layout() back.
    new FlowLayout(6, 6, labels_);
    labels_->layout()->setContentsMargins(0, 0, 0, 0);
    labelInput_ = new QLineEdit;
    labelInput_->setObjectName(QStringLiteral("knowledge_base_label_input"));
    labelInput_->setPlaceholderText(t("knowledge.add_label", "添加标签"));
    // A placeholder is gone once typing starts; the field is named by what it does.
    labelInput_->setAccessibleName(t("knowledge.add_label", "添加标签"));
    labelInput_->setFixedWidth(kLabelInputWidth);
    applyInputLook(labelInput_);
    connect(labelInput_, &QLineEdit::returnPressed, this, [this] {
        // When the text adds nothing, labelsAfterAdding returns no list: the typed text stays in
        // the field and the owner is not told.
        if (const std::optional<QStringList> added = labelsAfterAdding(values_.labels, labelInput_->text())) {
            values_.labels = *added;
            labelInput_->clear();
            showLabels();
            touched();
        }
    });
    main->addWidget(labels_);
    // A chip is keyed by the label text it shows, so there is nothing to update: a different text
    // is a different key and gets a chip of its own.
    labelChips_ = std::make_unique<KeyedWidgets<QString, QPushButton>>(KeyedWidgets<QString, QPushButton>::Parts{
        .keyOf = [](const QString& label) { return label; },
        .make = [this](const QString& label) {
            QPushButton* chip = appButton(ButtonVariant::filterChip, label, QStringLiteral("knowledge_base_label_") + label);
            // Push buttons inside a QDialog are auto-default, so Return in the label field could
            // click a chip and delete that label instead of just adding the typed one.
            chip->setAutoDefault(false);
            setButtonIcon(chip, AppIcon::close, IconPlacement::trailing);
            chip->setToolTip(t("common.delete", "删除"));
            connect(chip, &QPushButton::clicked, this, [this, label] {
                values_.labels.removeAll(label);
                // Rebuilding may delete the very chip whose clicked signal is still being handled,
                // so it waits for the event loop. With the tab as context, the call is dropped if
                // the tab is gone by then.
                QMetaObject::invokeMethod(this, [this] { showLabels(); }, Qt::QueuedConnection);
                touched();
            });
            return chip;
        },
        .update = {}});
    // The field goes in before the first showLabels(), so with no labels the flow already has its
    // expected shape, the field alone, and nothing is laid out again.
    labels_->layout()->addWidget(labelInput_);
    showLabels();

    sharing_ = new QCheckBox(t("knowledge.network_sharing", "参与知识库网络共建"));
    sharing_->setObjectName(QStringLiteral("knowledge_base_network_sharing"));
    sharing_->setChecked(values_.enableNetworkSharing);
    sharing_->setCursor(Qt::PointingHandCursor);
    // clicked is emitted for the user's action and not for setChecked, so the handler may reset
    // the box, and turnSharingOn() may tick it later, without coming back here.
    connect(sharing_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            // On only together with a fresh declaration.
            sharing_->setChecked(false);
            // Until the dialog is confirmed the box stays off and values_ is untouched.
            launchGuarded(turnSharingOn());
            return;
        }
        values_.enableNetworkSharing = false;
        // The declaration goes with the flag, so turning sharing on again has to ask for a new
        // one.
        values_.networkSharingDeclaration.reset();
        touched();
    });
    main->addWidget(sharing_);
    QLabel* sharingHint = themedLabel(t("knowledge.network_sharing.desc", "开启后，其他用户可通过Quelta共享网络发现您的知识能力"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    sharingHint->setContentsMargins(24, 0, 0, 0);
    main->addWidget(sharingHint);

    // column() fills analysis_ here, so this line must come before buildAnalysis(), which adds to
    // it. The same holds for ocr_ and buildOcr() below.
    main->addWidget(column(&analysis_));
    buildAnalysis();

    // embeddingLockedNotice() reads edited_ without checking it, so isEmbeddingLocked must be
    // false for a new knowledge base.
    main->addWidget(isEmbeddingLocked(edited_) ? embeddingLockedNotice() : embeddingSection());

    main->addWidget(column(&ocr_));
    buildOcr();

    // The visual card works on the id of an existing knowledge base; a new one has none yet, so a
    // line of text stands in its place.
    if (edited_) {
        main->addWidget(new VisualConfigurationCard(scope_, edited_->id));
    } else {
        main->addWidget(themedLabel(t("vision.config.after_create", "创建知识库后，可单独开启图片与 PDF 页面的视觉索引。"),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("visual_config_after_create")));
    }
    main->addStretch(1);
}

// Checks the text in the field, shows the message or clears an earlier one, and returns true when
// there is none.
bool KnowledgeBaseBasicTab::validate()
{
    const std::optional<QString> message = validateKnowledgeBaseName(name_->lineEdit()->text());
    name_->showMessage(message);
    return !message;
}

void KnowledgeBaseBasicTab::setSaving(bool saving)
{
    sharing_->setEnabled(!saving);
}

// Tells the owner that a setting changed; an empty callback is allowed. Handlers call it after
// writing to values_, so the owner finds the new value there.
void KnowledgeBaseBasicTab::touched()
{
    if (changed_)
        changed_();
}

void KnowledgeBaseBasicTab::showLabels()
{
    const QList<QPushButton*>& chips = labelChips_->sync(values_.labels);
    auto* flow = static_cast<FlowLayout*>(labels_->layout());
    // The flow holds the chips in the labels' order, then the field; it is laid out again only when
    // that order changed.
    bool inOrder = flow->count() == chips.size() + 1 && flow->itemAt(chips.size())->widget() == labelInput_;
    // Stops at the first chip out of place. For example, with chip "a" and the field in the flow,
    // adding "b" makes the count 2 against the 3 expected, so inOrder is already false and the
    // loop is skipped.
    for (int i = 0; inOrder && i < chips.size(); ++i)
        inOrder = flow->itemAt(i)->widget() == chips.at(i);
    if (!inOrder) {
        // Deleting a layout item leaves its widget alive, so the chips and the field can be added
        // again below in the new order.
        while (QLayoutItem* item = flow->takeAt(0))
            delete item;
        for (QPushButton* chip : chips)
            flow->addWidget(chip);
        flow->addWidget(labelInput_);
    }
}

// Asks for the declaration and turns sharing on with it. The clicked handler has already unticked
// the box, so every early way out leaves sharing off.
QCoro::Task<void> KnowledgeBaseBasicTab::turnSharingOn()
{
    // The tab can be destroyed while the dialog is open. The pointer then turns null, which is why
    // everything after the wait is reached through self and after the check.
    QPointer<KnowledgeBaseBasicTab> self(this);
    QCoro::Task<std::optional<NetworkSharingDeclaration>> asking = showNetworkSharingDeclarationDialog(window());
    const std::optional<NetworkSharingDeclaration> declaration = co_await std::move(asking);
    if (!self || !declaration)
        co_return;
    // The declaration and the flag are set together, with no wait in between, so the flag is not
    // on without its declaration.
    self->values_.networkSharingDeclaration = declaration;
    self->values_.enableNetworkSharing = true;
    self->sharing_->setChecked(true);
    self->touched();
}

void KnowledgeBaseBasicTab::buildAnalysis()
{
    analysis_->addWidget(sectionTitle(t("kb.analysis.section_title", "分析引擎"), QStringLiteral("hub"), kbPrimaryColor()));
    // The locked branch reads edited_ directly, so isAnalysisProfileLocked must be false when
    // there is no edited knowledge base.
    if (isAnalysisProfileLocked(edited_)) {
        const AnalysisEngineConfig& stored = edited_->analysisEngineConfig;
        // AI mode names the service and the model, with the model name filling in for an empty id:
        // provider "p1", no id and name "m" give "p1 · m". Other modes show the profile id.
        const QString line = stored.mode == AnalysisEngineMode::ai
            ? stored.aiProviderId + QStringLiteral(" · ") + (stored.aiModelId.isEmpty() ? stored.aiModelName : stored.aiModelId)
            : stored.analysisProfileId;
        analysis_->addWidget(lockedNotice(
            t("kb.analysis.locked_title", "{name} 已锁定", {{QStringLiteral("name"), lockedEngineName(stored.mode)}}),
            QStringList{line},
            t("kb.analysis.locked_hint", "知识库已有 {count} 个文档，修改需重新分析或创建新版本",
                {{QStringLiteral("count"), edited_->documentCount}}),
            QStringLiteral("knowledge_base_analysis_locked")));
    } else {
        const Follow shown(this, &KnowledgeBaseBasicTab::valuesShown);
        auto* modes = new SegmentedChoice;
        modes->setObjectName(QStringLiteral("knowledge_base_analysis_mode"));
        // Each segment carries its enum value as an int, and the chosen handler casts it back, so
        // the order of the segments is free.
        modes->addSegment(int(AnalysisEngineMode::disabled), QStringLiteral("block"), t("kb.analysis.mode.off", "关闭"),
            QStringLiteral("knowledge_base_analysis_disabled"));
        modes->addSegment(int(AnalysisEngineMode::spacy), QStringLiteral("rule"), t("kb.analysis.local_basic", "本地基础分析"),
            QStringLiteral("knowledge_base_analysis_spacy"));
        modes->addSegment(int(AnalysisEngineMode::ai), QStringLiteral("auto_awesome"), t("kb.analysis.ai_deep", "AI 深度分析"),
            QStringLiteral("knowledge_base_analysis_ai"));
        bindValue(modes, shown, [this] { return int(values_.analysisEngineMode); }, &SegmentedChoice::setValue);
        connect(modes, &SegmentedChoice::chosen, this, [this](int mode) {
            values_.analysisEngineMode = AnalysisEngineMode(mode);
            // Emitted before touched(), so the bindings have been told of the new mode before the
            // owner is.
            emit valuesShown();
            touched();
        });
        analysis_->addWidget(modes);
        // The AI service's list is read, and its preferred service picked, the first time AI
        // analysis is chosen; its fields keep their values while another mode is.
        auto* ai = new QWidget;
        auto* aiColumn = columnLayout(ai, {0, 0, 0, 0});
        const auto aiChosen = [this] { return values_.analysisEngineMode == AnalysisEngineMode::ai; };
        bindShown(ai, shown, aiChosen);
        bindValue(ai, shown, aiChosen, [this, aiColumn](QWidget*, bool chosen) {
            // An empty column means the AI fields have not been built yet. Without the count
            // check, each return to AI mode could add a second dropdown and a second set of chips.
            if (!chosen || aiColumn->count() > 0)
                return;
            aiColumn->addWidget(new ProviderDropdown(scope_, llmProviderListProvider,
                {.label = t("kb.analysis.ai_provider_label", "AI 内容理解服务"),
                    .emptyText = t("kb.analysis.no_llm_provider", "暂无可用的 AI 服务，请先在设置中添加"),
                    .currentId = values_.analysisAIProviderId,
                    .key = QStringLiteral("knowledge_base_analysis_provider")},
                [this](const ProviderDetail& provider) {
                    values_.analysisAIProviderId = provider.providerId;
                    // The id and the name both take the provider's model name. The size goes back
                    // to 0, since the stored one belonged to the model chosen before.
                    values_.analysisAIModelId = provider.modelName;
                    values_.analysisAIModelName = provider.modelName;
                    values_.analysisAIModelSizeBytes = 0;
                    emit valuesShown();
                    touched();
                }));
            aiColumn->addWidget(aiModelDetails());
        });
        analysis_->addWidget(ai);
    }
    // Both policies are added after the branch, so they stay editable even when the engine itself
    // is locked.
    analysis_->addWidget(costPolicy());
    analysis_->addWidget(conflictPolicy());
}

// Builds the chips that describe the chosen model. They follow the form values as well as the
// provider list, because either one can change what is shown.
QWidget* KnowledgeBaseBasicTab::aiModelDetails()
{
    const Follow follows{Follow(this, &KnowledgeBaseBasicTab::valuesShown), Follow(scope_, llmProviderListProvider)};
    const auto listState = [this]() -> const AsyncValue<QList<ProviderDetail>>& { return scope_.read(llmProviderListProvider).state(); };
    // The listed provider of the form's id shows its own model; one not listed (or a list that
    // failed) shows the form's values.
    const auto listedModel = [this, listState]() -> std::optional<QString> {
        const AsyncValue<QList<ProviderDetail>>& state = listState();
        // A list that holds an older value beside an error counts as failed here, so the chips
        // fall back to the form's values.
        if (state.hasValue() && !state.hasError()) {
            for (const ProviderDetail& listed : state.value()) {
                if (listed.providerId == values_.analysisAIProviderId)
                    return listed.modelName;
            }
        }
        return std::nullopt;
    };
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("knowledge_base_analysis_model_details"));
    auto* flow = new FlowLayout(6, 6, chips);
    flow->addWidget(infoChip(QStringLiteral("provider"), follows, [this] { return orNotSpecified(values_.analysisAIProviderId); }));
    // If the form holds "p1" with model "m1" and the list gives "p1" the model "m2", the chip
    // shows "m2". If "p1" is not listed it shows "m1", and if that is empty too, the text for not
    // specified.
    flow->addWidget(infoChip(QStringLiteral("model_id"), follows,
        [this, listedModel] { return orNotSpecified(listedModel().value_or(values_.analysisAIModelId)); }));
    flow->addWidget(infoChip(QStringLiteral("model_name"), follows,
        [this, listedModel] { return orNotSpecified(listedModel().value_or(values_.analysisAIModelName)); }));
    // The size comes from the form alone, since the lookup in the list yields just a model name.
    flow->addWidget(infoChip(QStringLiteral("model_size"), follows, [this] { return formatModelSize(values_.analysisAIModelSizeBytes); }));
    // Nothing while the list loads.
    bindShown(chips, follows, [listState] { return listState().hasValue() || listState().hasError(); });
    return chips;
}

QWidget* KnowledgeBaseBasicTab::costPolicy()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(&layout, 6);
    layout->addWidget(themedLabel(t("kb.analysis.cost_policy", "成本策略"), styleLook(&TextTheme::labelLarge, onSurface())));
    auto* policies = new SegmentedChoice;
    policies->setObjectName(QStringLiteral("knowledge_base_cost_policy"));
    for (const CostPolicyEntry& entry : kCostPolicies)
        policies->addSegment(int(entry.policy), QString::fromLatin1(entry.glyph), t(entry.labelKey, entry.label));
    // Set once instead of bound, because the handler below is the one place in this tab that
    // writes the policy. That is also why it sets the description itself and emits no valuesShown.
    policies->setValue(int(values_.analysisCostPolicy));
    QLabel* description = themedLabel(costDescription(values_.analysisCostPolicy),
        styleLook(&TextTheme::bodySmall, kbOutlineColor()), QStringLiteral("knowledge_base_cost_policy_description"));
    connect(policies, &SegmentedChoice::chosen, this, [this, description](int policy) {
        values_.analysisCostPolicy = AnalysisCostPolicy(policy);
        description->setText(costDescription(values_.analysisCostPolicy));
        touched();
    });
    layout->addWidget(policies);
    layout->addWidget(description);
    return box;
}

QWidget* KnowledgeBaseBasicTab::conflictPolicy()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(&layout, 4);
    const QString label = t("kb.analysis.conflict_policy", "远端结果冲突策略");
    layout->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* dropdown = new QComboBox;
    dropdown->setObjectName(QStringLiteral("knowledge_base_conflict_policy"));
    dropdown->setAccessibleName(label);
    applyInputLook(dropdown);
    // Each row carries its enum value as data, and the handler reads that data and not the index,
    // so rows can be reordered freely.
    dropdown->addItem(t("kb.analysis.conflict.recompute", "冲突时本机重新计算"), int(AnalysisResultConflictPolicy::rejectAndRecompute));
    dropdown->addItem(t("kb.analysis.conflict.newest", "冲突时使用最新结果"), int(AnalysisResultConflictPolicy::preferNewest));
    dropdown->addItem(t("kb.analysis.conflict.confidence", "冲突时使用最高置信度"),
        int(AnalysisResultConflictPolicy::preferHighestConfidence));
    // findData gives -1 for a value without a row, which leaves the dropdown with nothing
    // selected.
    dropdown->setCurrentIndex(dropdown->findData(int(values_.analysisResultConflictPolicy)));
    connect(dropdown, &QComboBox::activated, this, [this, dropdown](int index) {
        values_.analysisResultConflictPolicy = AnalysisResultConflictPolicy(dropdown->itemData(index).toInt());
        touched();
    });
    layout->addWidget(dropdown);
    return box;
}

QWidget* KnowledgeBaseBasicTab::embeddingSection()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(&layout);
    layout->addWidget(sectionTitle(t("kb.embedding.section_title", "搜索理解方式"), QStringLiteral("text_fields"), secondaryColor()));
    layout->addWidget(new ProviderDropdown(scope_, embeddingProviderListProvider,
        {.label = t("kb.embedding.provider_label", "搜索理解服务"),
            .emptyText = t("kb.embedding.no_provider", "暂无可用的搜索理解服务，请先在设置中添加"),
            .currentId = values_.embeddingProviderId,
            .key = QStringLiteral("knowledge_base_embedding_provider")},
        [this](const ProviderDetail& provider) {
            // No valuesShown here: none of this tab's bindings read the embedding provider.
            values_.embeddingProviderId = provider.providerId;
            touched();
        }));
    return box;
}

// Stands in for embeddingSection() once the embedding is locked, and needs edited_ to be set.
// Without a stored configuration the notice has no middle line, just the headline with the
// document count and the hint.
QWidget* KnowledgeBaseBasicTab::embeddingLockedNotice()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(&layout);
    layout->addWidget(sectionTitle(t("kb.embedding.section_title", "搜索理解方式"), QStringLiteral("text_fields"), secondaryColor()));
    const std::optional<EmbeddingConfig> config = edited_->embeddingConfig;
    QList<QWidget*> lines;
    if (config) {
        QLabel* provider = lockedNoticeLine();
        provider->setObjectName(QStringLiteral("knowledge_base_embedding_locked_provider"));
        // The lambda keeps its own copy of the configuration and runs again when the provider list
        // changes, so the line goes from the loading text to the provider's name by itself.
        bindText(provider, {scope_, embeddingProviderListProvider}, [this, config] {
            const AsyncValue<QList<ProviderDetail>>& state = scope_.read(embeddingProviderListProvider).state();
            // Tested before the value, so a failed list shows the stored id even if it still holds
            // earlier entries. This path returns early and adds no dimensions.
            if (state.hasError())
                return config->providerId.isEmpty() ? t("common.unknown", "未知") : config->providerId;
            if (!state.hasValue())
                return t("kb.loading_provider_info", "加载提供商信息...");
            // Starts from the stored id, which stays as the line when the provider is no longer
            // listed.
            QString line = config->providerId.isEmpty() ? t("kb.not_configured", "未配置") : config->providerId;
            for (const ProviderDetail& listed : state.value()) {
                if (listed.providerId == config->providerId) {
                    line = listed.name + QStringLiteral("  ·  ") + listed.modelName;
                    break;
                }
            }
            // A provider listed as "A" with model "m" and dimension 768 reads "A  ·  m (768维)" in
            // the default wording. A dimension of 0 leaves the brackets out.
            if (config->dimension >= 1) {
                // One text of the tables, so that a switch of language words the dimensions again.
                line = t("kb.embedding.model_with_dimensions", "{model} ({dimensions})",
                    {{QStringLiteral("model"), line},
                        {QStringLiteral("dimensions"), t("kb.dimensions", "{count}维", {{QStringLiteral("count"), config->dimension}})}});
            }
            return line;
        });
        lines.append(provider);
    }
    layout->addWidget(lockedNotice(t("kb.embedding.locked", "知识库已有 {count} 个文档，搜索理解方式已锁定",
                                       {{QStringLiteral("count"), edited_->documentCount}}),
        lines, t("kb.embedding.locked_hint", "修改向量模型需先删除全部文档"), QStringLiteral("knowledge_base_embedding_locked")));
    return box;
}

void KnowledgeBaseBasicTab::buildOcr()
{
    const Follow shown(this, &KnowledgeBaseBasicTab::valuesShown);
    // Makes a predicate for one engine, true while recognition is on and that engine is the chosen
    // one. The type is captured by value, so the predicate can outlive this function.
    const auto enabledWith = [this](OCRType type) { return [this, type] { return values_.ocrEnabled && values_.ocrType == type; }; };
    ocr_->addWidget(sectionTitle(t("kb.section.ocr", "图片文字识别"), QStringLiteral("document_scanner"), warningAccent()));
    auto* enable = new QCheckBox(t("kb.ocr.enable", "识别图片中的文字"));
    enable->setObjectName(QStringLiteral("knowledge_base_ocr_enabled"));
    enable->setCursor(Qt::PointingHandCursor);
    bindChecked(enable, shown, [this] { return values_.ocrEnabled; });
    connect(enable, &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires when bindChecked sets the box from values_. The value then already
        // matches, and returning here keeps that from emitting valuesShown again and reporting an
        // edit the user did not make.
        if (values_.ocrEnabled == on)
            return;
        // ocrType is left as it is, so turning recognition off and on again brings back the engine
        // chosen before.
        values_.ocrEnabled = on;
        emit valuesShown();
        touched();
    });
    ocr_->addWidget(enable);
    QLabel* subtitle = themedLabel(t("kb.ocr.enable_desc", "对图片和扫描 PDF 进行文字识别"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    subtitle->setContentsMargins(24, 0, 0, 0);
    ocr_->addWidget(subtitle);
    auto* engines = new SegmentedChoice;
    engines->setObjectName(QStringLiteral("knowledge_base_ocr_type"));
    engines->addSegment(int(OCRType::builtin), QStringLiteral("memory"), t("kb.ocr.builtin", "内置 OCR"),
        QStringLiteral("knowledge_base_ocr_builtin"));
    engines->addSegment(int(OCRType::local), QStringLiteral("memory"), t("kb.ocr.local_plugin", "本机 PaddleOCR"),
        QStringLiteral("knowledge_base_ocr_local"));
    engines->addSegment(int(OCRType::vlm), QStringLiteral("visibility"), t("kb.ocr.ai", "使用 AI 识别"),
        QStringLiteral("knowledge_base_ocr_vlm"));
    bindValue(engines, shown, [this] { return int(values_.ocrType); }, &SegmentedChoice::setValue);
    bindShown(engines, shown, [this] { return values_.ocrEnabled; });
    connect(engines, &SegmentedChoice::chosen, this, [this](int type) {
        values_.ocrType = OCRType(type);
        emit valuesShown();
        touched();
    });
    ocr_->addWidget(engines);
    QWidget* builtin = hintBox(QStringLiteral("info"),
        t("kb.ocr.builtin_hint", "文件内容留在本机；请先完成快速准备。内置 OCR 不支持版面或表格分析"), kbOutlineColor());
    // This hint, the local one and the AI part below each wait for a different engine, so at most
    // one of them is visible, and none while recognition is off.
    bindShown(builtin, shown, enabledWith(OCRType::builtin));
    ocr_->addWidget(builtin);
    QWidget* local = hintBox(QStringLiteral("info"),
        t("kb.ocr.local_plugin_hint", "使用本机 PaddleOCR 插件识别，需单独安装插件及模型"), kbOutlineColor());
    bindShown(local, shown, enabledWith(OCRType::local));
    ocr_->addWidget(local);
    // The AI service's list is read the first time AI recognition is chosen.
    auto* vlm = new QWidget;
    auto* vlmColumn = columnLayout(vlm, {0, 0, 0, 0});
    const auto vlmChosen = enabledWith(OCRType::vlm);
    bindShown(vlm, shown, vlmChosen);
    bindValue(vlm, shown, vlmChosen, [this, vlmColumn](QWidget*, bool chosen) {
        // As with the analysis fields, the dropdown is built once, when the column is still empty,
        // and is merely hidden afterwards when another engine is chosen.
        if (chosen && vlmColumn->count() == 0) {
            vlmColumn->addWidget(new ProviderDropdown(scope_, vlmProviderListProvider,
                {.label = t("kb.ocr.vlm_provider_label", "AI 图片理解服务"),
                    .emptyText = t("kb.ocr.no_vlm_provider", "暂无可用的 AI 图片理解服务，请先在设置 > AI 模型中添加"),
                    .currentId = values_.vlmProviderId,
                    .key = QStringLiteral("knowledge_base_vlm_provider")},
                [this](const ProviderDetail& provider) {
                    // No binding in this tab reads this id, so telling the owner is enough.
                    values_.vlmProviderId = provider.providerId;
                    touched();
                }));
        }
    });
    ocr_->addWidget(vlm);
}

} // namespace tolvane
