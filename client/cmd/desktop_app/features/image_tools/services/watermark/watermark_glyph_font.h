#pragma once

// The text watermark's three bitmap fonts (14, 24 and 48 pixels high), baked once from the
// installed sans face for printable ASCII: each glyph a coverage mask with its offsets from the
// top-left of the line and its advance. Characters outside that range have no glyph.
//
//   const WatermarkGlyphFont& font = WatermarkGlyphFont::forFontSize(30);   // the 24-pixel font
//   if (const auto* glyph = font.glyph(u'A')) { ... glyph->mask ... }

#include <QImage>

#include <array>
#include <optional>

namespace tolvane {

class WatermarkGlyphFont {
public:
    struct Glyph {
        QImage mask;  // Format_Grayscale8, coverage 0..255
        int xOffset = 0;
        int yOffset = 0;  // from the top of the line
        int advance = 0;
    };

    // ≤ 18 → 14, 19 to 36 → 24, above 36 → 48.
    static int nominalSizeFor(int fontSize);
    // Baked on first use, thread-safe.
    static const WatermarkGlyphFont& forFontSize(int fontSize);

    int nominalSize() const { return nominal_; }
    const Glyph* glyph(char16_t character) const;
    bool loaded() const { return loaded_; }

private:
    explicit WatermarkGlyphFont(int nominal);

    int nominal_;
    bool loaded_ = false;
    std::array<std::optional<Glyph>, 95> glyphs_;
};

}  // namespace tolvane
