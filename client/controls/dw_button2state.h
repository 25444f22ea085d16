#pragma once

#include "client/controls/dw_button.h"

// The grid of the two-state button: the grid-drawn button's grid with an
// icon `p_2` at the left of the caption.
class dw_button2state : public dw_button {
    Q_OBJECT
  public:
    explicit dw_button2state(QWidget* parent);

    void set_p_2_filename(const QString& filename);
    const picture& p_2() const { return p_2_; }

  protected:
    void paint_over_face(QPainter& painter) override;

  private:
    picture p_2_;
    QPixmap icon_;
};
