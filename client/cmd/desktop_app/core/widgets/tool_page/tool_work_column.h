#pragma once

// The work side of a tool page with one input: its drop zone until an input is chosen, then the
// page's sections of it (24 apart), and the outcome card 16 below either until it is closed.
// 24 around, 16 on a narrow page; a page of closer cards names its own gap between sections.
// A page builds the column for each state it has and shows or hides its sections as the state
// changes: a hidden section takes its gap with it. Each new column, once in its holder, is
// reached by Tab where it stands, before the settings beside it.
//
//   auto* work = new ToolWorkColumn(width() > 0 && width() < 600);   // or ToolWorkColumn(false, 16)
//   work->addSection(fileCard);        // or, with no input yet: work->addSection(dropZone, 1);
//   work->addSection(preview, 1);
//   work->addResult(resultCard);       // while there is an outcome

#include <QList>
#include <QWidget>

class QSpacerItem;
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        QSpacerItem* gap;  // before it
        bool result;
    };
    void add(QWidget* widget, int stretch, bool result);
    // The gaps of the sections shown: none before the first, none for a hidden one.
    void spaceSections();

    QVBoxLayout* column_;
    int sectionGap_;
    QList<Placed> placed_;
};

}  // namespace tolvane
