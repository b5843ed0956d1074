#pragma once

// The voice assistant's settings: how speech recognition and synthesis are routed (per
// capability the preferred backend, cloud provider, plug-in and permissions), the permission
// profile, the audio devices, and the entries to the local input and voice guest settings. Edits
// a local copy of the node agent's policy and sends it only on save. Signed out, the sign-in
// prompt stands in its place.
//
//   auto* page = new SpeechRoutingSettingsPage(scope, [&router] { router.push("/settings/voice-guests"); });

#include "features/settings/speech_routing/speech_routing_edit.h"

#include "core/settings_rows/settings_sub_page.h"
#include "core/state/subscription.h"

#include <functional>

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

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runSave();
    void openLocalAssistantSettings();
    void rebuild();
    QWidget* capabilityCard(brivanta::facade::speech::SpeechCapability capability, const QString& title);
    QWidget* permissionChoice();

    ProviderContainer& scope_;
    std::function<void()> onOpenVoiceGuests_;
    SpeechRoutingEdit edit_;
    bool busy_ = true;
    std::optional<QString> error_;
    QScrollArea* scroll_;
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
