#pragma once

// What the folder-sync dialog offers and says: the sync modes a folder's storage supports
// (automatic never), the mode chosen first, the labels of storage, confidence, mode, health and
// failure, a watch's status line and its time format.
//
//   modes->setModes(selectableModes(detection));   // native, local-only, manual for a local disk

#include "brivanta/facade/knowledge/kb_watch.pb.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

std::vector<kb::DirectorySyncMode> selectableModes(const kb::DirectoryStorageDetection& detection);
kb::DirectorySyncMode initialMode(const kb::DirectoryStorageDetection& detection);
bool showsNetworkHelp(const std::optional<kb::DirectoryStorageDetection>& detection);

QString syncModeLabel(kb::DirectorySyncMode mode);
QString confidenceLabel(kb::DetectionConfidence confidence);
QString storageLabel(const kb::DirectoryStorageDetection& detection);
QString healthLabel(kb::DirectorySyncHealth health);
std::optional<QString> failureLabel(kb::DirectorySyncFailureReason reason);
// Local time, "2024-03-05 14:07:09.120", with three more digits when there are microseconds.
QString watchTimeText(qint64 seconds, int nanos);
QString watchStatusText(const kb::KnowledgeDirectoryWatch& watch);

} // namespace tolvane
