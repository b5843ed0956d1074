/*
 * Builds a column of labels once and binds the changing ones to the entryShown signal. setEntry
 * replaces entry_ and emits that signal, and the bindings then work out their text again from
 * entry_. Capability rows get their text from the static line(), which needs no widget and can be
 * called on its own.
 */
#include "features/settings/model_providers/view/model_capability_details.h"

#include "features/settings/model_providers/view/provider_catalog_texts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

ModelCapabilityDetails::ModelCapabilityDetails(const std::optional<ProviderModelCatalogEntry>& entry, QWidget* parent)
    : QWidget(parent), entry_(entry)
{
    setObjectName(QStringLiteral("model_capability_details"));
    // The bindings below read entry_ through this, so it is set in the initialiser list before
    // they are made.
    const Follow shown(this, &ModelCapabilityDetails::entryShown);
    auto* column = columnLayout(this, {0, 4, 0, 0}, 2);
    auto small = [] {
        QLabel* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        label->setWordWrap(true);
        return label;
    };
    QLabel* listed = small();
    bindText(listed, shown, [this] { return t(entry_ ? "settings.provider.discovery.listed" : "settings.provider.discovery.not_listed"); });
    column->addWidget(listed);
    QLabel* origin = small();
    bindShown(origin, shown, [this] { return entry_.has_value(); });
    bindText(origin, shown, [this] {
        // Hiding the label does not stop its text binding, so the entry is checked here before its
        // source is read.
        if (!entry_)
            return QString();
        return t("settings.provider.discovery.origin", nullptr,
            {{QStringLiteral("source"),
                tolvane::tr(QStringLiteral("settings.provider.discovery.source.") + providerModelCatalogSourceName(entry_->source))}});
    });
    column->addWidget(origin);
    QLabel* heading = themedLabel(t("settings.provider.claim.title"), styleLook(&TextTheme::titleSmall, onSurface()));
    markAsHeading(heading);
    column->addWidget(heading);
    QLabel* boundary = small();
    boundary->setText(t("settings.provider.claim.boundary"));
    column->addWidget(boundary);
    for (const ProviderModelCapability capability : providerModelCapabilities()) {
        QLabel* row = small();
        row->setObjectName(QStringLiteral("model_claim_") + providerModelCapabilityName(capability));
        bindText(row, shown, [this, capability] { return line(entry_, capability); });
        column->addWidget(row);
    }
}

// The entry is stored before the signal goes out: the signal carries no data, and the bindings
// would otherwise show the previous model.
void ModelCapabilityDetails::setEntry(const std::optional<ProviderModelCatalogEntry>& entry)
{
    entry_ = entry;
    emit entryShown();
}

// No entry and an entry without a claim for this capability read the same: support "unknown" from
// source "unspecified", giving the keys settings.provider.claim.support.unknown and
// settings.provider.claim.source.unspecified. Key endings come straight from the name functions,
// so a renamed or added value needs matching translations.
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
