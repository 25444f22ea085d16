#pragma once

#include "platform/widgets/control.h"

#include <QPixmap>
#include <QStringList>

// The one-row grid that draws a grid-drawn button: the face picture `p_1`
// over the whole grid and, over it, the caption column `txt`. Positions are
// the grid's layout units. The grid takes no mouse input: the button does.
class dw_button : public platform::Control {
    Q_OBJECT
  public:
    struct picture {
        QString filename;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct column {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        long color = 0;
    };

    explicit dw_button(QWidget* parent);

    int insertrow(int row);
    int rowcount() const { return int(rows_.size()); }
    // The caption of a row, counted from 1.
    void set_txt(int row, const QString& text);
    QString txt_value(int row) const;

    // The face picture is found in its folder without regard to letter case.
    void set_p_1_filename(const QString& filename);
    void set_p_1_size(int width, int height);
    void set_txt_place(int x, int y);
    void set_txt_width(int width);
    void set_txt_color(long color);
    const picture& p_1() const { return p_1_; }
    const column& txt() const { return txt_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Drawn between the face and the caption.
    virtual void paint_over_face(QPainter&) {}

    static QPixmap load(const QString& filename);
    static QRect pixels(int x, int y, int width, int height);

  private:
    picture p_1_;
    QPixmap face_;
    column txt_;
    QStringList rows_;
};
