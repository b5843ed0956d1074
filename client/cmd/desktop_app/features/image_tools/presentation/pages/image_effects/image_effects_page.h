#pragma once

// The effects tool: one picture tuned with colour adjustments and presets, a named filter, blur,
// sharpening and a border, previewed live and saved through the effect service into a chosen
// folder. Opened on one of its four tabs (0 colour, 1 filters, 2 blur, 3 border).

#include "features/image_tools/presentation/pages/image_effects/effects_settings.h"
#include "features/image_tools/services/effects/image_effect_service.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class EffectsPreviewStage;
class EffectsTab;
class FilePicker;
class EffectsFileHeader;

class ImageEffectsPage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageEffectsPage(int initialTab, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    const EffectsSettings& settings() const { return settings_; }
    // The chosen picture's file name.
    std::optional<QString> fileName() const;
    QString suffixText() const { return suffix_; }
    int currentTab() const { return currentTab_; }
    QList<EffectsTab*> tabs() const { return tabs_; }
    EffectsPreviewStage* stage() const { return stage_; }

    // A drop takes its first picture, or the first one directly inside a folder dropped.
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectOutputDir();
    // Gives the picture up for another.
    void replaceImage() { clearFile(); }
    void resetAll();
    void setShowingOriginal(bool showing);
    void setCurrentTab(int index);
    void edit(const std::function<void(EffectsSettings&)>& change);
    void setSuffix(const QString& suffix);

private:
    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call() const;
    // The picture's name and the stage as the settings and the file are.
    void syncViews();
    void fillWork(QVBoxLayout* column);
    QWidget* buildSettingsArea();
    QWidget* resetAction();

    EffectsSettings settings_;
    QString suffix_ = QStringLiteral("_effect");
    int currentTab_ = 0;
    bool showingOriginal_ = false;

    QList<EffectsTab*> tabs_;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* tabStack_ = nullptr;
    EffectsFileHeader* header_ = nullptr;
    EffectsPreviewStage* stage_ = nullptr;
};

}  // namespace tolvane
