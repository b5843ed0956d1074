#pragma once

// The settings side of a document tool page: a frameless scrolling column (16 around, 16 between)
// that opens with the tool's heading, a 20-pixel glyph and the title. What the page adds stays
// above a closing stretch, so short settings sit at the top.
//
//   auto* panel = new SettingsColumn(QStringLiteral("tune"), t("document_tools.merge_settings", "Merge settings"));
//   panel->addWidget(new OptionCard(...));

#include <QWidget>

class QVBoxLayout;

namespace tolvane::document_tools {

class SettingsColumn : public QWidget {
    Q_OBJECT
public:
    // `headingSpacing`: between the glyph and the title.
    SettingsColumn(const QString& glyph, const QString& title, int headingSpacing = 8, QWidget* parent = nullptr);

    // Below what is there, above the closing stretch.
    void addWidget(QWidget* widget);

private:
    QVBoxLayout* column_;
};

}  // namespace tolvane::document_tools
