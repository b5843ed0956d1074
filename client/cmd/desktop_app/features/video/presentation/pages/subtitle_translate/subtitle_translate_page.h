#pragma once

// Translates one subtitle file (SubRip, ASS or WebVTT) through the video entry's translation
// operation (target choice, consent, execution) and saves "<name>_translated.srt" beside it,
// never over an existing file. Cancel stops the flight; a change of account or space makes the
// running translation stale.

#include "core/state/subscription.h"
#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class ToolRunButton;
class VideoToolLayout;

class SubtitleTranslatePage : public QWidget {
    Q_OBJECT
public:
    SubtitleTranslatePage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                          std::function<void()> onBack, const QWidget* themeAnchor = nullptr, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    void selectFile(const QString& path);
    QCoro::Task<void> process();
    void cancelProcessing();

    bool isProcessing() const { return processing_; }
    const std::optional<QString>& result() const { return result_; }
    const std::optional<QString>& selectedFile() const { return file_; }
    void setLanguages(const QString& source, const QString& target);
    ToolRunButton* processButton() const { return button_; }
    const QColor& accent() const { return color_; }

private:
    bool isCurrentRun(int token) const;
    void finish(int token);
    void refresh();
    void scopeChanged();

    ProviderContainer& scope_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QColor color_;
    VideoToolLayout* frame_ = nullptr;
    ToolRunButton* button_ = nullptr;
    QWidget* controls_ = nullptr;
    Subscription scopeWatch_;
    std::optional<CapabilityRoutingScope> lastScope_;
    std::optional<QString> file_;
    std::optional<QString> result_;
    QString source_ = QStringLiteral("auto");
    QString target_ = QStringLiteral("zh");
    std::optional<CapabilityRoutingScope> runScope_;
    bool processing_ = false;
    bool cancelled_ = false;
    int runId_ = 0;
};

}  // namespace tolvane
