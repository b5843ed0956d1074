#pragma once

// The text transform page: seven tabs over the 37 transforms, an input and an output panel, and
// transform, swap, copy, paste, clear, open and save. The output follows every edit of the input.
//
//   auto* page = new TextTransformPage(TextTransformTab::pinyin, feedback, io, [this] { pop(); });

#include "features/document_tools/text/pages/transform/text_transform_registry.h"

#include "core/tool_run/tool_run.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class TextToolIo;

class TextTransformPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;

    TextTransformPage(TextTransformTab initialTab, AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                      std::function<void()> onBack, QWidget* parent = nullptr);

    QString selectedTransform() const { return selected_; }
    void selectTab(TextTransformTab tab);
    // Selecting a chip: runs the transform at once; the chip already selected does nothing.
    void selectTransform(const QString& key);
    void transform();
    void swap();
    void copy();
    void paste();
    void clear();
    void openFile();
    void saveFile();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTabs();
    QWidget* buildInputPanel();
    QWidget* buildCenterActions();
    QWidget* buildOutputPanel();
    void buildOptions();
    // The chips of the shown tab's category, the selected one checked, and its name on the badge.
    void showOptions();
    void refreshCounts();
    void setError(const QString& message);
    QString labelFor(const QString& key) const;

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    TextTransformTab tab_;
    QString selected_ = QStringLiteral("toUpperCase");
    QButtonGroup* tabs_ = nullptr;
    QHBoxLayout* options_ = nullptr;
    struct OptionChip {
        QPushButton* chip;
        QString key;
        QLatin1String category;
    };
    QList<OptionChip> chips_;
    QBoxLayout* editorRow_ = nullptr;
    QBoxLayout* actionsBox_ = nullptr;
    QPlainTextEdit* input_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QLabel* inputCount_ = nullptr;
    QLabel* outputCount_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* error_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* transformButton_ = nullptr;
    ToolRun<QString>* saving_ = nullptr;
};

}  // namespace tolvane
