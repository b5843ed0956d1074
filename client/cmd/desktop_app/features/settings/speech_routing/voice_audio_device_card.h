#pragma once

// The microphone and the speaker the voice assistant uses: the system default or one fixed
// device each. Shows what the voice device controller holds and asks it to apply a choice;
// nothing is stored here. Its parts are built once and follow the controller and updated().

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/combo_entries.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;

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

signals:
    // A choice began or ended.
    void updated();

private:
    // A direction's entries, with the full name of each device as its tip.
    struct DeviceEntries {
        QList<ComboEntry> entries;
        QStringList tips;
        bool operator==(const DeviceEntries&) const = default;
    };

    Follow updates() const;
    QComboBox* selector(bool input);

    std::shared_ptr<VoiceDeviceController> devices_;
    bool saving_ = false;
    std::optional<QString> error_;
};

} // namespace tolvane
