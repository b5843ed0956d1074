#include "features/image_tools/services/watermark/watermark_glyph_font.h"

#include "core/log/tagged_logger.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace tolvane {

namespace {

constexpr char16_t kFirst = 32;
constexpr char16_t kLast = 126;

const char* const kFaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageWatermark"));
    return log;
}

}  // namespace

int WatermarkGlyphFont::nominalSizeFor(int fontSize)
{
    if (fontSize <= 18) {
        return 14;
    }
    if (fontSize <= 36) {
        return 24;
    }
    return 48;
}

const WatermarkGlyphFont& WatermarkGlyphFont::forFontSize(int fontSize)
{
    static const WatermarkGlyphFont small(14);
    static const WatermarkGlyphFont medium(24);
    static const WatermarkGlyphFont large(48);
    switch (nominalSizeFor(fontSize)) {
    case 14:
        return small;
    case 24:
        return medium;
    default:
        return large;
    }
}

const WatermarkGlyphFont::Glyph* WatermarkGlyphFont::glyph(char16_t character) const
{
    if (character < kFirst || character > kLast) {
        return nullptr;
    }
    const auto& slot = glyphs_[character - kFirst];
    return slot ? &*slot : nullptr;
}

WatermarkGlyphFont::WatermarkGlyphFont(int nominal) : nominal_(nominal)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        logger().e(QStringLiteral("水印字体库无法初始化"));
        return;
    }
    FT_Face face = nullptr;
    for (const char* file : kFaceFiles) {
        if (QFile::exists(QString::fromLatin1(file)) && FT_New_Face(library, file, 0, &face) == 0) {
            break;
        }
        face = nullptr;
    }
    if (face == nullptr) {
        logger().e(QStringLiteral("找不到水印字体 DejaVuSans.ttf，文字水印将不绘制字形"));
        FT_Done_FreeType(library);
        return;
    }
    // The pixel size whose ascender-to-descender span is the nominal line height.
    const double span = double(face->ascender - face->descender);
    const FT_UInt pixels = FT_UInt(std::lround(nominal * face->units_per_EM / (span > 0 ? span : face->units_per_EM)));
    FT_Set_Pixel_Sizes(face, 0, pixels);
    const int ascender = int(std::lround(face->size->metrics.ascender / 64.0));
    for (char16_t c = kFirst; c <= kLast; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph glyph;
        glyph.xOffset = slot->bitmap_left;
        glyph.yOffset = ascender - slot->bitmap_top;
        glyph.advance = int(std::lround(slot->advance.x / 64.0));
        glyph.mask = QImage(int(bitmap.width), int(bitmap.rows), QImage::Format_Grayscale8);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* from = bitmap.buffer + qptrdiff(row) * bitmap.pitch;
            std::copy(from, from + bitmap.width, glyph.mask.scanLine(int(row)));
        }
        glyphs_[c - kFirst] = std::move(glyph);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    loaded_ = true;
}

}  // namespace tolvane
