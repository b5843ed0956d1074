#pragma once

// A small rounded chip of one text (labels, badges, counts), in colours of the theme in force; a
// text of the tables is worded anew on a switch of language.

#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

class SmallChip : public QWidget {
    Q_OBJECT
public:
    SmallChip(QString text, ColorFn fill, ColorFn foreground, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;

    QString text_;
    ColorFn fill_;
    ColorFn foreground_;
};

} // namespace tolvane
