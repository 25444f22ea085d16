/*
 * Shows the sentences of one lesson as a page in a child window, with the kind record supplying
 * what differs between the windows built on it. open works out the paths of the page template and
 * the data file, and setlessondir hands them to the loader with dw_1 and m_lenlist, so open has to
 * run first. Scripts reach the page through execscript, and selected text comes back through
 * page_clicked once the page has reported itself complete. closequery deletes the data file again.
 */
#include "client/exercises/sentence_reading_window.h"

#include "client/app/workpaths.h"
#include "client/exercises/exercise_mode.h"
#include "client/exercises/sentence_lesson.h"
#include "client/exercises/sentence_page.h"
#include "client/exercises/voice_recording.h"
#include "platform/runtime_error.h"

#include <QFile>
#include <algorithm>

namespace {

template <class C> C* named(C* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

constexpr UnitRect page_corner{37, 28, 3113, 1248};

} // namespace

reading_places lay_out_reading_window(int width, int height) {
    // The margin is taken off twice, once for each side. A window of 3187 by 1304 gives a page of
    // 3113 by 1248, the size in page_corner; one only 60 wide would give -14, which is held at 0.
    return {.uo_face = {0, 0, width, height},
            .ole_2 = {page_corner.x, page_corner.y, std::max(width - 2 * page_corner.x, 0),
                      std::max(height - 2 * page_corner.y, 0)}};
}

// The frame lies behind the page; the wave control is never shown.
sentence_reading_window::sentence_reading_window(const kind& what)
    : uo_face(named(new control_interface(this, QStringLiteral("sdyclet")), "uo_face")),
      ole_2(named(new platform::LessonPageView(this), "ole_2")),
      ole_1(named(new Sonarik(this, exercise_wave_devices()), "ole_1")), kind_(what) {
    setObjectName(QString::fromLatin1(kind_.name));
    make_child_window();
    setAutoFillBackground(true);
    execscript = [this](const QString& script) { ole_2->run_page_script(script); };
    ole_1->hide();
    set_unit_geometry(*ole_2, page_corner);
    connect(ole_2, &platform::LessonPageView::document_complete, this,
            [this] { m_isdocreadfinished = true; });
    connect(ole_2, &platform::LessonPageView::clicked, this,
            &sentence_reading_window::page_clicked);
}

void sentence_reading_window::open() {
    // Without a user's temporary folder there is no page data file: the
    // lesson is then refused with a notice rather than written elsewhere.
    if (const QString temp = getworkpath(QStringLiteral("curuser.temp")); !temp.isEmpty())
        m_tempxmlfilename = temp + QLatin1String(kind_.data_file);
    m_prshtmlfilename = getworkpath(QStringLiteral("xmlparse")) + QLatin1String(kind_.page);
    show_study_side_page(QLatin1String(kind_.mode));
}

bool sentence_reading_window::closequery() {
    if (!m_tempxmlfilename.isEmpty())
        QFile::remove(m_tempxmlfilename);
    show_study_side_page(QString());
    return true;
}

int sentence_reading_window::setlessondir(const QString& m_lessondir) {
    // The first folder stays for the window's life. It is stored before the load, and a later call
    // returns here without comparing folders.
    if (!m_curlessondir.isEmpty())
        return 1;
    m_curlessondir = m_lessondir;
    const int loaded = load_sentence_lesson(*ole_2, m_curlessondir,
                                            {.page_template = m_prshtmlfilename,
                                             .data_file = m_tempxmlfilename,
                                             .role_images = kind_.role_images,
                                             .section = kind_.section},
                                            dw_1, m_lenlist);
    if (loaded == 1)
        lesson_loaded();
    return loaded;
}

int sentence_reading_window::setcontentstate(const QString& strtype, const QString& strstate) {
    // A switch made before the page is there cannot reach it; the page view
    // drops it, and the side page's switches start from shown again when
    // the window opens.
    if (const QString call = display_switch_call(strtype, strstate); !call.isEmpty())
        execscript(call);
    return 1;
}

int sentence_reading_window::sentence_length(int row) const {
    // Rows count from 1 and the list from 0. With lengths 5 and 8, row 2 gives 8, while rows 0 and
    // 3 give 0 instead of reading outside the list.
    return row >= 1 && row <= int(m_lenlist.size()) ? m_lenlist[row - 1] : 0;
}

QString sentence_reading_window::sound_of(int row) const {
    return row >= 1 && row <= rows() ? sentence_sound(m_curlessondir, dw_1[row - 1]) : QString();
}

void sentence_reading_window::page_clicked(const platform::PageClick& click) {
    if (m_isdocreadfinished && click.selection == u"Text")
        pass_selected_text(click.text);
}

void sentence_reading_window::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QLatin1String(kind_.name) + QStringLiteral(".resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        // The places follow from the window's size alone, not from where the controls stand now,
        // so repeated resizing cannot make the margins drift.
        const reading_places places = lay_out_reading_window(window.width, window.height);
        set_unit_geometry(*uo_face, places.uo_face);
        set_unit_geometry(*ole_2, places.ole_2);
    });
}
