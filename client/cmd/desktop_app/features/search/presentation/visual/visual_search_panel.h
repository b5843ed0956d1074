#pragma once

// The visual channel of the search page: the built-in model card, text or image mode, the query,
// the local knowledge bases to search, the actions, the outcome texts and one card per hit with
// its thumbnail. VisualSearchBranch makes a fresh panel whenever the visual scope changes, so a
// new profile or space never sees the old query or results.

#include "features/knowledge/data/visual/visual_records.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class VisualSearchBranch : public QWidget {
    Q_OBJECT
public:
    explicit VisualSearchBranch(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();

    ProviderContainer& scope_;
    QVBoxLayout* column_;
    QWidget* panel_ = nullptr;
    std::optional<VisualAuthority> shownFor_;
    bool built_ = false;
    Subscription watchingScope_;
};

class VisualSearchPanel : public QWidget {
    Q_OBJECT
public:
    VisualSearchPanel(ProviderContainer& scope, std::optional<VisualAuthority> authority, QWidget* parent = nullptr);
    ~VisualSearchPanel() override;

    bool imageMode() const { return imageMode_; }
    // Stops following the controller and the catalogue (the panel is about to go).
    void detach();
    void setImageMode(bool image);

private:
    void render();
    void pick();

    ProviderContainer& scope_;
    std::optional<VisualAuthority> authority_;
    bool imageMode_ = false;
    int pickGeneration_ = 0;
    QLineEdit* text_ = nullptr;
    QPushButton* textMode_ = nullptr;
    QPushButton* imageModeButton_ = nullptr;
    QWidget* textRow_ = nullptr;
    QWidget* imageRow_ = nullptr;
    QVBoxLayout* dynamic_ = nullptr;
    Subscription watchingSearch_;
    Subscription watchingCatalog_;
};

} // namespace tolvane
