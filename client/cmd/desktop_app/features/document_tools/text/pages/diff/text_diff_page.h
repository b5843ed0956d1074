#pragma once

// Compares two texts line by line: each side is typed, pasted or loaded, the comparison shows
// both sides as coloured blocks with line numbers under a statistics bar, and the two sides can
// scroll together.
//
//   auto* page = new TextDiffPage(feedback, io, [this] { pop(); });
//
// The comparison runs on a worker; until it is done the compare button is disabled and turns a
// small progress arc in place of its symbol.

#include "features/document_tools/text/services/text_diff.h"

#include "core/tool_run/tool_run.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
namespace tolvane { class ElidedLabel; }
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class DiffBlockList;
class TextToolIo;
struct ThemeData;

class TextDiffPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    // Runs on a worker; the line diff service unless a test gives its own.
    using Comparison = std::function<DiffResult(const QString& left, const QString& right)>;
    // What a comparison ends with: the result, or why it was refused.
    struct Compared {
        std::optional<DiffResult> result;
        QString refusal;
    };

    TextDiffPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                 Comparison comparison = {}, QWidget* parent = nullptr);

    const std::optional<DiffResult>& diffResult() const { return diffResult_; }
    // Starts the comparison on a worker; the result shows when it is done.
    void compare();
    bool isComparing() const { return comparing_->status().isBusy(); }
    void loadFile(bool left);
    void clearSide(bool left);
    void setSyncScroll(bool on);
    // Success from 0.9, warning from 0.5, danger below.
    static QColor similarityColor(double similarity, const ThemeData& theme);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Side {
        QPlainTextEdit* editor = nullptr;
        DiffBlockList* blocks = nullptr;
        QStackedWidget* body = nullptr;
        ElidedLabel* fileName = nullptr;
        QToolButton* clear = nullptr;
        std::optional<QString> filePath;
    };
    QWidget* buildSide(bool left);
    QWidget* buildStatsBar();
    void showResult();
    void follow(bool fromLeft);
    Side& side(bool left) { return left ? left_ : right_; }

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    Comparison comparison_;
    Side left_;
    Side right_;
    std::optional<DiffResult> diffResult_;
    ToolRun<Compared>* comparing_ = nullptr;
    bool syncScroll_ = true;
    bool isSyncingScroll_ = false;
    QBoxLayout* sides_ = nullptr;
    // Above the two sides while a result is shown: each count, and the similarity in its colour.
    QWidget* statsBar_ = nullptr;
    QLabel* sameCount_ = nullptr;
    QLabel* addedCount_ = nullptr;
    QLabel* removedCount_ = nullptr;
    QLabel* modifiedCount_ = nullptr;
    QLabel* similarity_ = nullptr;
};

}  // namespace tolvane
