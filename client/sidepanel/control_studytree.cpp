/*
 * Holds the animation page above a frame in which one study page shows at a time. uo_curshowobject
 * points at that page: setcurtools changes it by name, and of_resize works out the rectangle for
 * it, kept in m_tx, m_ty, m_tw and m_th. Hidden pages are not resized along, so they get the
 * rectangle when they are chosen. Colour and language changes go to every page, hidden or not.
 */
#include "client/sidepanel/control_studytree.h"

#include "client/sidepanel/study_mode_table.h"
#include "platform/widgets/runtime_color.h"

namespace {

template <class Page> Page* make_page(QWidget* panel, const char* name) {
    auto* page = new Page(panel);
    page->setObjectName(QString::fromLatin1(name));
    page->hide();
    return page;
}

} // namespace

control_studytree::control_studytree(QWidget* parent)
    : platform::Control(parent),
      uo_exercise(make_page<control_studytree_exercise>(this, "uo_exercise")),
      uo_syntax(make_page<control_studytree_syntax>(this, "uo_syntax")),
      uo_stens(make_page<control_studytree_stens>(this, "uo_stens")),
      uo_partact(make_page<control_studytree_partact>(this, "uo_partact")),
      uo_followread(make_page<control_studytree_followread>(this, "uo_followread")),
      uo_nwgame(make_page<control_studytree_nwgame>(this, "uo_nwgame")),
      uo_fullread(make_page<control_studytree_fullread>(this, "uo_fullread")),
      uo_study(new control_studytree_client(this)), uo_flash(new control_studyflash(this)),
      uo_1(new control_interface(this, QStringLiteral("sdytree"))) {
    setObjectName(QStringLiteral("control_studytree"));
    set_unit_size(855, 2180);
    uo_study->setObjectName(QStringLiteral("uo_study"));
    uo_flash->setObjectName(QStringLiteral("uo_flash"));
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_unit_geometry({0, 688, 837, 1580});
    // The frame only draws; the pages lie over it.
    uo_1->lower();
    // Set before of_resize, which then places this page in the frame.
    uo_curshowobject = uo_study;
    of_resize();
}

int control_studytree::setcurtools(const QString& toolsname) {
    platform::Control* chosen = nullptr;
    if (toolsname.isEmpty() || toolsname == u"study")
        chosen = uo_study;
    if (const study_mode_row* row = study_mode_named(toolsname, Qt::CaseSensitive)) {
        control_studytree_sidepage* page = row->side_page(*this);
        // The page is reset each time it is named, even when it is the one already shown.
        page->of_reset();
        chosen = page;
    }
    // An unknown name changes nothing: the page shown stays.
    if (!chosen)
        return 0;
    if (uo_curshowobject) {
        chosen->set_unit_geometry({m_tx, m_ty, m_tw, m_th});
        // The new page shows before the old one goes, so the frame is never
        // seen empty.
        chosen->show();
        // Naming the current page again must not hide it.
        if (uo_curshowobject != chosen)
            uo_curshowobject->hide();
        uo_curshowobject = chosen;
    }
    return 1;
}

void control_studytree::of_resize() {
    // With the animation page at y 0 and 664 high, the frame starts at 674. In a panel 2180 high
    // it is then 1506 high, and the page inside starts at 714 and is 1426 high. While the
    // animation page is hidden, the frame moves up to that page's y.
    const int frame_y = uo_flash->isHidden() ? uo_flash->unit_y()
                                             : uo_flash->unit_y() + uo_flash->unit_height() + 10;
    uo_flash->set_unit_size(unit_width(), uo_flash->unit_height());
    uo_1->set_unit_geometry({uo_1->unit_x(), frame_y, unit_width(), unit_height() - frame_y});
    m_ty = frame_y + 40;
    m_th = uo_1->unit_height() - 80;
    m_tw = unit_width() - m_tx - 40;
    if (uo_curshowobject)
        uo_curshowobject->set_unit_geometry({m_tx, m_ty, m_tw, m_th});
}

void control_studytree::interfacechanged() {
    set_backcolor(rgb_color(158, 193, 226));
    uo_1->interfacechanged();
    uo_1->set_backcolor(rgb_color(144, 179, 218));
    uo_flash->interfacechanged();
    uo_study->interfacechanged();
    for (const study_mode_row& row : study_modes)
        row.side_page(*this)->interfacechanged();
}

void control_studytree::languagechanged() {
    uo_flash->languagechanged();
    // uo_study is called apart, as setcurtools also treats it; the table's rows lead to the side
    // pages.
    uo_study->languagechanged();
    for (const study_mode_row& row : study_modes)
        row.side_page(*this)->languagechanged();
}

void control_studytree::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_button2state_movefocus();
}

#include "moc_control_studytree.cpp"
