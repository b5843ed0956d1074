/*
 * Builds the key strings declared in the header. Most builders are generated by expanding the two
 * tables with the macros below, and the few with another shape are written by hand after them. All
 * of them are pure string functions without shared state, so equal arguments give equal keys.
 */
#include "core/debug/mcp_debug_keys.h"

namespace tolvane {

namespace {

// Compares ASCII ranges by hand because QChar's own letter tests also accept letters of other
// scripts.
bool isKeyChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// How an argument enters a key made from the table (mcp_debug_key_table.h).
QString Slug(const QString& text)
{
    return MCPDebugKeys::_slug(text);
}

QString AsGiven(const QString& text)
{
    return text;
}

}  // namespace

// Example: "--Open  AI!" is first collected as "_Open_AI_", then trimmed and lower-cased to
// "open_ai".
QString MCPDebugKeys::_slug(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isKeyChar(c)) {
            out.append(c);
        } else if (!out.endsWith(QLatin1Char('_'))) {
            // A "_" of the text and a run of other characters collapse alike.
            out.append(QLatin1Char('_'));
        }
    }
    // Runs are already collapsed, so removing one character at each end is enough. A lone "_"
    // becomes empty here and ends as "root".
    if (out.startsWith(QLatin1Char('_'))) {
        out.remove(0, 1);
    }
    if (out.endsWith(QLatin1Char('_'))) {
        out.chop(1);
    }
    return out.isEmpty() ? QStringLiteral("root") : out.toLower();
}

// The form column is pasted in as a function call, so each form named in the table needs a
// function of that name above. The prefix must be a string literal for QStringLiteral.
#define TOLVANE_DEFINE_ONE_PART_KEY(builder, prefix, form) \
    QString MCPDebugKeys::builder(const QString& a) { return QStringLiteral(prefix) + form(a); }
// Both arguments take the same form: documentToolAction("PDF Merge", "Run") gives
// "document_tool_pdf_merge_action_run".
#define TOLVANE_DEFINE_TWO_PART_KEY(builder, prefix, separator, form) \
    QString MCPDebugKeys::builder(const QString& a, const QString& b) \
    { \
        return QStringLiteral(prefix) + form(a) + QStringLiteral(separator) + form(b); \
    }
TOLVANE_ONE_PART_DEBUG_KEYS(TOLVANE_DEFINE_ONE_PART_KEY)
TOLVANE_TWO_PART_DEBUG_KEYS(TOLVANE_DEFINE_TWO_PART_KEY)
#undef TOLVANE_DEFINE_ONE_PART_KEY
#undef TOLVANE_DEFINE_TWO_PART_KEY

QString MCPDebugKeys::homeCoreStepStatus(const QString& a)
{
    return QStringLiteral("home_core_") + _slug(a) + QStringLiteral("_status");
}
// Each part is slugged separately, so an empty one still fills its place: ("", "Work", "7") gives
// "llm_task_sidebar_root_work_7".
QString MCPDebugKeys::llmTaskSidebarThread(const QString& a, const QString& b, const QString& c)
{
    return QStringLiteral("llm_task_sidebar_") + _slug(a) + QStringLiteral("_") + _slug(b) + QStringLiteral("_") + _slug(c);
}
QString MCPDebugKeys::llmTaskSidebarThreadMenu(const QString& a, const QString& b, const QString& c)
{
    return QStringLiteral("llm_task_sidebar_menu_") + _slug(a) + QStringLiteral("_") + _slug(b) + QStringLiteral("_") + _slug(c);
}
QString MCPDebugKeys::mediaRecognitionSubtitleArtifact(qint64 n)
{
    return QStringLiteral("media_recognition_subtitle_artifact_") + QString::number(n);
}
QString MCPDebugKeys::mediaRecognitionTranscriptArtifact(qint64 n)
{
    return QStringLiteral("media_recognition_transcript_artifact_") + QString::number(n);
}
QString MCPDebugKeys::p2pDownloadDestinationRoot(qint64 n)
{
    return QStringLiteral("p2p_download_destination_root_") + QString::number(n);
}
QString MCPDebugKeys::pluginMarketRefresh()
{
    return QStringLiteral("plugin_market_refresh_") + QStringLiteral("catalog");
}
// The separator is added even when b is left at its empty default, so providerFiles("x") gives
// "provider_files_x_".
QString MCPDebugKeys::providerFiles(const QString& a, const QString& b)
{
    return QStringLiteral("provider_files_") + a + QStringLiteral("_") + b;
}
}  // namespace tolvane
