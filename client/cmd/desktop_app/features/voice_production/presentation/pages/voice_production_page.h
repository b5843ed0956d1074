#pragma once

// The voice workbench on "/voice-production": quick speech with the system's voices, or the
// audiobook projects (loaded each time the page opens). The mode lives only in the page.

#include "features/voice_production/domain/models/voice_workbench_mode.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "features/voice_production/presentation/pages/voice_project_card.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class NativeQuickTtsPanel;
class ToolPageStack;

namespace voice_production {
struct ProjectCreation;
struct VoiceProductionProject;
}

class VoiceProductionPage : public QWidget {
    Q_OBJECT
public:
    explicit VoiceProductionPage(ProviderContainer& scope, QWidget* parent = nullptr);

    voice_production::VoiceWorkbenchMode mode() const { return mode_; }
    void setMode(voice_production::VoiceWorkbenchMode mode);

private:
    // The list's loading, failure and empty views and its column of cards, each made once.
    void buildProjectViews();
    void showProjects();
    void openProject(const QString& projectId);
    void createProject(voice_production::ProjectCreation request);
    void confirmDelete(const voice_production::VoiceProductionProject& project);

    ProviderContainer& scope_;
    ToolPageStack* stack_ = nullptr;
    voice_production::VoiceWorkbenchMode mode_ = voice_production::VoiceWorkbenchMode::audiobook;
    QPushButton* quickSegment_ = nullptr;
    QPushButton* audiobookSegment_ = nullptr;
    QPushButton* newProject_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* projects_ = nullptr;
    NativeQuickTtsPanel* quickPanel_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureText_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* cardsBox_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<voice_production::VoiceProductionProject, voice_production::VoiceProjectCard>> cards_;  // by project id
    Subscription projectsWatch_;
};

void registerVoiceProductionScreen(ProviderContainer& scope);

} // namespace tolvane
