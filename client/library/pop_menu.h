#pragma once

#include <QObject>

class QAction;
class QMenu;

// The lesson tree's pop-up menu: one sub-menu per kind of node that has
// actions. The panel shows it; the main window that places the panel connects
// its commands to its own operations, which act on the tree's selected item.
class pop_menu : public QObject {
    Q_OBJECT
  public:
    explicit pop_menu(QObject* parent = nullptr);
    ~pop_menu() override;

    void languagechanged();

    QMenu* const m_lessons; // a material
    QAction* const m_lessonsproperty;
    QAction* const m_deleteites;
    QMenu* const m_lesson; // a present lesson
    QAction* const m_openlesson;
    QAction* const m_property; // never shown
    QAction* const m_deleteitem;
    QMenu* const m_lessondown; // a missing lesson
    QAction* const m_download;
};
