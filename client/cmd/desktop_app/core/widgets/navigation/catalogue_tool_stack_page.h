#pragma once

// The screen of a route with a tool catalogue: the catalogue at the bottom of a stack of tool
// pages, filling the screen edge to edge. A tool opens on top and leaves by its back action; the
// catalogue never leaves, so its search stays as it was.
//
//   VideoToolsPage::VideoToolsPage(...) : CatalogueToolStackPage(QStringLiteral("video_tools_page"), parent)
//   {
//       catalogue_ = new VideoToolsFullPage([this](const QString& id) { openTool(id); });
//       setCatalogue(catalogue_);
//   }

#include <QWidget>

#include <functional>

namespace tolvane {

class ToolPageStack;

class CatalogueToolStackPage : public QWidget {
    Q_OBJECT
public:
    // Takes the top tool page off; the catalogue stays.
    void pop();
    QWidget* topPage() const;
    int depth() const;

protected:
    CatalogueToolStackPage(const QString& objectName, QWidget* parent);

    // Puts `catalogue` at the bottom of the stack; called once, from the screen's constructor.
    void setCatalogue(QWidget* catalogue);
    void push(QWidget* page);
    // The back action handed to a tool page: it pops the top page while this screen still lives.
    std::function<void()> popAction();

private:
    ToolPageStack* stack_ = nullptr;
};

}  // namespace tolvane
