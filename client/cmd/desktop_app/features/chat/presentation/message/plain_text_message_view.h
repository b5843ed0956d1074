#pragma once

// The message text as it stands, selectable, in the theme's text style: the text view until the
// markdown view is joined. Its `markdown` property lets a streaming answer update it in place.

#include <QLabel>

namespace tolvane {

class PlainTextMessageView : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString markdown READ text WRITE setMarkdown)
public:
    explicit PlainTextMessageView(const QString& markdown, QWidget* parent = nullptr);

    void setMarkdown(const QString& markdown) { setText(markdown); }
};

}  // namespace tolvane
