#include "features/document_tools/presentation/widgets/laid_out_button.h"

#include <QLayout>

#include <algorithm>

namespace tolvane::document_tools {

LaidOutButton::LaidOutButton(int minimumHeight, QWidget* parent) : QPushButton(parent), minimumHeight_(minimumHeight)
{
    // A push button keeps at least its preferred width and a fixed height: this one narrows with
    // its column and takes the height its texts need there.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(minimumHeight);
}

int LaidOutButton::heightForWidth(int width) const
{
    const int content = layout() ? layout()->totalHeightForWidth(width) : 0;
    return std::max(minimumHeight_, content);
}

QSize LaidOutButton::sizeHint() const
{
    const QSize content = layout() ? layout()->totalSizeHint() : QSize();
    return {content.width(), heightForWidth(content.width())};
}

QSize LaidOutButton::minimumSizeHint() const
{
    const QSize content = layout() ? layout()->totalMinimumSize() : QSize();
    return {content.width(), minimumHeight_};
}

}  // namespace tolvane::document_tools
