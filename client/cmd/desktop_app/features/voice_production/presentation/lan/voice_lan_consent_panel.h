#pragma once

// The entry to LAN synthesis consents for one project (empty: the devices the current space
// always allows): a button that tells whether batches wait and opens the dialog, and a refresh
// button. Takes no space without a signed-in profile, and watches (so polls) only while visible.
// Its parts are built once; a new state is set in them in place.
//
//   layout->addWidget(new VoiceLanConsentPanel(scope, projectId));

#include "features/voice_production/state/lan/voice_lan_watch.h"

#include "core/state/subscription.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class VoiceLanConsentPanel : public QWidget {
    Q_OBJECT
public:
    VoiceLanConsentPanel(ProviderContainer& scope, const QString& projectId, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void bind();
    void showState();

    ProviderContainer& scope_;
    QString projectId_;
    voice_production::VoiceLanWatch lan_;
    Subscription providerWatch_;
    QLabel* failed_ = nullptr;
    QPushButton* open_ = nullptr;
    QToolButton* refresh_ = nullptr;
};

} // namespace tolvane
