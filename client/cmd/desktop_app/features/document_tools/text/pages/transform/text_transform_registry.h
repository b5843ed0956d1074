#pragma once

// The transform page's tabs and its ordered registry of 37 transforms, and the dispatch of a key
// onto the transform service. No widgets.
//
//   const QString out = applyTextTransform(u"toSnakeCase"_s, input);   // throws for a failed pinyin or a text too long

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

enum class TextTransformTab { caseConvert, chinese, pinyin, width, clean, extract, lines };

struct TextTransformTabInfo {
    TextTransformTab tab;
    const char* category;
    const char* labelKey;
    const char* defaultLabel;
};

struct TransformInfo {
    const char* key;
    const char* category;
    const char* labelKey;
    const char* defaultLabel;
    const char* glyph;  // Material icon of the option chip
};

const QList<TextTransformTabInfo>& textTransformTabs();
const QList<TransformInfo>& textTransforms();
// The first registry entry of the tab's category.
QString defaultTransformForTab(TextTransformTab tab);
// The category of a registry key, or empty.
QString categoryOfTransform(const QString& key);
// The tab a catalogue tool id opens on ("chinese_convert": chinese), or none.
std::optional<TextTransformTab> textTransformTabForTool(const QString& toolId);

// Runs the registry key's transform; a key outside the registry leaves the text unchanged.
// Throws PinyinConversionError, and ArgumentError for a text beyond the transforms' bound.
QString applyTextTransform(const QString& key, const QString& text);

}  // namespace tolvane
