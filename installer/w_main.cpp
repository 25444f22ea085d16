#include "installer/w_main.h"

#include "download/downloader_text/downloader_text.h"
#include "download/source_line.h"
#include "installer/install_files.h"
#include "installer/install_globals.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"
#include "platform/core/folder_delete.h"
#include "platform/core/profile.h"
#include "platform/core/text_encoding.h"
#include "platform/core/user_folder_names.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr char message_title[] = "Message";

QString delivery_folder() {
    return g_appdir + QStringLiteral("install/");
}

QString registration_note() {
    const QString site =
        read_profile_string(g_appdir + QStringLiteral("Morivanta.ini"), QStringLiteral("UrlList"),
                            QStringLiteral("mAddress"), QString());
    return QStringLiteral("Please select or enter the User ID you registered with. The lessons "
                          "open only for that user.\nNo User ID yet? Please register first on "
                          "our web site: http://%1/")
        .arg(site);
}

// What the learner is told when the delivery folder holds nothing.
QString nothing_to_install() {
    return QStringLiteral("Nothing to install: put lesson packs (.vxp) and lesson lists (.vxmi) "
                          "into %1 and start the installer again.")
        .arg(QDir::toNativeSeparators(delivery_folder()));
}

// Why an unpack result kept a pack from being installed.
QString skip_reason(int unpacked) {
    switch (unpacked) {
    case 0:
        return QStringLiteral(" (no lesson pack: not a zip archive)");
    case unpack_outside:
        return QStringLiteral(" (refused: it would put files outside its lesson folder)");
    case unpack_damaged:
        return QStringLiteral(" (damaged: part of it cannot be read)");
    case unpack_too_large:
        return QStringLiteral(" (too large: it would unpack to more files or bytes than a pack "
                              "may hold)");
    case unpack_too_deep:
        return QStringLiteral(" (too deep: a name in it is nested in more folders than a pack "
                              "may have)");
    case unpack_unwritable_name:
        return QStringLiteral(" (malformed: a name in it is empty, too long, or both a file and "
                              "a folder)");
    default:
        return QStringLiteral(" (could not be written into the user's folder; the disk may be "
                              "full)");
    }
}

QPushButton* button(const QString& text, QWidget* page, const UnitRect& place) {
    auto* made = new QPushButton(text, page);
    set_unit_geometry(*made, place);
    return made;
}

QLabel* label(const QString& text, QWidget* page, const UnitRect& place) {
    auto* made = new QLabel(text, page);
    set_unit_geometry(*made, place);
    return made;
}

} // namespace

