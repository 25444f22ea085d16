/*
 * Shows the language folder's ini files as rows and switches the interface to the marked one.
 * open_with_parent keeps one global window, and opening it fills the rows before taking the
 * captions. apply sets the language first, because the windows told afterwards read their texts
 * from it, and closes the list last.
 */
#include "client/options/w_languagelist.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/language_window.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/options/folder_listing.h"
#include "client/options/marked_list.h"
#include "platform/core/profile.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_frame.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {

// Every open window that shows interface texts takes them again. They are
// found by what they are, so that this library needs none of theirs; one that
// goes while another takes its texts is not told.
void tell_open_windows() {
    QList<QPointer<QWidget>> windows;
    // The order is that of topLevelWidgets, which promises none, so no window may count on being
    // told before another. A widget inside another window is not found here.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<language_window*>(window))
            windows << window;
    for (const QPointer<QWidget>& window : windows)
        if (window)
            dynamic_cast<language_window*>(window.data())->languagechanged();
}

} // namespace

w_languagelist::w_languagelist(QWidget* parent)
    : platform::Window(parent), dw_1(new marked_list(this)), cb_1(new QPushButton(this)),
      cb_2(new QPushButton(this)) {
    setObjectName(QStringLiteral("w_languagelist"));
    set_unit_geometry(*this, {0, 0, 1486, 1216});
    platform::keep_close_box_only(*this);
    set_unit_geometry(*dw_1, {23, 28, 1426, 900});
    set_unit_geometry(*cb_1, {722, 952, 343, 92});
    set_unit_geometry(*cb_2, {1102, 952, 343, 92});
    for (QPushButton* button : {cb_1, cb_2})
        button->setFont(interface_font(8));
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_languagelist.cb_1.clicked"), [this] { apply(); });
    });
    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
}

w_languagelist* w_languagelist::open_with_parent(QWidget* parent) {
    QPointer<w_languagelist>& instance = platform::global_instance<w_languagelist>();
    // Deletion on close is deferred to the event loop, so a closed window can still fill the
    // pointer; it must be replaced, not raised.
    if (!instance || instance->closed()) {
        instance = new w_languagelist(parent);
        instance->setAttribute(Qt::WA_DeleteOnClose);
        instance->open_window();
    }
    platform::bring_to_front(*instance);
    return instance;
}

void w_languagelist::open() {
    platform::center_on_screen(*this);
    add_languagelist();
    change_language();
}

void w_languagelist::add_languagelist() {
    // The path is joined to the file name without a separator below, so it has to end in one.
    const QString folder = getworkpath(QStringLiteral("language"));
    dw_1->clear();
    // A file without a language name still gets a row, with empty text. The file name is kept with
    // the row for apply, and the mark ignores case: "EN.INI" marks EN.ini.
    for (const QString& file :
         ordinary_files(folder, QStringLiteral("*.ini"), QDir::Name | QDir::IgnoreCase))
        dw_1->add_row(read_profile_string(folder + file, QStringLiteral("Version"),
                                          QStringLiteral("language"), QStringLiteral("")),
                      file, file.compare(g_curlanguageinifille, Qt::CaseInsensitive) == 0);
}

void w_languagelist::change_language() {
    setWindowTitle(getlanguagevalue("Wlanguagelist", "Wlanguagelist_title"));
    cb_1->setText(getlanguagevalue("Wlanguagelist", "Cb_apply"));
    cb_2->setText(getlanguagevalue("Wlanguagelist", "Cb_close"));
}

void w_languagelist::apply() {
    const QString marked = dw_1->marked_file();
    // With no row marked the language stays as it is, but the windows are still refreshed and the
    // list still closes.
    if (!marked.isEmpty())
        setlanguage(marked);
    language_to_message_boxes();
    tell_open_windows();
    // Has to follow setlanguage, or the captions would be read from the previous language.
    change_language();
    close();
}

#include "moc_w_languagelist.cpp"
