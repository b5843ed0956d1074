#pragma once

// Translates one subtitle file (SubRip, ASS or WebVTT) through the video entry's translation
// operation (target choice, consent, execution) and saves "<name>_translated.srt" beside it,
// never over an existing file. Cancel stops the flight; a change of account or space drops the
// running translation and the result shown, without a word.

#include "features/video/presentation/pages/common/video_one_file_tool.h"

#include "core/services/capability_routing_scope.h"
#include "core/state/subscription.h"
#include "core/tool_pages/one_file_tool_page.h"

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

namespace tolvane {

class ProviderContainer;

class SubtitleTranslatePage : public OneFileToolPage {
    Q_OBJECT
public:
    SubtitleTranslatePage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                          std::function<void()> onBack, const QWidget* themeAnchor = nullptr, QWidget* parent = nullptr);

    const std::optional<QString>& result() const { return result_; }
    // The accent in the theme in force here.
    QColor accent() const;

private:
    std::optional<OneFileCall> translationCall();
    void ended(const ToolRunState<OneFileReply>& state);
    // The blocks, made once; the file, the result and the stand-in bound where they are made.
    void buildBody();
    void scopeChanged();

    ProviderContainer& scope_;
    ColorFn color_;
    QPointer<const QWidget> themeAnchor_;
    QWidget* controls_ = nullptr;
    Subscription scopeWatch_;
    std::optional<CapabilityRoutingScope> lastScope_;
    std::optional<QString> result_;
    QString source_ = QStringLiteral("auto");
    QString target_ = QStringLiteral("zh");
    // A run dropped by a change of account or space ends without a word.
    bool dropping_ = false;
};

}  // namespace tolvane
