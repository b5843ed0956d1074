#pragma once

// A provider of one capability chosen from its usable-provider list: a ring while the list loads,
// the failure line, a notice when the list is empty, else a dropdown. Each is built once and the
// one the list's state calls for is shown; the dropdown's entries are set again only when the
// providers listed differ. With nothing chosen yet it picks the preferred provider by itself, right
// after the list is read, as if the user had.
//
//   auto* embedding = new ProviderDropdown(scope, embeddingProviderListProvider, {.label = ...,
//       .emptyText = ..., .currentId = values.embeddingProviderId, .key = "knowledge_embedding_provider"},
//       [this](const ProviderDetail& p) { values.embeddingProviderId = p.providerId; });

#include "features/model_providers/data/provider_list_providers.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QComboBox;

namespace tolvane {

class ProviderContainer;

struct ProviderDropdownSpec {
    QString label;
    QString emptyText;
    QString currentId;
    QString key;
};

class ProviderDropdown : public QWidget {
    Q_OBJECT
public:
    ProviderDropdown(ProviderContainer& scope, const NotifierProvider<ProviderListNotifier>& list,
        ProviderDropdownSpec spec, std::function<void(const ProviderDetail&)> onSelect, QWidget* parent = nullptr);

    QComboBox* dropdown() const { return dropdown_; }
    const QString& currentId() const { return spec_.currentId; }

private:
    // The usable providers, none while the list loads or when it failed.
    QList<ProviderDetail> listed() const;
    // The drop-down's entries and choice set to the list, the preferred provider picked when none is.
    void sync();

    ProviderContainer& scope_;
    const NotifierProvider<ProviderListNotifier>& list_;
    ProviderDropdownSpec spec_;
    std::function<void(const ProviderDetail&)> onSelect_;
    QComboBox* dropdown_ = nullptr;
    Subscription watching_;
};

} // namespace tolvane
