#include "features/settings/model_providers/view/model_capability_details.h"

#include "features/settings/model_providers/view/provider_catalog_texts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

ModelCapabilityDetails::ModelCapabilityDetails(const std::optional<ProviderModelCatalogEntry>& entry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("model_capability_details"));
    auto* column = columnLayout(this, {0, 4, 0, 0}, 2);
    auto small = [](const QString& text) {
        QLabel* label = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        label->setWordWrap(true);
        return label;
    };
    column->addWidget(small(t(entry ? "settings.provider.discovery.listed" : "settings.provider.discovery.not_listed")));
    if (entry) {
        column->addWidget(small(t("settings.provider.discovery.origin", nullptr,
            {{QStringLiteral("source"),
                tolvane::tr(QStringLiteral("settings.provider.discovery.source.") + providerModelCatalogSourceName(entry->source))}})));
    }
    QLabel* heading = themedLabel(t("settings.provider.claim.title"), styleLook(&TextTheme::titleSmall, onSurface()));
    markAsHeading(heading);
    column->addWidget(heading);
    column->addWidget(small(t("settings.provider.claim.boundary")));
    for (const ProviderModelCapability capability : providerModelCapabilities()) {
        QLabel* row = small(line(entry, capability));
        row->setObjectName(QStringLiteral("model_claim_") + providerModelCapabilityName(capability));
        column->addWidget(row);
    }
}

QString ModelCapabilityDetails::line(const std::optional<ProviderModelCatalogEntry>& entry, ProviderModelCapability capability)
{
    const std::optional<ProviderModelCapabilityClaim> claim =
        entry ? lastProviderModelClaim(*entry, capability) : std::nullopt;
    const QString support = claim ? providerModelSupportName(claim->support) : QStringLiteral("unknown");
    const QString source = claim ? providerModelCatalogSourceName(claim->source) : QStringLiteral("unspecified");
    return t("settings.provider.claim.line", nullptr,
        {{QStringLiteral("capability"), tolvane::tr(QStringLiteral("settings.provider.claim.") + providerModelCapabilityName(capability))},
            {QStringLiteral("support"), tolvane::tr(QStringLiteral("settings.provider.claim.support.") + support)},
            {QStringLiteral("source"), tolvane::tr(QStringLiteral("settings.provider.claim.source.") + source)}});
}

} // namespace tolvane
