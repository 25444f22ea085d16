#pragma once

#include "platform/widgets/window.h"

class QPushButton;
class marked_list;

// The interface-language list: the language folder's ordinary files, sorted
// without regard to case, each shown by the language name it holds, the one
// in use marked; applying makes the marked file the interface language and
// has the open login, main, options and study windows, in that order, take
// their texts from it at once before the list closes.
class w_languagelist : public platform::Window {
    Q_OBJECT
  public:
    explicit w_languagelist(QWidget* parent = nullptr);
    // Opens the global instance as a window of `parent`, or brings it up.
    static w_languagelist* open_with_parent(QWidget* parent);
    void add_languagelist();
    void change_language();

    marked_list* dw_1;
    QPushButton* cb_1; // apply
    QPushButton* cb_2; // close

  protected:
    void open() override;

  private:
    void apply();
};
