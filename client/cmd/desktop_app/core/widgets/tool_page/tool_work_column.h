#pragma once

// The work side of a tool page with one input: its drop zone until an input is chosen, then the
// page's sections of it (24 apart), and the outcome card 16 below either until it is closed.
// 24 around, 16 on a narrow page; a page of closer cards names its own gap between sections.
// The page rebuilds the column when its state changes; each new column, once in its holder, is
// reached by Tab where it stands, before the settings beside it.
//
//   auto* work = new ToolWorkColumn(width() > 0 && width() < 600);   // or ToolWorkColumn(false, 16)
//   work->addSection(fileCard);        // or, with no input yet: work->addSection(dropZone, 1);
//   work->addSection(preview, 1);
//   work->addResult(resultCard);       // while there is an outcome

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ToolWorkColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 24;
    static constexpr int kNarrowPadding = 16;
    static constexpr int kSectionGap = 24;
    static constexpr int kResultGap = 16;

    explicit ToolWorkColumn(bool narrow, int sectionGap = kSectionGap, QWidget* parent = nullptr);

    // `stretch` as in a box layout: the section that takes the height left.
    void addSection(QWidget* section, int stretch = 0);
    void addResult(QWidget* card);

protected:
    bool event(QEvent* event) override;

private:
    QVBoxLayout* column_;
    int sectionGap_;
    bool empty_ = true;
};

}  // namespace tolvane
