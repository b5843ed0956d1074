/*
 * Holds the tables that drive the transform page and turns a transform key into a call. A tab
 * leads to a category string, the category to its first key in the ordered list, and the key to a
 * service method or one of three separate branches. Plain strings link these tables, so a key or
 * category has to be spelled the same wherever it appears; the compiler does not check it. The
 * tables are function-local statics, built on first use and constant afterwards.
 */
#include "features/document_tools/text/pages/transform/text_transform_registry.h"

#include "features/document_tools/text/services/pinyin_converter.h"
#include "features/document_tools/text/services/text_transform_service.h"

#include <QHash>

namespace tolvane {

// Rows stand in the order of the TextTransformTab values, because defaultTransformForTab uses the
// enum value as an index into this list. A row moved or inserted without the same change in the
// enum would give a tab another tab's category.
const QList<TextTransformTabInfo>& textTransformTabs()
{
    static const QList<TextTransformTabInfo> tabs = {
        {TextTransformTab::caseConvert, "case", "document_tools.case_convert_tab", "Case"},
        {TextTransformTab::chinese, "chinese", "document_tools.chinese_convert_tab", "Chinese"},
        {TextTransformTab::pinyin, "pinyin", "document_tools.pinyin_tab", "Pinyin"},
        {TextTransformTab::width, "width", "document_tools.width_tab", "Full/Half"},
        {TextTransformTab::clean, "clean", "document_tools.text_clean_tab", "Cleanup"},
        {TextTransformTab::extract, "extract", "document_tools.extract_tab", "Extract"},
        {TextTransformTab::lines, "lines", "document_tools.line_processing_tab", "Lines"},
    };
    return tabs;
}

// Order carries meaning: the first row of a category is what defaultTransformForTab picks, so a
// new chinese row put above toTraditional would become that tab's default. A new key also needs an
// entry in the method table of applyTextTransform or a branch after it; without one the transform
// returns its input unchanged and reports no error.
const QList<TransformInfo>& textTransforms()
{
    static const QList<TransformInfo> transforms = {
        {"toUpperCase", "case", "document_tools.to_uppercase", "UPPERCASE", "text_increase"},
        {"toLowerCase", "case", "document_tools.to_lowercase", "lowercase", "text_decrease"},
        {"toTitleCase", "case", "document_tools.to_title_case", "Title Case", "title"},
        {"toSentenceCase", "case", "document_tools.to_sentence_case", "Sentence case", "short_text"},
        {"toggleCase", "case", "document_tools.toggle_case", "tOGGLE cASE", "swap_vert"},
        {"toCamelCase", "case", "document_tools.to_camel_case", "camelCase", "code"},
        {"toPascalCase", "case", "document_tools.to_pascal_case", "PascalCase", "code"},
        {"toSnakeCase", "case", "document_tools.to_snake_case", "snake_case", "code"},
        {"toKebabCase", "case", "document_tools.to_kebab_case", "kebab-case", "code"},
        {"toConstantCase", "case", "document_tools.to_constant_case", "CONSTANT_CASE", "code"},
        {"toTraditional", "chinese", "document_tools.to_traditional", "Simplified to Traditional", "translate"},
        {"toSimplified", "chinese", "document_tools.to_simplified", "Traditional to Simplified", "translate"},
        {"toPinyinWithTone", "pinyin", "document_tools.to_pinyin_tone", "Pinyin (with tone)", "record_voice_over"},
        {"toPinyin", "pinyin", "document_tools.to_pinyin", "Pinyin (no tone)", "record_voice_over"},
        {"toPinyinInitials", "pinyin", "document_tools.to_pinyin_initials", "Pinyin initials", "abc"},
        {"toPinyinWithToneNumber", "pinyin", "document_tools.to_pinyin_number", "Pinyin (number tone)", "pin"},
        {"addPinyinBracket", "pinyin", "document_tools.pinyin_bracket", "Pinyin (brackets)", "data_object"},
        {"addPinyinInline", "pinyin", "document_tools.pinyin_square_bracket", "Pinyin (square brackets)", "data_array"},
        {"toHalfWidth", "width", "document_tools.to_halfwidth", "Fullwidth to Halfwidth", "compress"},
        {"toFullWidth", "width", "document_tools.to_fullwidth", "Halfwidth to Fullwidth", "expand"},
        {"trimSpaces", "clean", "document_tools.trim_spaces", "Trim spaces", "space_bar"},
        {"trimEmptyLines", "clean", "document_tools.trim_empty_lines", "Trim empty lines", "format_line_spacing"},
        {"collapseWhitespace", "clean", "document_tools.collapse_whitespace", "Collapse whitespace", "compress"},
        {"removeAllWhitespace", "clean", "document_tools.remove_whitespace", "Remove whitespace", "format_clear"},
        {"stripHtmlTags", "clean", "document_tools.strip_html", "Strip HTML tags", "code_off"},
        {"removeSpecialChars", "clean", "document_tools.remove_special_chars", "Remove special chars", "block"},
        {"removeNumbers", "clean", "document_tools.remove_numbers", "Remove numbers", "backspace"},
        {"keepOnlyNumbers", "extract", "document_tools.keep_numbers", "Keep only numbers", "pin"},
        {"keepOnlyLetters", "extract", "document_tools.keep_letters", "Keep only letters", "abc"},
        {"keepOnlyChinese", "extract", "document_tools.keep_chinese", "Keep only Chinese", "translate"},
        {"sortLinesAsc", "lines", "document_tools.sort_lines_asc", "Sort Lines (Asc)", "arrow_upward"},
        {"sortLinesDesc", "lines", "document_tools.sort_lines_desc", "Sort Lines (Desc)", "arrow_downward"},
        {"removeDuplicateLines", "lines", "document_tools.dedup_lines", "Deduplicate lines", "filter_alt"},
        {"reverseLines", "lines", "document_tools.reverse_lines", "Reverse lines", "swap_vert"},
        {"addLineNumbers", "lines", "document_tools.add_line_numbers", "Add line numbers", "format_list_numbered"},
        {"removeLineNumbers", "lines", "document_tools.remove_line_numbers", "Remove line numbers", "format_list_bulleted"},
        {"reverseText", "lines", "document_tools.reverse_text", "Reverse text", "swap_horiz"},
    };
    return transforms;
}

// Goes from tab to row to category, then takes the first transform with that category. For
// TextTransformTab::pinyin the index is 2, the category is pinyin, and the first match in the list
// is toPinyinWithTone.
QString defaultTransformForTab(TextTransformTab tab)
{
    const QLatin1String category(textTransformTabs().at(int(tab)).category);
    for (const TransformInfo& info : textTransforms()) {
        // QLatin1String makes this compare characters; comparing the two const char pointers would
        // compare addresses, which need not be equal for equal literals.
        if (category == QLatin1String(info.category)) {
            return QString::fromLatin1(info.key);
        }
    }
    return {};
}

// Scans the list from the top and matches the key exactly, case included: toPinyin gives pinyin,
// topinyin gives an empty string.
QString categoryOfTransform(const QString& key)
{
    for (const TransformInfo& info : textTransforms()) {
        if (key == QLatin1String(info.key)) {
            return QString::fromLatin1(info.category);
        }
    }
    return {};
}

// Several ids may share a tab: text_transform and case_convert both open caseConvert. No id here
// leads to extract.
std::optional<TextTransformTab> textTransformTabForTool(const QString& toolId)
{
    static const QHash<QString, TextTransformTab> tools = {
        {QStringLiteral("text_transform"), TextTransformTab::caseConvert},
        {QStringLiteral("case_convert"), TextTransformTab::caseConvert},
        {QStringLiteral("chinese_convert"), TextTransformTab::chinese},
        {QStringLiteral("pinyin_convert"), TextTransformTab::pinyin},
        {QStringLiteral("text_clean"), TextTransformTab::clean},
        {QStringLiteral("line_sort"), TextTransformTab::lines},
        {QStringLiteral("width_convert"), TextTransformTab::width},
    };
    // The lookup goes through an iterator so that a miss can be told from a hit. For an unknown
    // id, value() would return a default TextTransformTab, which is the zero value caseConvert,
    // and the caller could not see that the id has no tab.
    const auto found = tools.constFind(toolId);
    return found == tools.cend() ? std::nullopt : std::optional(*found);
}

// Tries the method table first and then the three keys that do not fit it, so 34 entries and 3
// branches cover the 37 registry rows. Exceptions from the service or the converter pass straight
// through to the caller.
QString applyTextTransform(const QString& key, const QString& text)
{
    using Method = QString (TextTransformService::*)(const QString&) const;
    // An entry needs exactly this shape, a const member that takes one text and returns one. A
    // transform that needs a further argument or lives in another class gets its own branch below.
    static const QHash<QString, Method> methods = {
        {QStringLiteral("toUpperCase"), &TextTransformService::toUpperCase},
        {QStringLiteral("toLowerCase"), &TextTransformService::toLowerCase},
        {QStringLiteral("toTitleCase"), &TextTransformService::toTitleCase},
        {QStringLiteral("toSentenceCase"), &TextTransformService::toSentenceCase},
        {QStringLiteral("toggleCase"), &TextTransformService::toggleCase},
        {QStringLiteral("toCamelCase"), &TextTransformService::toCamelCase},
        {QStringLiteral("toPascalCase"), &TextTransformService::toPascalCase},
        {QStringLiteral("toSnakeCase"), &TextTransformService::toSnakeCase},
        {QStringLiteral("toKebabCase"), &TextTransformService::toKebabCase},
        {QStringLiteral("toConstantCase"), &TextTransformService::toConstantCase},
        {QStringLiteral("toTraditional"), &TextTransformService::toTraditional},
        {QStringLiteral("toSimplified"), &TextTransformService::toSimplified},
        {QStringLiteral("toPinyinWithTone"), &TextTransformService::toPinyinWithTone},
        {QStringLiteral("toPinyin"), &TextTransformService::toPinyin},
        {QStringLiteral("toPinyinWithToneNumber"), &TextTransformService::toPinyinWithToneNumber},
        {QStringLiteral("toHalfWidth"), &TextTransformService::toHalfWidth},
        {QStringLiteral("toFullWidth"), &TextTransformService::toFullWidth},
        {QStringLiteral("trimSpaces"), &TextTransformService::trimSpaces},
        {QStringLiteral("trimEmptyLines"), &TextTransformService::trimEmptyLines},
        {QStringLiteral("collapseWhitespace"), &TextTransformService::collapseWhitespace},
        {QStringLiteral("removeAllWhitespace"), &TextTransformService::removeAllWhitespace},
        {QStringLiteral("stripHtmlTags"), &TextTransformService::stripHtmlTags},
        {QStringLiteral("removeSpecialChars"), &TextTransformService::removeSpecialChars},
        {QStringLiteral("removeNumbers"), &TextTransformService::removeNumbers},
        {QStringLiteral("keepOnlyNumbers"), &TextTransformService::keepOnlyNumbers},
        {QStringLiteral("keepOnlyLetters"), &TextTransformService::keepOnlyLetters},
        {QStringLiteral("keepOnlyChinese"), &TextTransformService::keepOnlyChinese},
        {QStringLiteral("sortLinesAsc"), &TextTransformService::sortLinesAsc},
        {QStringLiteral("sortLinesDesc"), &TextTransformService::sortLinesDesc},
        {QStringLiteral("removeDuplicateLines"), &TextTransformService::removeDuplicateLines},
        {QStringLiteral("reverseLines"), &TextTransformService::reverseLines},
        {QStringLiteral("addLineNumbers"), &TextTransformService::addLineNumbers},
        {QStringLiteral("removeLineNumbers"), &TextTransformService::removeLineNumbers},
        {QStringLiteral("reverseText"), &TextTransformService::reverseText},
    };
    const TextTransformService& service = TextTransformService::instance();
    if (const auto method = methods.constFind(key); method != methods.cend()) {
        // The first star belongs to the .* operator and the second dereferences the hash iterator,
        // so this calls the found member pointer on the shared service.
        return (service.**method)(text);
    }
    if (key == QLatin1String("toPinyinInitials")) {
        // The converter is not the service's, so it is held to the transforms' bound here.
        TextTransformService::refuseTooLong(text);
        return PinyinConverter::instance().initials(text);
    }
    // The two annotation keys share one service method and differ only in the style name passed,
    // so they cannot be plain member pointers in the table.
    if (key == QLatin1String("addPinyinBracket")) {
        return service.addPinyinAnnotation(text, QStringLiteral("bracket"));
    }
    if (key == QLatin1String("addPinyinInline")) {
        return service.addPinyinAnnotation(text, QStringLiteral("inline"));
    }
    // Reached for an empty or unknown key. No length check applies on this path, so even a text
    // beyond the bound comes back as it is.
    return text;
}

}  // namespace tolvane
