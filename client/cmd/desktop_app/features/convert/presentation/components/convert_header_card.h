#pragma once

// The card that opens a convert page's work column: the tool's glyph in a badge beside its title
// over the page's own lines, and, at the end of the row, the page's own buttons if it has any;
// where the row is too narrow for them all on one line, they wrap onto more lines, each button
// whole.
//
//   auto* header = new ConvertHeaderCard(QStringLiteral("image"), tr(..., "图片格式转换"));
//   header->addLine(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
//   header->addTrailing(pickButton);

#include "features/convert/presentation/components/convert_card_frame.h"

class QHBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ConvertHeaderCard : public ConvertCardFrame {
    Q_OBJECT
public:
    // `lineSpacing` between the title and the lines; -1: the row's spacing.
    ConvertHeaderCard(const QString& glyph, const QString& title, int lineSpacing = -1, QWidget* parent = nullptr);

    void addLine(QWidget* line);
    void addTrailing(QWidget* widget);

private:
    QHBoxLayout* row_;
    QVBoxLayout* texts_;
    QWidget* trailing_ = nullptr;
};

}  // namespace tolvane
