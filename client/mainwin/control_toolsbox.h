#pragma once

#include "client/mainwin/small_tools.h"
#include "platform/widgets/control.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

// The main window's small-tools page: the learner's syntax notebook,
// registered programs and web tools as large icons, started with a double click, and a link at the
// bottom right to the service's small-tools page.
class control_toolsbox : public platform::Control {
    Q_OBJECT
  public:
    explicit control_toolsbox(QWidget* parent);

    // Lists the registered tools, then the web tools of the small-tool
    // files; -1, listing nothing, when the maker registry key has no subkeys
    // to list. Each call appends again.
    int initializtion_smalltools();
    int initializtion_inismalltools();
    // Appends the client's own tool, the learner's syntax notebook. 1.
    int initializtion_selftools();
    void of_resize();
    void languagechanged();
    void interfacechanged() {}

    // Opens the tool of the item: a registered program or file as
    // open_program_tool does, a web tool through the client's address
    // opener, the client's own notebook as its window.
    void open_tool(const sr_smalltools& tool);

    QLabel* const shl_1;
    QListWidget* const m_lv_1;

  protected:
    void size_message() override { of_resize(); }

  private:
    void append(const std::vector<small_tool>& tools);

    QString m_linkaddress;
};
