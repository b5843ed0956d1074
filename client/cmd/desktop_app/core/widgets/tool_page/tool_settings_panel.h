#pragma once

// The settings side of a tool page: a frameless scrolling column (16 around, 16 between) that
// opens with the tool's heading (a 20-pixel glyph and the title) and keeps what the page adds
// above a closing stretch, so short settings sit at the top.
//
//   auto* panel = new ToolSettingsPanel({.glyph = "tune", .title = tr("...", "Merge Settings")});
//   panel->addWidget(new OptionCard(...));

#include <QScrollArea>
#include <QString>

class QVBoxLayout;

namespace tolvane {

class ToolSettingsPanel : public QScrollArea {
    Q_OBJECT
public:
    struct Params {
        QString glyph;
        QString title;
        int headingSpacing = 8;  // between the glyph and the title
    };

    explicit ToolSettingsPanel(Params params, QWidget* parent = nullptr);

    // Below what is there, above the closing stretch.
    void addWidget(QWidget* widget);

private:
    QVBoxLayout* column_;
};

}  // namespace tolvane
