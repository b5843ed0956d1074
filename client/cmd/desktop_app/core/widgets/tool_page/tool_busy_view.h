#pragma once

// What a tool page shows in place of its work while it reads its input: a spinner in the primary
// colour over one line of text, centred in the space the view is given.
//
//   holders.showContent(new ToolBusyView(tr(..., "Reading the picture..."), "..._busy", holders.contentHolder));

#include <QString>
#include <QWidget>

namespace tolvane {

class ToolBusyView : public QWidget {
    Q_OBJECT
public:
    // `key` names the text's label. The view is made where it will stand, as the spinner takes the
    // theme in force there.
    ToolBusyView(const QString& text, const QString& key, QWidget* parent);
};

}  // namespace tolvane
