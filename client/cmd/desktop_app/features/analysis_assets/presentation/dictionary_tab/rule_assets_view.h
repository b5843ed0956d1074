#pragma once

// The extraction-rule assets of one kind and language: the list of tiles (after the rule form's
// options have loaded) and the rule dialog of the asset's id, name, file name and form. The list
// (asset_list_column.h) is built once and shown by the state of the two loads, so the options
// read again in another language (a switch of the app's) or a list read again change only what
// changed.

#include "features/analysis_assets/domain/rule_form_fields.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"

#include <optional>

namespace tolvane {

class AssetListColumn;
class ProviderContainer;

struct RuleAssetsViewConfig {
    AnalysisAssetType type;
    QString title;
    QString defaultAssetId;
    QString defaultFileName;
    AnalysisRuleAssetKind kind;
};

class RuleAssetsView : public LanguageView {
    Q_OBJECT
public:
    RuleAssetsView(ProviderContainer& scope, QString language, RuleAssetsViewConfig config, QWidget* parent = nullptr);

    // None: a new rule, opened from an empty pattern.
    void showRuleDialog(const AnalysisRuleFormOptions& options, const std::optional<AnalysisTextAsset>& asset,
        const brivanta::client::plugins::analysis::AnalysisExtractionRulePattern& pattern);

protected:
    void languageChanged() override;

private:
    void showState();
    void addNewRule();
    void editRuleAsset(const AnalysisTextAsset& asset);
    void loadAndEditRuleAsset(const AnalysisRuleFormOptions& options, const AnalysisTextAsset& asset);

    ProviderContainer& scope_;
    RuleAssetsViewConfig config_;
    AssetListColumn* list_;
    Subscription listWatch_;
    Subscription optionsWatch_;
};

} // namespace tolvane
