#pragma once

// The detail of a search hit found on a LAN peer. The search subsystem owns the detail loading
// and the current search authority; this dialog reads them through `LanDetailSource`.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QObject>

#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

// Who searched: the signed-in profile scope, its revision and the space.
struct SearchAuthority {
    QString profileId;
    qint64 revision = 0;
    QString spaceId;

    bool operator==(const SearchAuthority&) const = default;
};

// The loaded detail of a LAN hit: the document's title and the passage's text.
struct LanSearchDetail {
    QString title;
    QString text;
};

struct LanDetailState {
    enum class Phase { loading, loaded, failed };
    Phase phase = Phase::loading;
    LanSearchDetail detail;
};

// What the dialog needs of the search subsystem, for one hit.
class LanDetailSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual LanDetailState detail(const std::optional<SearchAuthority>& authority) const = 0;
    virtual std::optional<SearchAuthority> currentAuthority() const = 0;
    // Drops the cached detail for the key so that it loads again.
    virtual void discard(const std::optional<SearchAuthority>& authority) = 0;

signals:
    // The detail or the current search authority changed.
    void changed();
};

class LanResultDialog : public ResponsiveDialog {
    Q_OBJECT

public:
    LanResultDialog(QWidget* parent, LanDetailSource* source,
                    std::optional<SearchAuthority> authority);

    QPushButton* retryButton() const { return retry_; }
    // Shows the source's current state for the key.
    void refresh();

private:
    LanResultDialog(QWidget* parent, LanDetailSource* source,
                    std::optional<SearchAuthority> authority, QWidget* body);

    LanDetailSource* source_;
    std::optional<SearchAuthority> authority_;
    QWidget* body_;
    QLabel* status_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* retry_ = nullptr;
};

}  // namespace tolvane
