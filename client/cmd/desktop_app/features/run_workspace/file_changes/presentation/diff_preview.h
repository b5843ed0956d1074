#pragma once

// The section's raw text previews: a box of selectable, unwrapped monospace text that scrolls both
// ways up to a height, and a collapsible row that shows one. A row's expanded state is kept under
// its storage key for as long as the app runs, so a rebuilt or scrolled chat list keeps it.
//
//   auto* row = new CollapsiblePreviewRow(title, titleColor, text, 220,
//       previewStorageKey(QStringLiteral("file-changes-diff-"), text));

#include "core/widgets/text/themed_text.h"

#include <QWidget>

class QTextEdit;
class QToolButton;

namespace tolvane {

class DiffPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 8;
    static constexpr double kRadius = 6;
    static constexpr double kFontSize = 11;
    static constexpr double kLineHeight = 1.35;
    static constexpr double kFillOpacity = 0.75;

    DiffPreview(const QString& text, int maxHeight, QWidget* parent = nullptr);

    QTextEdit* textView() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextEdit* view_;
};

// The prefix followed by a stable hash of the text.
QString previewStorageKey(const QString& prefix, const QString& text);

class CollapsiblePreviewRow : public QWidget {
    Q_OBJECT
public:
    CollapsiblePreviewRow(const QString& title, ColorFn titleColor, const QString& text, int maxHeight,
        QString storageKey, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    const QString& storageKey() const { return storageKey_; }

private:
    void render();

    QString storageKey_;
    QToolButton* header_;
    QString text_;
    int maxHeight_;
    DiffPreview* preview_ = nullptr;
};

} // namespace tolvane
