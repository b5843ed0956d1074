#pragma once

// The eleven values of the rule form and their mapping to and from a stored extraction rule
// pattern. Each rule kind shows and saves only its own fields. Saving edits the first item of the
// kind in place: further items, items of other kinds and fields the form does not show are kept.
//
//   RuleFormFields fields = RuleFormFields::fromPattern(AnalysisRuleAssetKind::relationWindow, stored, options);
//   fields.cueWords = QStringLiteral("任职于\n就职");
//   auto pattern = fields.toPattern(AnalysisRuleAssetKind::relationWindow, stored);

#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include "brivanta/client/plugins/analysis/analysis_extraction_rule.pb.h"

#include <QString>
#include <QStringList>

namespace tolvane {

enum class AnalysisRuleAssetKind { entityPhrase, relationWindow, dependencyMatch };

QString analysisRuleAssetKindName(AnalysisRuleAssetKind kind);

struct RuleFormFields {
    QString entityType;
    QString phrases;        // one per line
    QString standardName;
    QString relationType;
    QString subjectType;
    QString objectType;
    QString cueWords;       // one per line
    QString window;
    QString subjectRole;
    QString objectRole;
    QString triggerPos;

    static RuleFormFields fromPattern(AnalysisRuleAssetKind kind,
        const brivanta::client::plugins::analysis::AnalysisExtractionRulePattern& pattern,
        const AnalysisRuleFormOptions& options);
    brivanta::client::plugins::analysis::AnalysisExtractionRulePattern toPattern(AnalysisRuleAssetKind kind,
        const brivanta::client::plugins::analysis::AnalysisExtractionRulePattern& stored) const;

    friend bool operator==(const RuleFormFields&, const RuleFormFields&) = default;
};

// Split at line feeds and ASCII and full-width commas, trimmed, empty pieces dropped.
QStringList splitRuleFormLines(const QString& text);

// The option of the group equal to `preferred`, else the group's first, else `preferred`.
QString defaultRuleFormOptionValue(const AnalysisRuleFormOptions& options, RuleFormOptionGroup group,
    const QString& preferred);

// What a select offers: the group's options, or one placeholder holding the field's text
// ("__empty__" when empty) labelled "暂无可选项".
QList<RuleFormOption> resolvedRuleFormOptions(const QList<RuleFormOption>& options, const QString& fieldText,
    const QString& placeholderLabel);
// The value a select shows: the option equal to the field's trimmed text, else the first.
QString ruleFormSelectValue(const QList<RuleFormOption>& resolved, const QString& fieldText);

} // namespace tolvane
