#pragma once

// What both line tiles show, each part bound where it is made to the line its tile shows now: the
// role chip (neutral for Narration), the emotion label and the synthesis status icon. A tile tells
// `follow` once it shows another state of its line, and the parts set what changed.

#include "features/voice_production/domain/models/dialogue_line.h"

#include "core/widgets/binding/bound_part.h"

#include <functional>

class QLabel;
class QWidget;

namespace tolvane::voice_production {

QWidget* lineRoleChip(const Follow& follow, std::function<QString()> role);
// "novel.emotion." + member, with the emotion's own label as the fallback.
QString emotionText(SpeechEmotion emotion);
QLabel* emotionLabel(const Follow& follow, std::function<SpeechEmotion()> emotion);
QLabel* lineStatusIcon(const Follow& follow, std::function<LineStatus()> status);

} // namespace tolvane::voice_production
