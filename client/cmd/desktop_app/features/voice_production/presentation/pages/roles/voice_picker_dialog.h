#pragma once

// The voices of the speech service by gender (女声, 男声, 其他), the bound one marked; a tap answers
// with that voice's id.
//
//   if (auto voiceId = co_await pickVoice(self, scope, role.voiceId)) { ... }

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct TTSVoiceInfo;

class VoicePickerDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    VoicePickerDialog(QWidget* parent, ProviderContainer& scope, QString boundVoiceId);

    const std::optional<QString>& picked() const { return picked_; }
    void pick(const QString& voiceId);

private:
    struct Parts;
    VoicePickerDialog(QWidget* parent, ProviderContainer& scope, QString boundVoiceId, Parts parts);
    static Parts buildParts();
    void rebuild();
    void addSection(const QString& glyph, const QString& title, const std::vector<TTSVoiceInfo>& voices);
    QWidget* voiceTile(const TTSVoiceInfo& voice);

    ProviderContainer& scope_;
    QString bound_;
    std::optional<QString> picked_;
    QVBoxLayout* body_;
    Subscription watch_;
};

// The chosen voice id, or none when closed without a choice.
QCoro::Task<std::optional<QString>> pickVoice(QPointer<QWidget> context, ProviderContainer& scope, QString boundVoiceId);

} // namespace tolvane::voice_production
