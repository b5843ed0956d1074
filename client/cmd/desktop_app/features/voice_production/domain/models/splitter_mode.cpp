/*
 * Turns a splitter mode into its wire value, display label and description, using the enumerator's
 * number as the index into one table.
 */
#include "features/voice_production/domain/models/splitter_mode.h"

namespace tolvane::voice_production {

namespace {
struct SplitterTexts {
    const char* wire;
    const char* label;
    const char* description;
};

// The rows follow the enumerator order local, plugin, llm, vlm: SplitterMode::llm is 2 and reads
// the third row. Reordering only one side would send another mode's wire value.
constexpr std::array<SplitterTexts, 4> kTexts = {{
    {"local", "本地正则", "使用内置正则表达式匹配章节标题，速度快，无需网络"},
    {"plugin", "文档解析", "使用本地文档解析与结构重建，支持 PDF/DOCX/EPUB"},
    {"llm", "LLM 智能切分", "使用大语言模型智能识别章节边界，适合无明显标题格式的文本"},
    {"vlm", "VLM 视觉切分", "使用视觉语言模型识别扫描件/图片中的章节结构"},
}};

const SplitterTexts& textsOf(SplitterMode mode) { return kTexts[static_cast<std::size_t>(mode)]; }
} // namespace

QString wireValue(SplitterMode mode) { return QString::fromLatin1(textsOf(mode).wire); }
QString label(SplitterMode mode) { return QString::fromUtf8(textsOf(mode).label); }
QString description(SplitterMode mode) { return QString::fromUtf8(textsOf(mode).description); }
bool needsProvider(SplitterMode mode) { return mode == SplitterMode::llm || mode == SplitterMode::vlm; }

} // namespace tolvane::voice_production
