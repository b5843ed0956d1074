#pragma once

// Tool arguments and tool results as the text the app shows:
//
//   toolArgumentsText(args);        // "path=a.txt, depth=2, opts={recursive=true}, ids=[1, 2]"
//   toolArgumentValueText(value);   // 1.0 as "1.0" (formatShortest), null as "null", no case as ""
//   toolResultText(result);         // text as is; terminal: stdout, a line break, stderr

#include "core/labels/format_utils.h"

#include "brivanta/facade/llm/chat.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

QString toolArgumentsText(const llm::RunToolArguments& arguments);
QString toolArgumentValueText(const llm::RunToolArgumentValue& value);
QString toolResultText(const llm::ToolResultPayload& result);

// The number text lives in the format utilities; this name stays for the callers that use it.
inline QString shortestDoubleText(double value)
{
    return formatShortest(value);
}

} // namespace tolvane
