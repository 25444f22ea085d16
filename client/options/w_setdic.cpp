/*
 * Lets the user choose which dictionary text file is in use. Opening the window centres it and
 * fills the list from the dictionary folder. OK puts the marked file name in the settings and in
 * the global dic_file, then has every uo_temp_tool found under a top-level window load again, so
 * that the stored name, the global and the tools agree. The other button just closes the window
 * and leaves all three alone.
 */
#include "client/options/w_setdic.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/skinned_window.h"
#include "client/options/dictionary_files.h"
#include "client/options/folder_listing.h"
#include "client/options/marked_list.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_frame.h"

#include <QApplication>
#include <QPushButton>

namespace {

QString dictionary_folder() {
    return getappresdir() + QStringLiteral("dictionary/");
}

QPushButton* arial_button(QWidget* parent, const QString& text, const UnitRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setFont(QFont(QStringLiteral("Arial"), 9));
    set_unit_geometry(*button, place);
    return button;
}

} // namespace

w_setdic::w_setdic()
    : dw_1(new marked_list(this)),
      cb_1(arial_button(this, QStringLiteral("OK"), {686, 824, 384, 92})),
      cb_2(arial_button(this, QStringLiteral("Close"), {1097, 820, 384, 92})) {
    setObjectName(QStringLiteral("w_setdic"));
    setWindowTitle(QStringLiteral("Select Dictionary"));
    set_unit_geometry(*this, {0, 0, 1550, 1056});
    platform::keep_close_box_only(*this);
    set_unit_geometry(*dw_1, {46, 60, 1440, 716});
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_setdic.cb_1.clicked"), [this] { ok(); });
    });
    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
}

void w_setdic::open() {
    platform::center_on_screen(*this);
    fill_list();
}

void w_setdic::fill_list() {
    // Emptied first, so that a second filling does not double the rows. The comparison below
    // ignores case: a stored "MAINDIC_ENGLISH.TXT" still marks maindic_English.txt. A stored name
    // that matches no file leaves every row unmarked.
    dw_1->clear();
    for (const QString& name :
         ordinary_files(dictionary_folder(), QStringLiteral("*.txt"), QDir::Unsorted))
        if (is_dictionary_file(name))
            dw_1->add_row(dictionary_name(name), name,
                          name.compare(dic_file, Qt::CaseInsensitive) == 0);
}

void w_setdic::ok() {
    const QString marked = dw_1->marked_file();
    // Without a marked row the setting and dic_file stay as they were, and the window still
    // closes.
    if (!marked.isEmpty()) {
        setsysinivalue(QStringLiteral("Resource"), QStringLiteral("DicFile"), marked);
        // load_dictionary() is given no file name, so dic_file must hold the new choice before the
        // tools are told to load.
        dic_file = marked;
        // The study window's tools bar, when one is open.
        for (QWidget* window : QApplication::topLevelWidgets())
            for (uo_temp_tool* tools : window->findChildren<uo_temp_tool*>())
                tools->load_dictionary();
    }
    close();
}

void w_setdic::mousedown(const platform::MouseMessage& message) {
    drag_by_band(*this, message);
}

#include "moc_w_setdic.cpp"
