#pragma once

// Where the reference list gets the action of a cited file (resolve it on this computer, or
// download it from a peer). The action lives with the reference file screens; until one is
// registered a reference shows no action.
//
//   setReferenceFileActionFactory([](const auto& file, auto threadId, auto messageId, QWidget* parent) {
//       return new RAGReferenceFileAction(file, threadId, messageId, parent);
//   });

#include "brivanta/facade/llm/chat.pb.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

using ReferenceFileActionFactory = std::function<QWidget*(const brivanta::facade::llm::ReferenceFile& file,
    const QString& threadId, const QString& messageId, QWidget* parent)>;

void setReferenceFileActionFactory(ReferenceFileActionFactory factory);
const ReferenceFileActionFactory& referenceFileActionFactory();

}  // namespace tolvane
