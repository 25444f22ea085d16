/*
 * Loading and layout are two separate steps here. `interfacechanged` reads the pictures and sizes
 * of all eight pieces from the skin and then calls `sizechanged`, which places them using only the
 * sizes they already have. A later resize therefore runs `sizechanged` alone and reads no file.
 * The top-left corner is loaded through a virtual method, so a derived frame can take it from
 * elsewhere and leave the rest alone.
 */
#include "client/controls/control_interface.h"

#include "client/app/workpaths.h"
#include "platform/core/profile.h"
#include "platform/core/string_functions.h"
#include "platform/widgets/runtime_color.h"

namespace {

platform::PictureControl* make_piece(QWidget* frame, const char* name) {
    auto* piece = new platform::PictureControl(frame);
    piece->setObjectName(QLatin1String(name));
    piece->set_unit_size(69, 52);
    piece->setEnabled(false);
    return piece;
}

// The runtime's to_integer: a 16-bit whole number, 0 for the empty text.
int to_integer(const QString& text) {
    // Values above 32767 wrap: 40000 becomes -25536.
    return qint16(to_long(text));
}

} // namespace

// Loads no picture. The host calls `interfacechanged` once the names are set; a call from here
// would not reach a derived class's `load_top_left`.
control_interface::control_interface(QWidget* parent, const QString& backname)
    : Control(parent), m_backname(backname), p_rt(make_piece(this, "p_rt")),
      p_rc(make_piece(this, "p_rc")), p_rb(make_piece(this, "p_rb")),
      p_tc(make_piece(this, "p_tc")), p_bc(make_piece(this, "p_bc")),
      p_lb(make_piece(this, "p_lb")), p_lc(make_piece(this, "p_lc")),
      p_lt(make_piece(this, "p_lt")) {
    setObjectName(QStringLiteral("control_interface"));
    set_backcolor(white_color);
    set_unit_size(549, 380);
    setEnabled(false);
}

// A null key keeps the piece's present size in that direction, which `sizechanged` then works out
// for an edge. A key missing from the file reads as 0, so the piece has no extent that way.
void control_interface::load_piece(platform::PictureControl* piece, const QString& picture,
                                   const QString& ft, const QString& section, const char* width_key,
                                   const char* height_key) {
    piece->set_picturename(getinterfacefile(picture + m_imagetype));
    const auto read = [&](const char* key) {
        return to_integer(read_profile_string(ft, section, QLatin1String(key), QString()));
    };
    const int width = width_key ? read(width_key) : piece->unit_width();
    const int height = height_key ? read(height_key) : piece->unit_height();
    piece->set_unit_size(width, height);
}

void control_interface::load_top_left(const QString& ft) {
    load_piece(p_lt, m_backname + QStringLiteral("_lt"), ft, QStringLiteral("pos"), "PLTWIDTH",
               "PLTHEIGHT");
}

int control_interface::interfacechanged() {
    const QString ft = getinterfacefile(m_backname + QStringLiteral(".ini"));
    const QString pos = QStringLiteral("pos");
    load_top_left(ft);
    load_piece(p_lc, m_backname + QStringLiteral("_lc"), ft, pos, "PLCWIDTH", nullptr);
    load_piece(p_lb, m_backname + QStringLiteral("_lb"), ft, pos, "PLBWIDTH", "PLBHEIGHT");
    load_piece(p_rt, m_backname + QStringLiteral("_rt"), ft, pos, "PRTWIDTH", "PRTHEIGHT");
    load_piece(p_rc, m_backname + QStringLiteral("_rc"), ft, pos, "PRCWIDTH", nullptr);
    load_piece(p_rb, m_backname + QStringLiteral("_rb"), ft, pos, "PRBWIDTH", "PRBHEIGHT");
    load_piece(p_tc, m_backname + QStringLiteral("_tc"), ft, pos, nullptr, "PTCHEIGHT");
    load_piece(p_bc, m_backname + QStringLiteral("_bc"), ft, pos, nullptr, "PBCHEIGHT");
    // Last, because the layout needs the final size of every piece.
    sizechanged();
    return 1;
}

// The corners that bound an edge are placed before it, since the edge fills the gap between them.
// With w = 549, a 40 wide left and a 50 wide right corner, `p_rt` lands at x = 499 and `p_tc` gets
// 499 - 40 = 459.
int control_interface::sizechanged() {
    const int w = unit_width();
    const int h = unit_height();
    p_lt->set_unit_position(0, 0);
    p_lb->set_unit_position(0, h - p_lb->unit_height());
    // Starts at x = 0 with its own width, whatever the width of the corners above and below.
    p_lc->set_unit_geometry(
        {0, p_lt->unit_height(), p_lc->unit_width(), p_lb->unit_y() - p_lt->unit_height()});
    p_rt->set_unit_position(w - p_rt->unit_width(), 0);
    p_tc->set_unit_geometry(
        {p_lt->unit_width(), 0, p_rt->unit_x() - p_lt->unit_width(), p_tc->unit_height()});
    p_rb->set_unit_position(w - p_rb->unit_width(), h - p_rb->unit_height());
    p_rc->set_unit_geometry({w - p_rc->unit_width(), p_rt->unit_height(), p_rc->unit_width(),
                             p_rb->unit_y() - p_rt->unit_height()});
    p_bc->set_unit_geometry({p_lb->unit_width(), h - p_bc->unit_height(),
                             p_rb->unit_x() - p_lb->unit_width(), p_bc->unit_height()});
    return 1;
}

control_interface2::control_interface2(QWidget* parent)
    : control_interface(parent, QStringLiteral("aface")) {
    setObjectName(QStringLiteral("control_interface2"));
}

// The section is named after the corner too, but is still looked up in `ft`, the frame file of
// `m_backname`. Set `m_lefttopname` before `interfacechanged`.
void control_interface2::load_top_left(const QString& ft) {
    load_piece(p_lt, m_lefttopname + QStringLiteral("_lt"), ft, m_lefttopname, "WIDTH", "HEIGHT");
}

#include "moc_control_interface.cpp"
