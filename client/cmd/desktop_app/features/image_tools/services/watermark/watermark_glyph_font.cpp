/*
 * Turns single characters into greyscale coverage masks with FreeType, at three fixed line
 * heights. Constructing a font opens the installed faces in table order and sizes each so that its
 * line span matches the nominal height. A lookup walks those faces until one has the character,
 * places the bitmap against the first face's ascender, and caches the outcome, a miss included.
 */
#include "features/image_tools/services/watermark/watermark_glyph_font.h"

#include "core/log/tagged_logger.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <vector>

namespace tolvane {

namespace {

// A face file and, for a collection, the family wanted among its faces (empty: the first face).
struct FaceFile {
    const char* path;
    const char* family;
};

// In the order they are asked for a character.
const FaceFile kFaceFiles[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""},
    {"/usr/share/fonts/dejavu/DejaVuSans.ttf", ""},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"},
    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"},
};

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageWatermark"));
    return log;
}

// The face of the file with the wanted family, else its first face; null when it cannot be opened.
FT_Face openFace(FT_Library library, const FaceFile& file)
{
    if (!QFile::exists(QString::fromLatin1(file.path))) {
        return nullptr;
    }
    // Stays open during the search because it supplies the face count and is the fallback. The
    // caller must close whichever face is returned.
    FT_Face first = nullptr;
    if (FT_New_Face(library, file.path, 0, &first) != 0) {
        return nullptr;
    }
    if (*file.family == '\0' || (first->family_name && std::strcmp(first->family_name, file.family) == 0)) {
        return first;
    }
    for (FT_Long index = 1; index < first->num_faces; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.path, index, &face) != 0) {
            continue;
        }
        if (face->family_name && std::strcmp(face->family_name, file.family) == 0) {
            FT_Done_Face(first);
            return face;
        }
        FT_Done_Face(face);
    }
    return first;
}

}  // namespace

// Holds raw FreeType handles without releasing them itself; the destructor of WatermarkGlyphFont
// does that.
struct WatermarkGlyphFont::Faces {
    struct Sized {
        FT_Face face;
        int ascender;  // pixels above the baseline, so glyphs of every face share one baseline
    };
    FT_Library library = nullptr;
    std::vector<Sized> faces;
};

// The results must match the cases in forFontSize(), where an unlisted value gets the large font.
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
    // The first call builds all three fonts, whatever size it asks for. Each has its own library,
    // faces, cache and mutex.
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

WatermarkGlyphFont::WatermarkGlyphFont(int nominal) : nominal_(nominal), faces_(std::make_unique<Faces>())
{
    if (FT_Init_FreeType(&faces_->library) != 0) {
        // Without a library the face list stays empty, so loaded() is false and glyph() returns
        // null for every character.
        faces_->library = nullptr;
        logger().e(QStringLiteral("水印字体库无法初始化"));
        return;
    }
    for (const FaceFile& file : kFaceFiles) {
        FT_Face face = openFace(faces_->library, file);
        if (face == nullptr) {
            continue;
        }
        // The pixel size whose ascender-to-descender span is the nominal line height.
        const double span = double(face->ascender - face->descender);
        // With 1000 units per em, a span of 1200 and a nominal 24, this gives 20 pixels. A span of
        // zero or less falls back to the em, which gives the nominal size itself.
        const FT_UInt pixels =
            FT_UInt(std::lround(nominal * face->units_per_EM / (span > 0 ? span : face->units_per_EM)));
        FT_Set_Pixel_Sizes(face, 0, pixels);
        faces_->faces.push_back({face, int(std::lround(face->size->metrics.ascender / 64.0))});
    }
    if (faces_->faces.empty()) {
        logger().e(QStringLiteral("找不到水印字体（DejaVu Sans、Noto Sans CJK），文字水印无法绘制"));
    }
}

WatermarkGlyphFont::~WatermarkGlyphFont()
{
    // Faces go before the library, since FT_Done_FreeType would destroy them and leave these
    // handles dangling.
    for (const Faces::Sized& sized : faces_->faces) {
        FT_Done_Face(sized.face);
    }
    if (faces_->library != nullptr) {
        FT_Done_FreeType(faces_->library);
    }
}

bool WatermarkGlyphFont::loaded() const
{
    return !faces_->faces.empty();
}

const WatermarkGlyphFont::Glyph* WatermarkGlyphFont::glyph(char32_t character) const
{
    // Also covers rendering: FT_Load_Glyph overwrites the one glyph slot of the face, which is
    // read below.
    const std::lock_guard lock(mutex_);
    if (const auto known = glyphs_.find(character); known != glyphs_.end()) {
        return known->second ? &*known->second : nullptr;
    }
    // Inserted empty before the search, so a character that no face has is searched for only once.
    // Rehashing does not move map elements and nothing is erased, so the returned pointer stays
    // valid after the lock is released.
    std::optional<Glyph>& slot = glyphs_[character];
    for (const Faces::Sized& sized : faces_->faces) {
        FT_Face face = sized.face;
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
        // Index 0 means the face lacks the character; that or a failed load moves on to the next
        // face.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            continue;
        }
        const FT_GlyphSlot loaded = face->glyph;
        const FT_Bitmap& bitmap = loaded->bitmap;
        Glyph glyph;
        glyph.xOffset = loaded->bitmap_left;
        // With a front ascender of 19 and a bitmap reaching 14 above the baseline, the mask starts
        // 5 pixels below the line's top.
        glyph.yOffset = faces_->faces.front().ascender - loaded->bitmap_top;
        glyph.advance = int(std::lround(loaded->advance.x / 64.0));
        glyph.mask = QImage(int(bitmap.width), int(bitmap.rows), QImage::Format_Grayscale8);
        // Copied by rows because FreeType's pitch and QImage's 4-byte aligned scan lines can
        // differ.
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* from = bitmap.buffer + qptrdiff(row) * bitmap.pitch;
            std::copy(from, from + bitmap.width, glyph.mask.scanLine(int(row)));
        }
        slot = std::move(glyph);
        break;
    }
    return slot ? &*slot : nullptr;
}

}  // namespace tolvane
