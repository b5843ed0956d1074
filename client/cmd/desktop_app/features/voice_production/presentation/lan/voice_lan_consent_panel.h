#pragma once

// The entry to LAN synthesis consents for one project (empty: the devices the current space
// always allows): a button that tells whether batches wait and opens the dialog, and a refresh
// button. Takes no space without a signed-in profile, and watches (so polls) only while visible.
//
//   layout->addWidget(new VoiceLanConsentPanel(scope, projectId));

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace tolvane {

class ProviderContainer;

namespace voice_production {
class VoiceLanController;
}

class VoiceLanConsentPanel : public QWidget {
    Q_OBJECT
public:
    VoiceLanConsentPanel(ProviderContainer& scope, const QString& projectId, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void bind();
    void rebuild();

    ProviderContainer& scope_;
    QString projectId_;
    QPointer<voice_production::VoiceLanController> lan_;
    bool watching_ = false;
    Subscription providerWatch_;
    QHBoxLayout* row_ = nullptr;
};

} // namespace tolvane
