// What a click on a page element does, and the study modes.
#include "client/animation/wsdy_flash.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/lesson_files/lesson_files.h"
#include "client/newwords/wsdy_newword.h"
#include "client/newwords/wsdy_newword_new.h"
#include "client/onlinetalk/wsdy_onlinechat.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/shell.h"

namespace {

// A missing attribute reads as the empty text.
QString attribute_text(const platform::PageElement& element, const char* name) {
    return element.attribute(QString::fromLatin1(name)).value_or(QString());
}

} // namespace

// Chooses the action by the element's softtype, lower-cased, so "Flash" and "flash" are the same.
// The names must match what pages carry, "fllowread" included. An element with no softtype or
// another one does nothing, and the result is still 1.
int w_study::clickhtmlobject(const platform::PageElement& getactiveelement) {
    const QString softtype = attribute_text(getactiveelement, "softtype").toLower();
    // Read only by the branches that need a file; the study modes work on the whole lesson.
    const auto source = [&] { return attribute_text(getactiveelement, "softsrcfile"); };
    if (softtype == u"newwords1") {
        window_open<wsdy_newword>()->setinfo(m_currentlessonsdir, source());
    } else if (softtype == u"newwords") {
        window_open<wsdy_newword_new>()->setlessondir(m_currentlessonsdir, source());
    } else if (softtype == u"media") {
        // Only a lesson file of a type lessons carry goes to the desktop.
        const QString file = lesson_media_file(m_currentlessonsdir, source());
        if (!file.isEmpty())
            shellexecute(0, QStringLiteral("open"), file, QString(), m_currentlessonsdir, 1);
    } else if (softtype == u"flash") {
        const QString file = lesson_file(m_currentlessonsdir, source());
        // An empty path means there is no file to play, and the click passes without a message.
        if (!file.isEmpty())
            wleft_playflashfile(file);
    } else if (softtype == u"flashzoomout") {
        // Resolved like "flash", but played in a window of its own instead of the side panel.
        const QString file = lesson_file(m_currentlessonsdir, source());
        if (!file.isEmpty())
            window_open<wsdy_flash>(this)->play(file);
    } else if (softtype == u"allread") {
        action_functions(study_mode::fullread);
    } else if (softtype == u"fllowread") {
        action_functions(study_mode::followread);
    } else if (softtype == u"roleread") {
        action_functions(study_mode::partact);
    }
    return 1;
}

// Hands on the lesson folder, which is empty until setcurrentlesson() has run, so a lesson must be
// set first.
int w_study::action_functions(const QString& ftype) {
    return global_window<wsdy_clients>()->open_window(ftype, m_currentlessonsdir);
}

int w_study::wleft_playflashfile(const QString& fname) {
    return uo_left->uo_flash->moviefile(fname);
}

// open() connects the tools bar's movie signal here; the result matters only to direct callers.
int w_study::wleft_playflashword(const QString& txt) {
    return uo_left->uo_flash->movieword(txt);
}

int w_study::of_open_onlinechat() {
    window_open<wsdy_onlinechat>(this)->setlessondir(m_currentlessonsdir, m_currentlessonsid);
    return 1;
}
