#pragma once

#include "platform/widgets/control.h"

#include <QList>

// A grid of the game: a surface of named objects (pictures, texts, columns)
// that take no mouse themselves. The grid finds the object under the
// pointer, shows the link pointer over the objects that are links, and
// reports a click with the object clicked, or none.
class game_grid : public platform::Control {
    Q_OBJECT
  public:
    explicit game_grid(QWidget* parent);

    // The front-most shown object at a place in the grid's units.
    platform::Control* object_at(QPoint units) const;

  signals:
    void clicked(platform::Control* dwo);

  protected:
    // Places an object, which then leaves the mouse to the grid.
    template <class T> T* add_object(T* object, bool link = false) {
        object->setEnabled(false);
        if (link)
            links_ << object;
        return object;
    }

    void mouse_move_message(const platform::MouseMessage&) override;
    void click_message() override;

  private:
    QList<QWidget*> links_;
};
