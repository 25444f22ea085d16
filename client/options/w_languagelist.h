#pragma once

#include "platform/window.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The interface-language list: the language folder's files, the one in use
// marked; applying makes the chosen file the interface language and has the
// open windows take their texts from it at once.
class w_languagelist : public platform::Window {
    Q_OBJECT
  public:
    explicit w_languagelist(QWidget* parent = nullptr);
    // Opens the global instance as a window of `parent`, or brings it up.
    static w_languagelist* open_with_parent(QWidget* parent);
    void add_languagelist();
    void change_language();

    QListWidget* dw_1;
    QPushButton* cb_1; // apply
    QPushButton* cb_2; // close

  protected:
    void open() override;

  private:
    void keep_one_marked(QListWidgetItem* changed);
    void apply();
};
