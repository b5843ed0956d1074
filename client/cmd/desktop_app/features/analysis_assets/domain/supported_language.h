#pragma once

// A language the analysis worker can analyse, as the dictionary facade lists it.

#include "brivanta/client/plugins/analysis/analysis_common.pb.h"

#include <QString>

namespace tolvane {

struct SupportedLanguage {
    QString code;
    QString name;
    QString modelName;
    bool isLoaded = false;

    static SupportedLanguage fromPb(const brivanta::client::plugins::analysis::SupportedLanguage& message);

    bool operator==(const SupportedLanguage&) const = default;
};

} // namespace tolvane
