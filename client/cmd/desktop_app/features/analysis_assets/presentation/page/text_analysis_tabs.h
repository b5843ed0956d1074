#pragma once

// The classifier and asset-sync tabs of the text-analysis page, each made by one function so the
// page does not depend on how those tabs are built.
//
//   tabs->addWidget(createClassifierTab(scope, reviewId, tabs));

#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;

// `reviewId`: the review a notification opened, or none.
QWidget* createClassifierTab(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent);
QWidget* createLanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent);

} // namespace tolvane