w_main::w_main(QWidget* parent)
    : platform::Window(parent), tab_1(new QTabWidget(this)), tabpage_1(new QWidget),
      gb_1(new QGroupBox(tabpage_1)), mle_1(new platform::TextBox(tabpage_1)),
      lb_2(new QListWidget(tabpage_1)),
      cbx_1(new QCheckBox(QStringLiteral("Data package info"), tabpage_1)),
      st_1(label(QStringLiteral("Please select a UserID:"), tabpage_1, {224, 580, 645, 48})),
      ddlb_1(new QComboBox(tabpage_1)),
      cb_1(button(QStringLiteral("Next"), tabpage_1, {946, 856, 402, 84})),
      cb_2(button(QStringLiteral("Cancel"), tabpage_1, {1362, 852, 402, 84})),
      tabpage_2(new QWidget), st_2(label(QStringLiteral("..."), tabpage_2, {27, 72, 1751, 148})),
      hpb_1(new QProgressBar(tabpage_2)),
      st_3(label(QStringLiteral("User:"), tabpage_2, {832, 416, 430, 48})),
      st_4(label(QString(), tabpage_2, {1280, 416, 402, 48})),
      cb_4(button(QStringLiteral("Previous"), tabpage_2, {539, 912, 402, 84})),
      cb_3(button(QStringLiteral("Start"), tabpage_2, {951, 912, 402, 84})),
      cb_6(button(QStringLiteral("Cancel"), tabpage_2, {1358, 908, 402, 84})),
      tabpage_3(new QWidget), st_5(label(QStringLiteral("listing:"), tabpage_3, {18, 24, 425, 48})),
      lb_1(new QListWidget(tabpage_3)),
      cb_5(button(QStringLiteral("Finish"), tabpage_3, {1335, 988, 402, 84})) {
    setObjectName(QStringLiteral("w_main"));
    setWindowTitle(QStringLiteral("Morivanta  Package Installation"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    set_unit_geometry(*this, {0, 0, 1897, 1364});
    set_unit_geometry(*tab_1, {14, 16, 1838, 1224});
    tab_1->addTab(tabpage_1, QStringLiteral("Guide"));
    tab_1->addTab(tabpage_2, QStringLiteral("State"));
    tab_1->addTab(tabpage_3, QStringLiteral("Finish"));

    set_unit_geometry(*gb_1, {32, 20, 1733, 420});
    gb_1->setEnabled(false);
    set_unit_geometry(*mle_1, {73, 88, 1632, 340});
    mle_1->setReadOnly(true);
    mle_1->setFrameShape(QFrame::NoFrame);
    set_unit_geometry(*lb_2, {50, 60, 1655, 364});
    lb_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lb_2->hide();
    // Wider than designed: the caption needs more room in the fonts found here.
    set_unit_geometry(*cbx_1, {37, 472, 849, 60});
    set_unit_geometry(*ddlb_1, {933, 556, 841, 72});
    ddlb_1->setEditable(true);
    ddlb_1->setInsertPolicy(QComboBox::InsertAlphabetically);
    ddlb_1->setMaxVisibleItems(8);

    set_unit_geometry(*hpb_1, {50, 252, 1646, 100});
    hpb_1->setTextVisible(false);
    // Qt shows a bar without a maximum as busy; an empty bar wants 0 of 1.
    hpb_1->setRange(0, 1);
    set_unit_geometry(*lb_1, {14, 76, 1746, 892});
    lb_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A long lesson name and its reason wrap rather than run off the list.
    lb_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_1->setWordWrap(true);
    lb_1->setResizeMode(QListView::Adjust);
    show_page(tabpage_1);

    setTabOrder(cbx_1, ddlb_1);
    setTabOrder(ddlb_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_4, cb_3);
    setTabOrder(cb_3, cb_6);

    connect(cbx_1, &QCheckBox::toggled, this, [this](bool ticked) {
        platform::run_script(QStringLiteral("w_main.cbx_1.clicked"), [this, ticked] {
            lb_2->setVisible(ticked);
            // Covered whole, so no line of it shows past the list.
            mle_1->setVisible(!ticked);
        });
    });
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_1.clicked"), [this] { install(); });
    });
    for (QPushButton* cancel : {cb_2, cb_6})
        connect(cancel, &QPushButton::clicked, this, [this] {
            platform::run_script(QStringLiteral("w_main.cancel.clicked"), [this] { close(); });
        });
    connect(cb_4, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_4.clicked"),
                             [this] { show_page(tabpage_1); });
    });
    connect(cb_3, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_3.clicked"), [this] { start(); });
    });
    connect(cb_5, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_5.clicked"), [this] { finish(); });
    });
}

void w_main::open() {
    move(screen()->availableGeometry().center() - rect().center());
    mle_1->setPlainText(registration_note());
    for (const QString& id : local_user_ids(g_appdir + QStringLiteral("users")))
        ddlb_1->addItem(id);
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);

    // A folder to put packs into, where there was none.
    QDir().mkpath(delivery_folder());
    const DeliveryFiles files = list_delivery_folder(delivery_folder());
    vxpfilelist = files.vxpfilelist;
    otherfilelist = files.otherfilelist;
    if (vxpfilelist.isEmpty() && otherfilelist.isEmpty())
        mle_1->setPlainText(nothing_to_install() + QStringLiteral("\n\n") + mle_1->toPlainText());
    for (const QString& name : otherfilelist)
        if (getfileexp(name).toLower() == QLatin1String(user_folder_names::lesson_list_extension))
            lesson_names.add_list(decode_text(read_whole_file(delivery_folder() + name)));
    for (const QString& pack : vxpfilelist)
        lb_2->addItem(getitemname(getfilename(pack)));
}

void w_main::show_page(QWidget* page) {
    for (int index = 0; index < tab_1->count(); ++index)
        tab_1->setTabVisible(index, tab_1->widget(index) == page);
    tab_1->setCurrentWidget(page);
}

