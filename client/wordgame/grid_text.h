#pragma once

#include "platform/widgets/control.h"

// A text object or a column of one of the game's grids: in its font and text
// colour, aligned as set and centred between top and bottom, over a
// transparent background unless a backcolor is given. A text too long for
// one line wraps, and one too long for the place as well is drawn smaller.
// The grid takes the mouse over it and asks for the object under the
// pointer, so the text itself takes none.
class grid_text : public platform::Control {
    Q_OBJECT
  public:
    enum class kind { text, column };

    grid_text(QWidget* parent, const char* name, kind type, const UnitRect& place, int point_size,
              Qt::Alignment alignment = Qt::AlignLeft);

    kind type() const { return type_; }
    QString text() const { return text_; }
    void set_text(const QString& text);
    long color() const { return color_; }
    void set_color(long color);
    bool strikethrough() const { return font().strikeOut(); }
    void set_strikethrough(bool strike);
    // The font the text is drawn in: the text's font, made smaller when the
    // text would not fit.
    QFont drawn_font() const;
    // How the text is laid out in its place.
    int text_flags() const { return int(alignment_ | Qt::AlignVCenter) | Qt::TextWordWrap; }

    // "1" while a candidate can be picked.
    QString tag;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const kind type_;
    const Qt::Alignment alignment_;
    QString text_;
    long color_;
};
