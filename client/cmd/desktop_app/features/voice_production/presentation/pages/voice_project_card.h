#pragma once

// One project on the workbench: name, state chip and an actions menu with delete; the source
// file, its size and the chapter count; the progress of its pipeline; its last failure. The card
// is one button: a click, Return or Space opens the project, and a screen reader reads its name
// and state. Built once per project; setProject shows a refreshed reading of it in place.

#include "features/voice_production/domain/models/voice_production_project.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

namespace tolvane::voice_production {

class VoiceProjectCard : public TappableCard {
    Q_OBJECT
public:
    VoiceProjectCard(const VoiceProductionProject& project, std::function<void()> onOpen, std::function<void()> onDelete,
        QWidget* parent = nullptr);

    void setProject(const VoiceProductionProject& project);

signals:
    void projectChanged();

private:
    VoiceProductionProject project_;
};

// The translated label of a project status, with the built-in label as its default.
QString projectStatusText(ProjectStatus status);

} // namespace tolvane::voice_production
