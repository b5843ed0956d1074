#pragma once

// A passage with its "<mark>" runs drawn as highlighted spans: the text is laid out from spans,
// never parsed as markup, so a passage from the node agent cannot inject anything.
//
//   auto* passage = new HighlightText(hit.highlights.first(), 3);   // at most 3 lines

#include <QTextDocument>
#include <QWidget>

#include <optional>

namespace tolvane {

class HighlightText : public QWidget {
    Q_OBJECT
public:
    // `lineHeight` is a factor of the font's line spacing.
    HighlightText(QString text, std::optional<int> maxLines, double lineHeight = 1.5, QWidget* parent = nullptr);

    QString plainText() const { return document_.toPlainText(); }
    // The highlighted runs, in order (for tests).
    QStringList markedRuns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    int visibleHeight(int width) const;

    QString text_;
    std::optional<int> maxLines_;
    double lineHeight_;
    mutable QTextDocument document_;
};

} // namespace tolvane
