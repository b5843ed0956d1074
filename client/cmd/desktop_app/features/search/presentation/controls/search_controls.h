#pragma once

// The controls under the search bar that decide what the next search covers: scope and mode,
// the knowledge-base filter of a local search, and the LAN knowledge base of a LAN search. They
// only write the search inputs; searching is the page's business.

#include "core/state/subscription.h"

#include <QWidget>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

namespace tolvane {

class ProviderContainer;
class SegmentedChoice;

class SearchControlBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchControlBar(ProviderContainer& scope, QWidget* parent = nullptr);

    SegmentedChoice* scopes() const { return scopes_; }
    SegmentedChoice* modes() const { return modes_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    ProviderContainer& scope_;
    QBoxLayout* layout_;
    SegmentedChoice* scopes_;
    SegmentedChoice* modes_;
    Subscription watchingScope_;
    Subscription watchingMode_;
};

class KnowledgeBaseFilterChips : public QWidget {
    Q_OBJECT
public:
    explicit KnowledgeBaseFilterChips(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void render();

    ProviderContainer& scope_;
    QHBoxLayout* row_;
    // Under the chips: the line saying the list was cut short, when it was.
    QVBoxLayout* notice_;
    Subscription watchingList_;
    Subscription watchingSelection_;
};

class LanTargetPicker : public QWidget {
    Q_OBJECT
public:
    explicit LanTargetPicker(ProviderContainer& scope, QWidget* parent = nullptr);
    ~LanTargetPicker() override;

    QComboBox* targets() const { return targets_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void render();
    void watchCatalog();

    ProviderContainer& scope_;
    QLabel* status_;
    QComboBox* targets_;
    QLabel* partial_;
    Subscription watchingCatalog_;
    Subscription watchingTarget_;
};

} // namespace tolvane
