#pragma once

// The analysis plug-in's Model tab: the spaCy models by language with their statistics and the
// fastText language detectors, each with download (default or custom https source), activation
// and deletion, and the live progress of running downloads.

#include "core/state/subscription.h"

#include <QWidget>

#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class ModelManagementTab : public QWidget {
    Q_OBJECT
public:
    explicit ModelManagementTab(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void showSpacy();
    void showFastText();
    void watchEntries();

    ProviderContainer& scope_;
    QStackedWidget* pages_;
    QVBoxLayout* spacyList_;
    QVBoxLayout* fastTextList_;
    Subscription spacyWatch_;
    Subscription fastTextWatch_;
    std::vector<Subscription> entryWatches_;
};

} // namespace tolvane
