#pragma once

// The suggestions of the model id field: what a typed query keeps, and the automation key of
// each suggestion.
//
//   QList<ProviderModelOption> shown = matchProviderModelOptions(options, lineEdit->text());

#include <QList>
#include <QString>

namespace tolvane {

struct ProviderModelOption {
    QString modelId;
    // Empty shows the id.
    QString label;

    QString shownLabel() const { return label.isEmpty() ? modelId : label; }
    bool operator==(const ProviderModelOption&) const = default;
};

// The options whose id or label contains the query, ignoring case, in their order. An id met
// before is skipped even when the earlier option did not match; an empty query keeps every
// option with a new id.
QList<ProviderModelOption> matchProviderModelOptions(const QList<ProviderModelOption>& options, const QString& query);

// "provider_model_" + prefix + "_" + model id, both URI-component encoded.
QString providerModelOptionKey(const QString& prefix, const QString& modelId);

} // namespace tolvane
