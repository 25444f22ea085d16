/*
 * Carries a sentence window from opening to closing. open() works out the data file and template
 * paths that setlessondir() hands to the lesson loader, so it has to run first. The loader fills
 * dw_1 and m_lenlist, which match row for row after a load and which the row helpers read with
 * rows counted from 1. Display calls go out to the page through execscript, and clicks come back
 * to page_clicked(). Closing deletes the page data and clears the side page.
 */
#include "client/sentence_exercises/sentence_lesson_window.h"

#include "client/app/workpaths.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/voice_recording.h"
#include "client/sentence_exercises/reading_highlighter.h"
#include "client/sentence_exercises/sentence_lesson.h"
#include "client/sentence_exercises/sentence_page.h"
#include "platform/widgets/runtime_color.h"

#include <QFile>

sentence_lesson_window::sentence_lesson_window(const lesson_kind& what)
    : uo_face(placed(new control_interface(this, QString::fromLatin1(what.face)), "uo_face")),
      ole_2(placed(new platform::LessonPageView(this), "ole_2")),
      ole_1(placed(new Sonarik(this, exercise_wave_devices()), "ole_1")), m_lesson(what) {
    setObjectName(QString::fromLatin1(what.name));
    make_child_window();
    setAutoFillBackground(true);
    execscript = [this](const QString& script) { ole_2->run_page_script(script); };
    connect(ole_2, &platform::LessonPageView::clicked, this,
            [this](const platform::PageClick& click) { page_clicked(click); });
}

void sentence_lesson_window::open() {
    interfacechanged();
    languagechanged();
    // Without a user's temporary folder there is no page data file: the
    // lesson is then refused with a notice rather than written elsewhere.
    if (const QString temp = getworkpath(QStringLiteral("curuser.temp")); !temp.isEmpty())
        m_tempxmlfilename = temp + QLatin1String(m_lesson.data_file);
    m_prshtmlfilename = getworkpath(QStringLiteral("xmlparse")) + QLatin1String(m_lesson.page);
    setpartstate(false);
    show_study_side_page(QLatin1String(m_lesson.mode));
}

bool sentence_lesson_window::closequery() {
    // An empty name means open() found no temporary folder, so there is nothing to delete.
    if (!m_tempxmlfilename.isEmpty())
        QFile::remove(m_tempxmlfilename);
    show_study_side_page(QString());
    return true;
}

int sentence_lesson_window::setlessondir(const QString& m_lessondir) {
    // A folder already set ends the call here, before the view, dw_1 or m_lenlist are touched.
    if (!m_curlessondir.isEmpty())
        return 1;
    m_curlessondir = m_lessondir;
    const int loaded = load_sentence_lesson(*ole_2, m_curlessondir,
                                            {.page_template = m_prshtmlfilename,
                                             .data_file = m_tempxmlfilename,
                                             .role_images = m_lesson.role_images,
                                             .section = m_lesson.section},
                                            dw_1, m_lenlist);
    if (loaded == 1)
        lesson_loaded();
    return loaded;
}

void sentence_lesson_window::interfacechanged() {
    uo_face->interfacechanged();
    ole_1->SetBackWearColor(white_color, white_color);
}

int sentence_lesson_window::setcontentstate(const QString& strtype, const QString& strstate) {
    // A switch made before the page is there cannot reach it; the page view
    // drops it, and the side page's switches start from shown again when
    // the window opens.
    if (const QString call = display_switch_call(strtype, strstate); !call.isEmpty())
        execscript(call);
    return 1;
}

int sentence_lesson_window::setpartstate(bool mst) {
    if (!mst) {
        ole_1->stop();
        ole_1->RECstop();
    }
    return 1;
}

// With lengths 2, 3, 2, 4, row 2 gives 3, while rows 0 and 5 give 0.
int sentence_lesson_window::sentence_length(int row) const {
    return row >= 1 && row <= int(m_lenlist.size()) ? m_lenlist[row - 1] : 0;
}

QString sentence_lesson_window::sound_of(int row) const {
    return row >= 1 && row <= rows() ? sentence_sound(m_curlessondir, dw_1[row - 1]) : QString();
}

// `row` is changed before `start` runs, so a `start` that reads the caller's variable sees the
// candidate row. With four rows and `row` at 1, a `start` that refuses 2 and accepts 3 leaves
// `row` at 3; if it refuses them all, `row` ends at 4.
bool sentence_lesson_window::start_next_row(int& row, const std::function<bool()>& start) const {
    while (row < rows()) {
        ++row;
        if (start())
            return true;
    }
    return false;
}

bool sentence_lesson_window::play_sound(const QString& sound, reading_highlighter& mark) {
    if (sound.isEmpty() || ole_1->OpenFile(sound) != 1)
        return false;
    // The time count is read only after the open succeeded, and the mark is started with it before
    // playback begins.
    mark.start(ole_1->GetTimeCount());
    ole_1->play();
    return true;
}

#include "moc_sentence_lesson_window.cpp"
