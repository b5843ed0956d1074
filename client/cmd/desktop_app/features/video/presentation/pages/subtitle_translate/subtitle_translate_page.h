#pragma once

// Translates one subtitle file (SubRip, ASS or WebVTT) through the video entry's translation
// operation (target choice, consent, execution) as a ToolRun and saves "<name>_translated.srt"
// beside it, never over an existing file. Cancel stops the flight; a change of account or space
// drops the running translation and the result shown, without a word.

#include "core/state/subscription.h"
#include "core/services/capability_routing_scope.h"
#include "features/video/presentation/pages/subtitle_translate/subtitle_translation_run.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class ToolRunButton;
class ToolPageFrame;


class SubtitleTranslatePage : public QWidget {
    Q_OBJECT
public:
    SubtitleTranslatePage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                          std::function<void()> onBack, const QWidget* themeAnchor = nullptr, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    void selectFile(const QString& path);
    // What the start button does; false when no run started (no file, one runs, or refused).
    bool startRun() { return run_->start(); }
    // "Cancel waiting": the run ends at once, then the flight stops; a late outcome is dropped.
    void cancelProcessing() { run_->cancel(); }

    const ToolRun<SubtitleTranslation>& run() const { return *run_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const std::optional<QString>& result() const { return result_; }
    const std::optional<QString>& selectedFile() const { return file_; }
    void setLanguages(const QString& source, const QString& target);
    ToolRunButton* processButton() const;
    const QColor& accent() const { return color_; }

private:
    std::optional<ToolRunJob<SubtitleTranslation>> prepareRun();
    void endRun(const ToolRunState<SubtitleTranslation>& state);
    void refresh();
    void scopeChanged();

    ProviderContainer& scope_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QColor color_;
    ToolPageFrame* frame_ = nullptr;
    QWidget* controls_ = nullptr;
    Subscription scopeWatch_;
    std::optional<CapabilityRoutingScope> lastScope_;
    std::optional<QString> file_;
    std::optional<QString> result_;
    QString source_ = QStringLiteral("auto");
    QString target_ = QStringLiteral("zh");
    ToolRun<SubtitleTranslation>* run_ = nullptr;
    // A run dropped by a change of account or space ends without a word.
    bool dropping_ = false;
};

}  // namespace tolvane
