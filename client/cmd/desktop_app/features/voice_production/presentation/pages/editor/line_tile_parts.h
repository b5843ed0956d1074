#pragma once

// What both line tiles show: the role chip (neutral for Narration), the emotion label and the
// synthesis status icon.

#include "features/voice_production/domain/models/dialogue_line.h"

class QLabel;
class QWidget;

namespace tolvane::voice_production {

QWidget* lineRoleChip(const QString& role);
// "novel.emotion." + member, with the emotion's own label as the fallback.
QString emotionText(SpeechEmotion emotion);
QLabel* emotionLabel(SpeechEmotion emotion);
QLabel* lineStatusIcon(LineStatus status);

} // namespace tolvane::voice_production
