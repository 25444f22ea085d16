/*
 * Shows a lesson's new words as a web page in a frameless window, with a wave control and three
 * buttons below it for the learner's voice. open() works out the paths and makes the notebook, and
 * setlessondir() relies on those paths: it writes the page's data and start script, loads the page
 * and then opens the word's recording. Clicks on the page come back through clicked() and
 * htmlclickobject() and may end in a notebook save. Playback and recording are tracked from the
 * wave control's own events.
 */
#include "client/newwords/wsdy_newword_new.h"

#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/exercise_page/exercise_page_window.h"
#include "client/exercise_page/page_click.h"
#include "client/exercise_page/voice_recording.h"
#include "client/newwords/new_word_page.h"
#include "client/notebook/page_item.h"
#include "client/notebook/syntax_items.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/units.h"
#include "wavectl/sonarik.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr long white = rgb_color(255, 255, 255);

// Names the file in the lesson folder both when it is written and in the page's address; the two
// have to agree for the page to find its words.
constexpr char page_data_name[] = "newword.xml";

// Of the place, x and the size last, while of_resize() sets y anew from the wave control. The
// caption too is provisional, until languagechanged() sets the one for the language.
control_button* voice_button(QWidget* window, const char* name, const QString& caption,
                             const UnitRect& place) {
    auto* button =
        new control_button(window, {.button_text = caption, .mouse_downx = 16, .mouse_upx = 10});
    button->setObjectName(QString::fromLatin1(name));
    button->set_unit_geometry(place);
    return button;
}

