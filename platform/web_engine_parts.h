#pragma once

// The parts of the web engine module, made by its `WebEngineModule`.

#include "platform/web_engine.h"

namespace platform {

std::unique_ptr<WebBrowserPart> make_web_browser_part(WebBrowser& browser);
std::unique_ptr<LessonPagePart> make_lesson_page_part(LessonPageView& view, const QString& host,
                                                      LessonPageEvents events);

} // namespace platform
