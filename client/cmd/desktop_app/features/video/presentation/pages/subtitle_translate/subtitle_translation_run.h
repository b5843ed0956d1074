#pragma once

// The work of one subtitle translation, apart from its page: read and parse the file on a worker,
// translate its cues through the video entry's translation operation, and write the SubRip text
// beside it under a free name. The page's call; it holds copies and the app's providers, never
// the page.
//
//   return [input](QString, ToolRunContext run) { return translateSubtitle(input, std::move(run)); };

#include "core/services/capability_routing_scope.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class ProviderContainer;

// What one translation gave: the SubRip text and the file written, or the failure as shown, or
// nothing at all once the account or space changed under it.
struct SubtitleTranslation {
    QString srt;
    QString written;
    std::optional<QString> failure;
    bool dropped = false;
};

// What a run sends, read from the page when it starts.
struct SubtitleTranslateInput {
    QString path;
    QString source;
    QString target;
    std::optional<CapabilityRoutingScope> scope;
    ProviderContainer* providers = nullptr;  // the app's, which outlive the page
};

// The translation with its failures in words; an outcome reached after the account or space
// changed is dropped, whatever it was. The flight stops itself on that change, while the scope is
// being taken down and before the page hears of it: the scope is read a turn later, once it stands
// again.
QCoro::Task<SubtitleTranslation> translateSubtitle(SubtitleTranslateInput in, ToolRunContext run);

}  // namespace tolvane
