#pragma once

// The small view parts of the asset-sync tab: chips, placeholders, the scope and policy choices,
// the progress panel and the comparison's groups. Texts from peers and manifests are plain text.
// The parts a panel keeps are built once and set in place (setText, setChosen, setAssets); the
// comparison's groups keep a tile an asset, handed to the assets of another comparison as one
// comes (another language, scope or peer).

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"
#include "features/analysis_assets/domain/analysis_sync_event_view.h"

#include "core/i18n/tr.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

// A glyph and a short text on a tinted chip.
class SyncMetaChip : public TintedBox {
public:
    SyncMetaChip(const QString& glyph, const QString& text);
    void setText(const QString& text);

private:
    QLabel* text_;
};

// A placeholder: a large glyph, a title and a message under it.
class SyncHint : public QWidget {
public:
    SyncHint(const QString& glyph, const QString& title, const QString& message);
    void setMessage(const QString& message);

private:
    QLabel* message_;
};

// A tinted box with a title, the chosen segment's description and one checkable button per
// segment; `onChange` tells a segment the user chose.
class SyncSegmentedChoice : public TintedBox {
public:
    struct Segment {
        QString label;
        QString glyph;
        QString description;
    };
    SyncSegmentedChoice(const QString& title, QList<Segment> segments, const QString& keyPrefix, std::function<void(int)> onChange);
    // The segment shown chosen; the buttons take no choice while not `enabled`.
    void setChosen(int chosen, bool enabled);

private:
    QList<Segment> segments_;
    QLabel* description_;
    QButtonGroup* group_;
};

QWidget* syncMetaChip(const QString& glyph, const QString& text);
QWidget* syncEmptyHint(const QString& glyph, const QString& title, const QString& message);
// `onChange` tells the scope or policy chosen.
SyncSegmentedChoice* syncScopeSelector(std::function<void(AnalysisAssetSyncScope)> onChange);
SyncSegmentedChoice* syncPolicySelector(std::function<void(AnalysisAssetSyncPolicy)> onChange);
QWidget* syncProgressPanel(bool isLoading, const std::optional<AnalysisSyncEventView>& lastEvent);
// The glyph the modified group's action shows under `policy`.
QString policyGlyph(AnalysisAssetSyncPolicy policy);

struct AssetSectionAction {
    QString glyph;
    QString label;
    std::function<void(const AnalysisAssetManifestView&)> run;
};

// One asset of a group: its name and chips, and the group's action on it when the group has one.
class SyncAssetTile : public TintedBox {
public:
    SyncAssetTile(const AnalysisAssetManifestView& asset, bool withAction,
        std::function<void(const AnalysisAssetManifestView&)> run);
    void setAsset(const AnalysisAssetManifestView& asset, bool isLoading, const QString& glyph, const QString& label);

private:
    AnalysisAssetManifestView asset_;
    QLabel* name_;
    SyncMetaChip* language_;
    SyncMetaChip* entries_;
    SyncMetaChip* size_;
    SyncMetaChip* sha_;
    QToolButton* action_ = nullptr;
};

// A group of the comparison: title, subtitle and one tile per asset ("无" when empty). A group
// without an action (the assets only this machine has) shows no button on its tiles.
class SyncAssetSection : public QWidget {
public:
    SyncAssetSection(const QString& title, const QString& subtitle, bool withAction,
        std::function<void(const AnalysisAssetManifestView&)> run);
    // `glyph` and `label`: the action's look, for a group with one.
    void setAssets(const QList<AnalysisAssetManifestView>& assets, bool isLoading, const QString& glyph = {},
        const QString& label = {});

private:
    struct Shown {
        bool isLoading = false;
        QString glyph;
        QString label;
    };
    QVBoxLayout* column_;
    QLabel* none_;
    Shown shown_;
    KeyedWidgets<AnalysisAssetManifestView, SyncAssetTile> tiles_;
};

} // namespace tolvane
