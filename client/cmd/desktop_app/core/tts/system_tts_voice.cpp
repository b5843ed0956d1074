#include "core/tts/system_tts_voice.h"

namespace tolvane {

QString SystemTtsVoice::displayLabel() const
{
    return isDefault ? name + QStringLiteral(" · 系统默认") : name + QStringLiteral(" · ") + locale;
}

}  // namespace tolvane
