#pragma once

// Whether speech synthesis is available and with which model, and the output language (Auto or a
// language the speech capabilities offer). The language is kept for the session only; no request
// carries it yet.

#include "core/state/subscription.h"

#include <QFrame>

class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class LanguageSelectorCard : public QFrame {
    Q_OBJECT
public:
    explicit LanguageSelectorCard(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QVBoxLayout* body_ = nullptr;
    Subscription capabilitiesWatch_;
    Subscription languageWatch_;
};

} // namespace tolvane::voice_production
