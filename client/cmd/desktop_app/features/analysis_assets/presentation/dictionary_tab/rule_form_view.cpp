/*
 * Lays out the inputs that one kind of rule needs and keeps a shared set of form values in step
 * with them. Three local helpers each add a caption and an input for one member of that set, named
 * by a pointer to member, and connect the input's edits back to it. The switch on the kind then
 * decides which helpers run and in which order. The owner of the shared values can read them at
 * any moment without going through the widgets.
 */
#include "features/analysis_assets/presentation/dictionary_tab/rule_form_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLabel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tolvane {

RuleFormView::RuleFormView(AnalysisRuleAssetKind kind, std::shared_ptr<RuleFormFields> fields,
    AnalysisRuleFormOptions options, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 10);
    const QString placeholder = t("text_analysis.rules.no_options", "暂无可选项");

    // The helpers capture the constructor's locals by reference and are used only while it runs.
    // The slots they connect outlive it, so those copy the shared pointer and the member pointer
    // instead.
    auto select = [&](QString RuleFormFields::*field, RuleFormOptionGroup group, const char* key, const char* labelKey,
                      const char* label) {
        const auto resolved = resolvedRuleFormOptions(options.optionsFor(group), (*fields).*field, placeholder);
        // The value to select is written back into the field at once. What gets saved then matches
        // what the box shows, even if the user never touches it.
        const QString value = ruleFormSelectValue(resolved, (*fields).*field);
        (*fields).*field = value;
        column->addWidget(resourceHint(t(labelKey, label)));
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(key));
        applyInputLook(box);
        for (const RuleFormOption& option : resolved)
            box->addItem(option.label, option.value);
        // The box is positioned by the option's value, not its label, so translated labels don't
        // affect the choice.
        box->setCurrentIndex(box->findData(value));
        // activated is sent for a choice by the user and not for setCurrentIndex, so filling the
        // box triggers no write.
        connect(box, &QComboBox::activated, this,
            [box, fields, field](int index) { (*fields).*field = box->itemData(index).toString(); });
        column->addWidget(box);
    };
    // Binds a single-line field. The starting text is set before the connection is made, so only
    // later edits are written back.
    auto line = [&](QString RuleFormFields::*field, const char* labelKey, const char* label, const char* hintKey,
                    const char* hint) {
        auto* input = resourceField(t(labelKey, label), QString(), (*fields).*field);
        input->lineEdit()->setPlaceholderText(t(hintKey, hint));
        connect(input->lineEdit(), &QLineEdit::textChanged, this,
            [fields, field](const QString& typed) { (*fields).*field = typed; });
        column->addWidget(input);
    };
    // Binds a multi-line area. The field keeps the text as typed, line breaks included: two
    // phrases on two lines are stored as one string. count sets the least height in lines and
    // doesn't limit the entries.
    auto lines = [&](QString RuleFormFields::*field, const char* labelKey, const char* label, const char* hintKey,
                     const char* hint, int count) {
        column->addWidget(resourceHint(t(labelKey, label)));
        auto* area = resourceTextArea(t(hintKey, hint), count, QString(), (*fields).*field);
        connect(area, &QPlainTextEdit::textChanged, this, [fields, field, area] { (*fields).*field = area->toPlainText(); });
        column->addWidget(area);
    };

    // There is no default branch: a kind without a case would get an empty form.
    switch (kind) {
    case AnalysisRuleAssetKind::entityPhrase:
        select(&RuleFormFields::entityType, RuleFormOptionGroup::entityType, "analysis-rule-entity-type-select",
            "text_analysis.rules.entity_type", "实体类型");
        lines(&RuleFormFields::phrases, "text_analysis.rules.phrases", "短语", "text_analysis.rules.phrases_hint",
            "一行一个短语", 4);
        line(&RuleFormFields::standardName, "text_analysis.rules.standard_name", "标准名称",
            "text_analysis.rules.standard_name_hint", "留空时使用短语文本");
        break;
    // The two relation kinds share the first three selects and differ below them. A window rule
    // has four selects and a text area in all, a dependency rule six selects.
    case AnalysisRuleAssetKind::relationWindow:
    case AnalysisRuleAssetKind::dependencyMatch:
        select(&RuleFormFields::relationType, RuleFormOptionGroup::relationPredicate, "analysis-rule-predicate-select",
            "text_analysis.rules.relation_type", "关系类型");
        select(&RuleFormFields::subjectType, RuleFormOptionGroup::entityType, "analysis-rule-subject-type-select",
            "text_analysis.rules.subject_type", "主体类型");
        select(&RuleFormFields::objectType, RuleFormOptionGroup::entityType, "analysis-rule-object-type-select",
            "text_analysis.rules.object_type", "客体类型");
        if (kind == AnalysisRuleAssetKind::relationWindow) {
            lines(&RuleFormFields::cueWords, "text_analysis.rules.cue_words", "线索词", "text_analysis.rules.cue_words_hint",
                "一行一个线索词", 3);
            select(&RuleFormFields::window, RuleFormOptionGroup::windowTokens, "analysis-rule-window-token-select",
                "text_analysis.rules.window", "匹配范围");
        } else {
            select(&RuleFormFields::subjectRole, RuleFormOptionGroup::dependencyRole, "analysis-rule-subject-role-select",
                "text_analysis.rules.subject_role", "主体在句中的角色");
            select(&RuleFormFields::objectRole, RuleFormOptionGroup::dependencyRole, "analysis-rule-object-role-select",
                "text_analysis.rules.object_role", "客体在句中的角色");
            select(&RuleFormFields::triggerPos, RuleFormOptionGroup::tokenPos, "analysis-rule-verb-pos-select",
                "text_analysis.rules.trigger_pos", "触发词类型");
        }
        break;
    }
}

} // namespace tolvane
