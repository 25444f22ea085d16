#pragma once

#include <QMenu>

// The download list's pop-up menu: start, pause, stop or delete the download
// of the list's current row.
class pop_menu : public QMenu {
    Q_OBJECT
  public:
    explicit pop_menu(QWidget* parent = nullptr);

    QAction* const m_1; // start
    QAction* const m_2; // pause
    QAction* const m_3; // stop
    QAction* const m_4; // delete

    void languagechanged();
};
