#pragma once

// A card of a convert page's work column: a heading (a 20-pixel glyph, the title and, at its end,
// what the page adds there) over the page's content, 12 below.
//
//   auto* card = new ConvertSectionCard(QStringLiteral("music_note"), tr(..., "音频信息"));
//   card->setObjectName(QStringLiteral("convert_audio_info"));
//   card->content()->addWidget(new WaveformView);

#include "features/convert/presentation/components/convert_card_frame.h"

class QHBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ConvertSectionCard : public ConvertCardFrame {
    Q_OBJECT
public:
    ConvertSectionCard(const QString& glyph, const QString& title, QWidget* parent = nullptr);

    void addToHeading(QWidget* widget);
    // Below the heading.
    QVBoxLayout* content() const { return column_; }

private:
    QVBoxLayout* column_;
    QHBoxLayout* heading_;
};

}  // namespace tolvane
