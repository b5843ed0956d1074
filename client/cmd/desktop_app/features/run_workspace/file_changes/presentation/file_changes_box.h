#pragma once

// A box that paints its own fill and outline from the theme in force (a style sheet on a plain
// widget would be overridden by the theme's sheet), and a row that stacks its two halves when it
// is narrower than the compact breakpoint.
//
//   auto* card = new FileChangesBox({.fill = warningSurface, .border = warningBorder, .radius = 8});
//   auto* row = new CompactStackRow(path, chips);   // chips under the path below 600 wide

#include "core/widgets/text/themed_text.h"

#include <QWidget>

class QBoxLayout;

namespace tolvane {

class FileChangesBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ColorFn fill;
        ColorFn border;   // none: no outline
        double radius = 0;
    };

    explicit FileChangesBox(Look look, QWidget* parent = nullptr);

    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

class CompactStackRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 600;
    static constexpr int kGap = 8;

    // `lead` takes the row; `trail` follows it, or stands under it aligned to the end when compact.
    CompactStackRow(QWidget* lead, QWidget* trail, QWidget* parent = nullptr);

    bool isStacked() const { return stacked_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QWidget* lead_;
    QWidget* trail_;
    QBoxLayout* layout_;
    bool stacked_ = false;
};

} // namespace tolvane
