#pragma once

#include "client/study/control_studytree_tool.h"

// The dictionary search group at the foot of the study page, for now the
// group alone at its full height of 600; the search comes with the text
// tools.
class control_studytree_tool_serach : public control_studytree_tool {
    Q_OBJECT
  public:
    static constexpr int class_height = 600;

    control_studytree_tool_serach(QWidget* parent, int x, int y, int width)
        : control_studytree_tool(parent, {x, y, width, class_height}, true, {}) {
        setObjectName(QStringLiteral("control_studytree_tool_serach"));
    }

    void languagechanged() override;
};
