#pragma once

// Tool arguments and tool results as the text the app shows:
//
//   toolArgumentsText(args);        // "path=a.txt, depth=2, opts={recursive=true}, ids=[1, 2]"
//   toolArgumentValueText(value);   // 1.0 as "1.0", null as "null", no case as ""
//   toolResultText(result);         // text as is; terminal: stdout, a line break, stderr

#include "brivanta/facade/llm/chat.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

QString toolArgumentsText(const llm::RunToolArguments& arguments);
QString toolArgumentValueText(const llm::RunToolArgumentValue& value);
QString toolResultText(const llm::ToolResultPayload& result);

// The shortest text that reads back to the same double, with ".0" on a whole number; exponent
// form below 1e-6 and from 1e21 in magnitude ("1e+21", "1.5e-7").
QString shortestDoubleText(double value);

} // namespace tolvane
