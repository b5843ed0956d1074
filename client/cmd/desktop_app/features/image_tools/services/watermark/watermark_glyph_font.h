#pragma once

// The text watermark's three bitmap fonts (14, 24 and 48 pixels high), each glyph rendered once
// on first use from the installed sans faces: DejaVu Sans for Latin, Greek and Cyrillic, Noto
// Sans CJK (installed with the app) for Chinese, Japanese and Korean. Each glyph is a coverage mask
// with its offsets from the top-left of the line and its advance. A character in none of the faces
// has no glyph.
//
//   const WatermarkGlyphFont& font = WatermarkGlyphFont::forFontSize(30);   // the 24-pixel font
//   if (const auto* glyph = font.glyph(U'水')) { ... glyph->mask ... }

#include <QImage>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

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
    // Opened on first use; glyph() is thread-safe and its glyphs live as long as the font.
    static const WatermarkGlyphFont& forFontSize(int fontSize);

    ~WatermarkGlyphFont();
    WatermarkGlyphFont(const WatermarkGlyphFont&) = delete;
    WatermarkGlyphFont& operator=(const WatermarkGlyphFont&) = delete;

    int nominalSize() const { return nominal_; }
    const Glyph* glyph(char32_t character) const;
    bool loaded() const;

private:
    struct Faces;
    explicit WatermarkGlyphFont(int nominal);

    int nominal_;
    std::unique_ptr<Faces> faces_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
};

}  // namespace tolvane
