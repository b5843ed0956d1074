#pragma once

// Stable keys for UI automation: a control carries its key as its objectName, so automation
// clients find it whatever the language or layout.
//
//   button->setObjectName(MCPDebugKeys::providerCard(provider.id));      // "provider_card_open_ai"
//   row->setObjectName(MCPDebugKeys::llmRunApprovalDecision(id, QStringLiteral("approve")));
//
// Members that slug their arguments accept any text; those documented as taking an argument
// "unchanged" (analysis rules, client update, computer, instruction sources, plug-in catalog and
// model keys, preparation, provider files, search results, translation) rely on the caller to give
// key-safe text. The keys are part of the UI's outward contract: never change one.

#include "core/debug/mcp_debug_key_table.h"

#include <QString>

namespace tolvane {

class MCPDebugKeys {
public:
    MCPDebugKeys() = delete;

    // Any text in key-safe form: runs of characters other than ASCII letters and digits become
    // one "_", leading and trailing "_" go, the rest is lower-cased; nothing left gives "root".
    static QString _slug(const QString& text);

#define TOLVANE_DECLARE_ONE_PART_KEY(builder, prefix, form) static QString builder(const QString& a);
#define TOLVANE_DECLARE_TWO_PART_KEY(builder, prefix, separator, form) \
    static QString builder(const QString& a, const QString& b);
    TOLVANE_ONE_PART_DEBUG_KEYS(TOLVANE_DECLARE_ONE_PART_KEY)
    TOLVANE_TWO_PART_DEBUG_KEYS(TOLVANE_DECLARE_TWO_PART_KEY)
#undef TOLVANE_DECLARE_ONE_PART_KEY
#undef TOLVANE_DECLARE_TWO_PART_KEY

    // Keys of their own shape.
    static QString homeCoreStepStatus(const QString& a);
    static QString llmTaskSidebarThread(const QString& a, const QString& b, const QString& c);
    static QString llmTaskSidebarThreadMenu(const QString& a, const QString& b, const QString& c);
    static QString mediaRecognitionSubtitleArtifact(qint64 n);
    static QString mediaRecognitionTranscriptArtifact(qint64 n);
    static QString p2pDownloadDestinationRoot(qint64 n);
    static QString pluginMarketRefresh();
    static QString providerFiles(const QString& a, const QString& b = QString());
};

}  // namespace tolvane
