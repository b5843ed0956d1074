#pragma once

// The microphone and the speaker the voice assistant uses: the system default or one fixed
// device each. Shows what the voice device controller holds and asks it to apply a choice;
// nothing is stored here.

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QVBoxLayout;

namespace tolvane {

class VoiceDeviceController;

class VoiceAudioDeviceCard : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSystemDefault = "__system_default__";

    explicit VoiceAudioDeviceCard(std::shared_ptr<VoiceDeviceController> devices, QWidget* parent = nullptr);

    bool saving() const { return saving_; }
    // Applies a choice for the input (true) or output direction.
    void choose(bool input, const QString& value);

private:
    void rebuild();
    QComboBox* selector(bool input);

    std::shared_ptr<VoiceDeviceController> devices_;
    QVBoxLayout* body_;
    QPointer<QWidget> content_;
    bool saving_ = false;
    std::optional<QString> error_;
    QMetaObject::Connection watch_;
};

} // namespace tolvane
