#pragma once

// The effects tool: one picture tuned with colour adjustments and presets, a named filter, blur,
// sharpening and a border, previewed live and saved through the effect service into a chosen
// folder. Opened on one of its four tabs (0 colour, 1 filters, 2 blur, 3 border).

#include "features/image_tools/presentation/pages/image_effects/effects_settings.h"
#include "features/image_tools/services/effects/image_effect_service.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class AppFeedbackNotifier;
class ToolPageFrame;
class EffectsPreviewStage;
class EffectsTab;
class FilePicker;

class ImageEffectsPage : public QWidget {
    Q_OBJECT
public:
    ImageEffectsPage(int initialTab, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    const EffectsSettings& settings() const { return settings_; }
    std::optional<QString> selectedPath() const { return selectedPath_; }
    std::optional<QString> fileName() const { return fileName_; }
    QString suffixText() const { return suffix_; }
    int currentTab() const { return currentTab_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    bool isShowingOriginal() const { return showingOriginal_; }
    ToolPageFrame* frame() const { return frame_; }
    QList<EffectsTab*> tabs() const { return tabs_; }
    EffectsPreviewStage* stage() const { return stage_; }

    QCoro::Task<void> selectFile();
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectOutputDir();
    // Starts saving the tuned picture; false when none can start (no picture).
    bool saveImage() { return run_->start(); }
    void replaceImage();
    void resetAll();
    void setShowingOriginal(bool showing);
    void setCurrentTab(int index);
    void edit(const std::function<void(EffectsSettings&)>& change);
    void setSuffix(const QString& suffix);

private:
    void select(const QString& path);
    void rebuildBody();
    void rebuildBottomBar();
    void syncViews();
    QWidget* buildPreviewArea();
    QWidget* buildSettingsArea();
    std::optional<ToolRunJob<ImageEffectResult>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    EffectsSettings settings_;
    QString suffix_ = QStringLiteral("_effect");
    std::optional<QString> selectedPath_;
    std::optional<QString> fileName_;
    int currentTab_ = 0;
    bool showingOriginal_ = false;

    ToolRun<ImageEffectResult>* run_;
    ToolPageFrame* frame_;
    QList<EffectsTab*> tabs_;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* tabStack_ = nullptr;
    EffectsPreviewStage* stage_ = nullptr;
};

}  // namespace tolvane
