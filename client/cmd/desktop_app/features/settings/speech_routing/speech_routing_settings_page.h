#pragma once

// The voice assistant's settings: how speech recognition and synthesis are routed (per
// capability the preferred backend, cloud provider, plug-in and permissions), the permission
// profile, the audio devices, and the entries to the local input and voice guest settings. Edits
// a local copy of the node agent's policy and sends it only on save. Signed out, the sign-in
// prompt stands in its place. The content builds its parts once; each is bound to what it shows
// and set in place after a load, a save or a choice.
//
//   auto* page = new SpeechRoutingSettingsPage(scope, [&router] { router.push("/settings/voice-guests"); });

#include "features/settings/speech_routing/speech_routing_capability_card.h"
#include "features/settings/speech_routing/speech_routing_edit.h"

#include "core/settings_rows/settings_sub_page.h"
#include "core/state/subscription.h"
#include "core/widgets/binding/bound_part.h"

#include <functional>

class QPushButton;
class QScrollArea;

namespace tolvane {

class ProviderContainer;

class SpeechRoutingSettingsContent : public QWidget {
    Q_OBJECT
public:
    SpeechRoutingSettingsContent(ProviderContainer& scope, std::function<void()> onOpenVoiceGuests,
                                 QWidget* parent = nullptr);

    const SpeechRoutingEdit& edit() const { return edit_; }
    bool busy() const { return busy_; }
    std::optional<QString> error() const { return error_; }
    void save();

signals:
    // The edit, the load or a save changed what the content shows.
    void updated();

private:
    Follow updates() const { return {this, &SpeechRoutingSettingsContent::updated}; }
    QCoro::Task<void> load();
    QCoro::Task<void> runSave();
    void openLocalAssistantSettings();
    QWidget* buildForm();
    QWidget* capabilityCard(brivanta::facade::speech::SpeechCapability capability, const QString& title);
    SpeechRoutingCapabilityCard::Values valuesOf(brivanta::facade::speech::SpeechCapability capability,
                                                 const QString& title) const;
    QWidget* permissionChoice();

    ProviderContainer& scope_;
    std::function<void()> onOpenVoiceGuests_;
    SpeechRoutingEdit edit_;
    bool busy_ = true;
    std::optional<QString> error_;
    QScrollArea* scroll_;
    QPushButton* save_ = nullptr;
};

class SpeechRoutingSettingsPage : public SettingsSubPage {
    Q_OBJECT
public:
    SpeechRoutingSettingsPage(ProviderContainer& scope, std::function<void()> onOpenVoiceGuests,
                              QWidget* parent = nullptr);
    SpeechRoutingSettingsContent* content() const;

private:
    void follow();

    ProviderContainer& scope_;
    std::function<void()> onOpenVoiceGuests_;
    std::optional<bool> signedIn_;
    Subscription watch_;
};

} // namespace tolvane