// Returns the control in its own type, so a const member can be made and named in the initialiser
// list without a cast.
template <class C> C* named(C* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// The wave devices are asked for while the window is being made, so a caller with devices of its
// own, such as a test, sets them beforehand.
wsdy_newword_new::wsdy_newword_new()
    : uo_2(named(new control_interface(this, QStringLiteral("wnword")), "uo_2")),
      ole_2(named(new platform::LessonPageView(this), "ole_2")),
      cb_1(voice_button(this, "cb_1", QStringLiteral("播放"), {78, 1748, 576, 88})),
      cb_2(voice_button(this, "cb_2", QStringLiteral("录音"), {78, 1840, 576, 88})),
      cb_3(voice_button(this, "cb_3", QStringLiteral("保存.."), {78, 1944, 576, 88})),
      p_close(caption_picbutton(this, QStringLiteral("stdyclose"))),
      p_max(caption_picbutton(this, QStringLiteral("stdymax"))),
      p_min(caption_picbutton(this, QStringLiteral("stdymin"))),
      ole_1(named(new Sonarik(this, exercise_wave_devices()), "ole_1")) {
    setObjectName(QStringLiteral("wsdy_newword_new"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ole_2->set_unit_geometry({46, 180, 1810, 1312});
    ole_1->set_unit_geometry({795, 1752, 1600, 288});
    set_unit_geometry(*this, {0, 0, 2546, 2116});

    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_max, &control_picbutton::clicked, this, &wsdy_newword_new::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(cb_1, &control_button::mouseup, this, &wsdy_newword_new::play_or_stop);
    connect(cb_2, &control_button::mouseup, this, &wsdy_newword_new::record_or_stop);
    connect(cb_3, &control_button::mouseup, this, &wsdy_newword_new::save_recording);
    // The state follows these events and not the clicks on cb_1 and cb_2. A click that starts
    // nothing thus leaves flags, captions and pen as they were.
    connect(ole_1, &Sonarik::ReadStart, this, [this] { playing(true); });
    connect(ole_1, &Sonarik::ReadStop, this, [this] { playing(false); });
    connect(ole_1, &Sonarik::RecStart, this, [this] { recording(true); });
    connect(ole_1, &Sonarik::RecStop, this, [this] { recording(false); });
    connect(ole_2, &platform::LessonPageView::document_complete, this,
            [this] { m_isdocreadfinished = true; });
    connect(ole_2, &platform::LessonPageView::clicked, this, [this](const platform::PageClick& c) {
        platform::run_script(QStringLiteral("wsdy_newword_new.ole_2.clicked"), [&] { clicked(c); });
    });
}

// Defined here because the header only declares syntax_notebook, and the unique_ptr that owns one
// needs the complete type to delete it.
wsdy_newword_new::~wsdy_newword_new() = default;

void wsdy_newword_new::open() {
    interfacechanged();
    languagechanged();
    const QString templates = getworkpath(QStringLiteral("xmlparse"));
    m_prshtmlfilename = templates + QStringLiteral("newword/index.html");
    // The word to open at is the learner's own: it goes to the book's own
    // folder, which no other page is served from.
    m_pagedatapath = getpagedatapath(QStringLiteral("newword"));
    // Stays empty when there is no page data folder. Joining the name regardless would give a bare
    // "openinfo.js", which would be written into the current directory.
    m_prshtmltempjsfile =
        m_pagedatapath.isEmpty() ? QString() : m_pagedatapath + QStringLiteral("openinfo.js");
    m_syntax_savetemplatefile = getappressyntaxdir() + QStringLiteral("save_template.html");
    const QString notebook = getcuruserworkpath(QStringLiteral("syntaxlib"));
    m_syntax_listdatafile = notebook + QStringLiteral("syntaxlist.txt");
    // Made here, once its folder and template are known. htmlclickobject() saves through it, so
    // open() has to run before a page click is handled.
    m_notebook = std::make_unique<syntax_notebook>(notebook, m_syntax_savetemplatefile);
    platform::center_on_screen(*this);
}

void wsdy_newword_new::interfacechanged() {
    uo_2->interfacechanged();
    ole_1->SetBackWearColor(white, white);
}

void wsdy_newword_new::languagechanged() {
    cbstr_play1 = getlanguagevalue("WNEWWORD", "cb_play1");
    cbstr_play2 = getlanguagevalue("WNEWWORD", "cb_play2");
    cbstr_rec1 = getlanguagevalue("WNEWWORD", "cb_rec1");
    cbstr_rec2 = getlanguagevalue("WNEWWORD", "cb_rec2");
    cb_3->settext(getlanguagevalue("WNEWWORD", "cb_save"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_max->setToolTip(getlanguagevalue("WINDOW", "pbtMax"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
    // Chosen by the flags, so a change of language during a recording keeps the caption for
    // stopping it. The four strings have to be read before these two lines use them.
    cb_2->settext(m_isrec ? cbstr_rec2 : cbstr_rec1);
    cb_1->settext(m_isplay ? cbstr_play2 : cbstr_play1);
}

// Below its smallest sensible size the window leaves the page and the wave
// control without room rather than with a negative size.
void wsdy_newword_new::of_resize() {
    // The size of a minimised window says nothing about the layout; the controls keep their last
    // places until it is restored.
    if (isMinimized())
        return;
    const UnitRect client = unit_geometry(*this);
    place_caption_picbuttons(p_close, p_max, p_min, client.width);
    uo_2->set_unit_size(client.width, client.height);
    // Keeps to the bottom edge and takes the width that is left. At 2546 by 2116, y is 2116 - 288
    // - 70 = 1758 and the width 2546 - 795 - 75 = 1676; at a width of 800 the sum is -70, which
    // becomes 0.
    ole_1->set_unit_geometry({ole_1->unit_x(), client.height - ole_1->unit_height() - 70,
                              std::max(client.width - ole_1->unit_x() - 75, 0),
                              ole_1->unit_height()});
    // At 2546 by 2116 this gives 2546 - 46 - 45 = 2455 by 2116 - 180 - 415 = 1521. The 415 leaves
    // room below the page for the wave control and the buttons.
    ole_2->set_unit_size(std::max(client.width - ole_2->unit_x() - 45, 0),
                         std::max(client.height - ole_2->unit_y() - 415, 0));
    // Comes after the wave control has moved, since the column hangs from its new y: 1758 + 20 =
    // 1778, then 1866 and 1954 with buttons 88 high. Each button needs the one above it placed
    // first.
    cb_1->set_unit_position(cb_1->unit_x(), ole_1->unit_y() + 20);
    cb_2->set_unit_position(cb_2->unit_x(), cb_1->unit_y() + cb_1->unit_height());
    cb_3->set_unit_position(cb_3->unit_x(), cb_2->unit_y() + cb_2->unit_height());
}

int wsdy_newword_new::setcontentstate(const QString& strtype, const QString& strstate) {
    // An unknown type, such as "english" or " pinyin" with its blank, yields no script and leaves
    // the page alone. Any state other than "true" hides, so "version" with "1" hides the version.
    if (const QString script = show_state_script(strtype, strstate); !script.isEmpty())
        ole_2->run_page_script(script);
    return 1;
}

int wsdy_newword_new::setlessondir(const QString& m_lessondir, const QString& m_wordid) {
    m_curlessondir = m_lessondir;
    const QString data_file = m_curlessondir + page_data_name;
    // An existing file is left as it stands, whatever it holds. A lesson without new words still
    // gets a file, with an empty list, so that the page can say there are none.
    if (!QFileInfo::exists(data_file)) {
        platform::DataTable list = make_new_word_list();
        list.import_text(
            filereadtxt(getlessondatafileaddr(m_curlessondir, QStringLiteral("newword"))));
        filewritebytes(data_file, new_word_page_xml(list));
    }
    // Written at every call, unlike the word data, because the word changes from click to click.
    // It has to be on disk before navigate() below, since the page reads from it which word to
    // open.
    if (!m_prshtmltempjsfile.isEmpty())
        filewritetxt(m_prshtmltempjsfile, word_start_script(m_wordid));
    // The page shares the notebook pages' script and look.
    ole_2->set_bridge_folders({m_curlessondir, getworkpath(QStringLiteral("xmlparse")),
                               getappressyntaxdir(), m_pagedatapath});
    platform::PageAddress address =
        exercise_page_window::page_address(m_prshtmlfilename, page_data_name, m_curlessondir, true);
    address.parts.append(m_prshtmltempjsfile);
    ole_2->navigate(address);
    m_selfrecsoundfile = m_recordings.recording_of(m_curlessondir, m_wordid);
    // A word gets its file name before anything is recorded, so the path alone does not mean that
    // there is a sound to open.
    if (QFileInfo::exists(m_selfrecsoundfile))
        ole_1->OpenFile(m_selfrecsoundfile);
    return 1;
}

void wsdy_newword_new::clicked(const platform::PageClick& click) {
    // Drops clicks until a first page has completed. The flag is not reset when another word
    // loads.
    if (!m_isdocreadfinished)
        return;
    // Selecting text in the book asks for nothing.
    const page_click_action action = page_click_action_of(click);
    if (action.kind == page_click_action::Kind::element)
        htmlclickobject(action.element);
}

int wsdy_newword_new::htmlclickobject(const platform::PageElement& mobject) {
    const std::optional<QString> id = saved_item_id(mobject);
    // An element that names no item to save ends here, without a question to the page.
    if (!id)
        return 1;
    // The answer comes through the callback, so the 1 returned below says nothing about whether
    // the item was saved.
    ole_2->query_element(*id, [this](const platform::PageAnswer& answer) {
        platform::run_script(QStringLiteral("wsdy_newword_new.htmlclickobject"), [&] {
            // An answer that holds no usable item saves nothing and shows no message. The four
            // texts are fetched at the time of saving, so they follow the language then in use;
            // their order is fixed by what save() expects.
            if (const std::optional<notebook_item> item = notebook_item_of(answer); item)
                m_notebook->save(*item, {getlanguagevalue("WNEWWORD", "Msg_Hint"),
                                         getlanguagevalue("WNEWWORD", "Msg_SaveReplace"),
                                         getlanguagevalue("WNEWWORD", "Msg_SaveFinshed"),
                                         getlanguagevalue("WNEWWORD", "Msg_SaveFailing")});
        });
    });
    return 1;
}

#include "moc_wsdy_newword_new.cpp"
