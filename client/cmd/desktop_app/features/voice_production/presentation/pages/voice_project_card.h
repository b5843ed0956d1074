#pragma once

// One project on the workbench: name, state chip and an actions menu with delete; the source
// file, its size and the chapter count; the progress of its pipeline; its last failure.

#include "features/voice_production/domain/models/voice_production_project.h"

#include <QFrame>

#include <functional>

namespace tolvane::voice_production {

class VoiceProjectCard : public QFrame {
    Q_OBJECT
public:
    VoiceProjectCard(const VoiceProductionProject& project, std::function<void()> onOpen, std::function<void()> onDelete,
        QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onOpen_;
};

// The translated label of a project status, with the built-in label as its default.
QString projectStatusText(ProjectStatus status);

} // namespace tolvane::voice_production