int w_main::install() {
    const QString userid = ddlb_1->currentText();
    if (userid.trimmed().isEmpty()) {
        message_box(message_title, QStringLiteral("Please Enter UserID"));
        return 0;
    }
    // The id names a folder; blanks around it stay part of it.
    if (!drovane::is_safe_file_id(userid.toStdString(), false)) {
        message_box(message_title,
                    QStringLiteral("\"%1\" cannot be a User ID. Please check it.").arg(userid));
        return 0;
    }
    const QString folder = g_appdir + QStringLiteral("users/") + userid + u'/';
    if (!directory_exists(folder)) {
        const QString question =
            QStringLiteral("\"%1\"This seems to be a new User ID. Make sure it is typed correctly. "
                           "You will not be able to open the lessons with a invalid User ID.")
                .arg(userid);
        if (message_box(QStringLiteral("Message:"), question, MessageIcon::None,
                        MessageButtons::OkCancel) != 1)
            return 0;
        if (!QDir().mkdir(folder)) {
            message_box(message_title,
                        QStringLiteral("The folder of this User ID cannot be created."));
            return 0;
        }
    }
    g_selectuser = userid;
    g_selectuserdir = folder;
    st_4->setText(g_selectuser);
    show_page(tabpage_2);
    return 1;
}

int w_main::start() {
    installing = true;
    for (QPushButton* page_button : {cb_3, cb_4, cb_6})
        page_button->setEnabled(false);
    hpb_1->setRange(0, std::max(1, int(vxpfilelist.size() + otherfilelist.size())));
    hpb_1->setValue(0);
    for (const QString& pack : vxpfilelist) {
        QApplication::processEvents();
        hpb_1->setValue(hpb_1->value() + 1);
        install_pack(pack);
    }
    for (int n = 0; n < otherfilelist.size(); ++n) {
        st_2->setText(QStringLiteral("install:other files(%1)").arg(n + 1));
        hpb_1->setValue(hpb_1->value() + 1);
        install_other_file(otherfilelist[n]);
    }
    st_2->setText(QStringLiteral("install:finish!"));
    if (vxpfilelist.isEmpty() && otherfilelist.isEmpty())
        statelist += nothing_to_install();
    // At the top of its row: the view fits a centred line to its row as if
    // every line were as tall as the first, and cuts after the first line one
    // whose Chinese name makes it taller than the rest.
    for (const QString& line : statelist)
        (new QListWidgetItem(line, lb_1))->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    installing = false;
    installed = true;
    show_page(tabpage_3);
    return 1;
}

// A pack that could not be installed stays in the delivery folder, and the
// lesson folder it would have replaced stays as it was. A lesson id that the
// user folder keeps for the learner's own files is refused before anything
// is written.
void w_main::install_pack(const QString& pack) {
    const QString lessonid = getfilename(pack);
    const QString name = getitemname(lessonid);
    st_2->setText(QStringLiteral("install:") + name);
    const QString archive = delivery_folder() + pack;
    // A skipped pack is named as the learner knows it, or else by its file.
    const QString skipped = QStringLiteral("skip:") + (lessonid.isEmpty() ? pack : name);
    if (user_folder_names::is_own_name(lessonid) ||
        user_folder_names::is_lesson_list_name(lessonid)) {
        statelist += skipped + QStringLiteral(" (its ID names your own files)");
        return;
    }
    if (!is_lesson_id(lessonid)) {
        statelist += skipped + QStringLiteral(" (its file name is no lesson ID)");
        return;
    }
    const int unpacked = install_lesson_pack(archive, g_selectuserdir + lessonid);
    if (unpacked != 1) {
        statelist += skipped + skip_reason(unpacked);
        return;
    }
    file_delete(archive);
    statelist += QStringLiteral("ok:") + name;
}

// Lesson lists replace their older copies; the learner's own files are
// never replaced.
void w_main::install_other_file(const QString& name) {
    const QString source = delivery_folder() + name;
    if (user_folder_names::is_own_name(name)) {
        statelist += QStringLiteral("skip:") + name + QStringLiteral(" (names your own files)");
        return;
    }
    if (!install_delivered_file(source, g_selectuserdir + name)) {
        statelist += QStringLiteral("skip:") + name +
                     QStringLiteral(" (could not be copied into the user's folder; the disk may "
                                    "be full)");
        return;
    }
    file_delete(source);
}

int w_main::finish() {
    close();
    return 1;
}

bool w_main::closequery() {
    // The loop works in the delivery folder until it ends.
    if (installing)
        return false;
    // Only an emptied folder goes: packs that were skipped, and whatever the
    // listing left alone, wait for another run.
    if (installed)
        remove_directory(delivery_folder());
    return true;
}

#include "moc_w_main.cpp"
