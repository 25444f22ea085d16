#pragma once

#include "installer/delivery_listing.h"
#include "platform/widgets/window.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
namespace platform {
class TextBox;
} // namespace platform

// The installer's wizard, its only window. Page 1 "Guide" chooses the user
// whose folder receives the lessons, page 2 "State" runs the install loop
// with its progress, page 3 "Finish" lists what was installed. It opens on
// the users of g_appdir and the files delivered in its "install" folder;
// closing it ends the program and, once the loop has left the delivery
// folder empty, removes that folder.
class w_main : public platform::Window {
    Q_OBJECT
  public:
    explicit w_main(QWidget* parent = nullptr);

    QTabWidget* tab_1;
    QWidget* tabpage_1;       // "Guide"
    QGroupBox* gb_1;          // frames the note
    platform::TextBox* mle_1; // the note: what to enter, where to register
    QListWidget* lb_2;        // the packs' display names, over the note
    QCheckBox* cbx_1;         // shows lb_2
    QLabel* st_1;
    QComboBox* ddlb_1;  // the user id, picked or typed
    QPushButton* cb_1;  // Next
    QPushButton* cb_2;  // Cancel
    QWidget* tabpage_2; // "State"
    QLabel* st_2;       // the install loop's status line
    QProgressBar* hpb_1;
    QLabel* st_3;
    QLabel* st_4;       // the chosen user id
    QPushButton* cb_4;  // Previous
    QPushButton* cb_3;  // Start
    QPushButton* cb_6;  // Cancel
    QWidget* tabpage_3; // "Finish"
    QLabel* st_5;
    QListWidget* lb_1; // the install loop's log
    QPushButton* cb_5; // Finish

    // The delivery folder's files as open listed them, and the loop's log.
    QStringList vxpfilelist;
    QStringList otherfilelist;
    QStringList statelist;

    QString getitemname(const QString& iid) const { return lesson_names.getitemname(iid); }
    int install();
    int start();
    int finish();

  protected:
    void open() override;
    bool closequery() override;

  private:
    void show_page(QWidget* page);
    void install_pack(const QString& pack);
    void install_other_file(const QString& name);

    LessonNames lesson_names;
    bool installing = false;
    bool installed = false;
};
