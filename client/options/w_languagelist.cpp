#include "client/options/w_languagelist.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "platform/profile.h"
#include "platform/units.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int file_name_role = Qt::UserRole;

// The windows that show interface texts, in the order they are told of a
// change. They are found open by name, so this list needs none of them.
const char* const language_windows[] = {"w_login", "w_main", "w_option", "w_study"};

void tell_open_windows() {
    for (const char* name : language_windows)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name))
                QMetaObject::invokeMethod(window, "languagechanged", Qt::DirectConnection);
}

} // namespace

w_languagelist::w_languagelist(QWidget* parent)
    : platform::Window(parent), dw_1(new QListWidget(this)), cb_1(new QPushButton(this)),
      cb_2(new QPushButton(this)) {
    setObjectName(QStringLiteral("w_languagelist"));
    setWindowFlag(Qt::Window);
    set_unit_geometry(*this, {0, 0, 1486, 1216});
    set_unit_geometry(*dw_1, {23, 28, 1426, 900});
    set_unit_geometry(*cb_1, {722, 952, 343, 92});
    set_unit_geometry(*cb_2, {1102, 952, 343, 92});
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_languagelist.cb_1.clicked"), [this] { apply(); });
    });
    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
    connect(dw_1, &QListWidget::itemChanged, this, &w_languagelist::keep_one_marked);
}

w_languagelist* w_languagelist::open_with_parent(QWidget* parent) {
    QPointer<w_languagelist>& instance = platform::global_instance<w_languagelist>();
    if (!instance) {
        instance = new w_languagelist(parent);
        instance->setAttribute(Qt::WA_DeleteOnClose);
        instance->open_window();
    }
    instance->raise();
    instance->activateWindow();
    return instance;
}

void w_languagelist::open() {
    add_languagelist();
    change_language();
}

void w_languagelist::add_languagelist() {
    const QString folder = getworkpath(QStringLiteral("language"));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    dw_1->clear();
    for (const QString& file : files) {
        auto* row =
            new QListWidgetItem(read_profile_string(folder + file, QStringLiteral("Version"),
                                                    QStringLiteral("language"), QStringLiteral("")),
                                dw_1);
        row->setData(file_name_role, file);
        const bool current = file.compare(g_curlanguageinifille, Qt::CaseInsensitive) == 0;
        row->setCheckState(current ? Qt::Checked : Qt::Unchecked);
    }
}

void w_languagelist::change_language() {
    setWindowTitle(getlanguagevalue("Wlanguagelist", "Wlanguagelist_title"));
    cb_1->setText(getlanguagevalue("Wlanguagelist", "Cb_apply"));
    cb_2->setText(getlanguagevalue("Wlanguagelist", "Cb_close"));
}

void w_languagelist::keep_one_marked(QListWidgetItem* changed) {
    if (changed->checkState() != Qt::Checked)
        return;
    for (int i = 0; i < dw_1->count(); ++i)
        if (dw_1->item(i) != changed)
            dw_1->item(i)->setCheckState(Qt::Unchecked);
}

void w_languagelist::apply() {
    for (int i = 0; i < dw_1->count(); ++i) {
        if (dw_1->item(i)->checkState() == Qt::Checked) {
            setlanguage(dw_1->item(i)->data(file_name_role).toString());
            break;
        }
    }
    tell_open_windows();
    change_language();
    close();
}
