#pragma once

// One provider under one capability on the provider settings page: backend icon, name, boundary
// badge, default star or badge, model, capability chips, round-robin badge, health chip (a progress
// ring while an action runs on it), the action menu and the compact validation report. The page
// acts on what the card asks for; the card holds no state of its own. A card is built once for its
// provider under its capability and set to each model in place: a chip a capability, kept while the
// provider has it, and the report set to each later report.
//
//   auto* card = new ProviderCard({provider, ProviderCapability::llm, isDefault, false});
//   card->setModel({provider, ProviderCapability::llm, isDefault, true});   // an action runs on it

#include "features/model_providers/data/provider_detail.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class FlowLayout;
class ProviderValidationReportCard;
class SourceBadge;
class TintedBox;
struct ThemeData;

struct ProviderCardModel {
    ProviderDetail provider;
    ProviderCapability category = ProviderCapability::llm;
    bool isDefault = false;
    bool isOperating = false;

    bool operator==(const ProviderCardModel&) const = default;
};

class ProviderCard : public QWidget {
    Q_OBJECT
public:
    explicit ProviderCard(ProviderCardModel model, QWidget* parent = nullptr);
    // The same provider and capability with other values.
    void setModel(ProviderCardModel model);

    const ProviderCardModel& model() const { return model_; }
    QMenu* menu() const { return menu_; }
    // Whether "default" is offered at all (not the default, not translation).
    bool offersDefault() const;

signals:
    // "test", "default", "toggle" or "delete".
    void actionChosen(const QString& action);
    void editRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pill {
        TintedBox* box;
        QLabel* glyph;
        QLabel* text;
    };
    static Pill pill(const QString& text, std::function<QColor(const ThemeData&)> color, const QString& glyph = {});
    QWidget* buildTop();
    QWidget* buildChips();
    void showChips();
    void buildMenu();
    void showStatus();

    ProviderCardModel model_;
    QMenu* menu_;
    QVBoxLayout* column_;
    TintedBox* icon_;
    QLabel* iconGlyph_;
    ElidedLabel* name_;
    SourceBadge* badge_;
    QWidget* star_ = nullptr;
    QWidget* defaultPill_;
    ElidedLabel* modelName_;
    QWidget* busy_;
    Pill status_;
    QWidget* chips_ = nullptr;
    FlowLayout* chipsFlow_ = nullptr;
    KeyedWidgets<ProviderCapability> capabilityPills_;
    QWidget* roundRobin_ = nullptr;
    ProviderValidationReportCard* report_ = nullptr;
    QAction* makeDefault_ = nullptr;
    QAction* toggle_;
    TintedBox* cover_;
};

} // namespace tolvane
