#pragma once

// The parts of the web engine module, made by its `WebEngineModule`.

#include "platform/web/web_engine.h"

class QWebEngineProfile;

namespace platform {

// Download links are handed over only when the learner clicks them; anything
// a page would load from one (a picture, a frame) is refused, and a click's
// navigation to one is refused by the view, which stays on its page (without
// a handler the engine would show a blank page in its place).
void refuse_download_links(QWebEngineProfile& profile);

// Makes the lesson pages' profile, which starts the engine itself.
void prepare_lesson_pages();

std::unique_ptr<WebBrowserPart> make_web_browser_part(WebBrowser& browser);
std::unique_ptr<LessonPagePart> make_lesson_page_part(LessonPageView& view, const QString& host,
                                                      LessonPageEvents events);

} // namespace platform
