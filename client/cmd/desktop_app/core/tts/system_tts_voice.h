#pragma once

#include <QList>
#include <QString>

namespace tolvane {

// One voice of the system, as the host's speech channel lists it.
struct SystemTtsVoice {
    QString identifier;  // the system's voice id, or the host's marker of the default voice
    QString name;
    QString locale;      // "und" when the host gave none
    bool isDefault = false;

    // "Name · 系统默认" for the default voice, else "Name · locale".
    QString displayLabel() const;

    bool operator==(const SystemTtsVoice&) const = default;
};

enum class SystemTtsPlatform { macOS, unsupported };

struct SystemTtsCapabilities {
    bool available = false;
    SystemTtsPlatform platform = SystemTtsPlatform::unsupported;
    QList<SystemTtsVoice> voices;

    static SystemTtsCapabilities unsupported() { return {}; }

    bool operator==(const SystemTtsCapabilities&) const = default;
};

}  // namespace tolvane
