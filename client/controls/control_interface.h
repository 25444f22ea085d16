#pragma once

#include "platform/widgets/picture_control.h"

// The skinned frame of a borderless window or panel: four corners and four
// edges from the skin, sized by the skin's frame file `m_backname`.ini and
// laid along the frame's outline on every change of its size. It takes no
// mouse input: the host's background has it.
class control_interface : public platform::Control {
    Q_OBJECT
  public:
    explicit control_interface(QWidget* parent, const QString& m_backname = QString());

    int interfacechanged();
    int sizechanged();

    QString m_backname;
    QString m_imagetype = QStringLiteral(".bmp");

    platform::PictureControl* const p_rt;
    platform::PictureControl* const p_rc;
    platform::PictureControl* const p_rb;
    platform::PictureControl* const p_tc;
    platform::PictureControl* const p_bc;
    platform::PictureControl* const p_lb;
    platform::PictureControl* const p_lc;
    platform::PictureControl* const p_lt;

  protected:
    // Where the top-left corner takes its picture and its size from.
    virtual void load_top_left(const QString& ft);
    void load_piece(platform::PictureControl* piece, const QString& picture, const QString& ft,
                    const QString& section, const char* width_key, const char* height_key);

    void size_message() override { sizechanged(); }
};

// The frame whose top-left corner has a name and a section of its own.
class control_interface2 : public control_interface {
    Q_OBJECT
  public:
    explicit control_interface2(QWidget* parent);

    QString m_lefttopname;

  protected:
    void load_top_left(const QString& ft) override;
};
