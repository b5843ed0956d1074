#pragma once

// The configuration tab's cards: the information card and the eight collapsible cards, one per
// edited section. A card hands each change to `edit`, which applies it to the editable copy.

#include "brivanta/client/plugins/analysis/analysis_config.pb.h"

#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

using ConfigEdit = std::function<void(const std::function<void(brivanta::client::plugins::analysis::RuntimeConfig&)>&)>;

// A card with an icon, a bold title and a small subtitle that the user expands and collapses;
// it starts collapsed.
class ConfigCardBase : public QWidget {
    Q_OBJECT
public:
    ConfigCardBase(const QString& glyph, const QString& title, const QString& subtitle, const QList<QWidget*>& fields,
        const QString& key, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    QWidget* body_;
    QToolButton* chevron_;
};

// Information colours and a reset button without unsaved changes; warning colours and no
// button with them; the last-update line when the time is above 0.
QWidget* configInfoCard(bool hasUnsavedChanges, std::int64_t lastUpdate, std::function<void()> onReset);

// The eight cards in the tab's order, each given the editable copy's section.
QList<QWidget*> configSectionCards(ProviderContainer& scope, const brivanta::client::plugins::analysis::RuntimeConfig& config,
    const ConfigEdit& edit);

} // namespace tolvane
