#pragma once

#include "core/theme/theme_data.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

// `text` broken into at most `maxLines` lines of `width` in `font`: at each line break of the text
// and at word boundaries where a word fits (anywhere inside a longer one, and between CJK
// characters), the last line taking the rest, cut with an ellipsis. A single line may be cut in the middle instead (`oneLineCut`), which
// keeps both ends of a path in sight. For views that paint their own text.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines,
                         Qt::TextElideMode oneLineCut = Qt::ElideRight);

// Plain text in at most `maxLines` lines, the last one cut with an ellipsis. Outside text is
// never interpreted as markup.
class ElidedLabel : public QWidget {
    Q_OBJECT
    // A property, so that a language switch finds the text (retranslate_widgets.h).
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    ElidedLabel(QString text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    // A colour of the theme in force, read as it paints: it follows a theme change.
    void setColor(std::function<QColor(const ThemeData&)> color);
    void setAlignment(Qt::Alignment alignment);
    int maxLines() const { return maxLines_; }
    void setMaxLines(int maxLines);
    // Where a label of one line is cut; the ellipsis ends the last line otherwise.
    void setOneLineCut(Qt::TextElideMode cut);
    // The lines as drawn at a width (for tests and layout).
    QStringList linesAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LineCache {
        int width;
        QString text;
        int maxLines;
        Qt::TextElideMode cut;
        QFont font;
        QStringList lines;
    };

    QString text_;
    int maxLines_;
    mutable std::optional<LineCache> cache_;
    QColor color_;
    std::function<QColor(const ThemeData&)> themedColor_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    Qt::TextElideMode oneLineCut_ = Qt::ElideRight;
};

}  // namespace tolvane
