#pragma once

#include <QMenu>

class uo_temp_tool;

// The lesson text pop-up menu: each item runs its text tool on the tools
// bar's current text. It deletes itself once it has closed.
class pop_lesson : public QMenu {
    Q_OBJECT
  public:
    explicit pop_lesson(uo_temp_tool* tools);

    void of_changelanguage();
    // Opens at the pointer's place on the screen and returns at once.
    void popmenu(const QPoint& at);

    QAction* const m_pinyin;
    QAction* const m_read;
    QAction* const m_tojianti;
    QAction* const m_tobig5;
    QAction* const m_trans;
    QAction* const m_analyse;
};
