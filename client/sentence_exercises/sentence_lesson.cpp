/*
 * Loads a lesson into a page view: the sentences are read into the caller's list, turned into page
 * sentences, written to the data file and then shown by navigating the view to the template. Each
 * step needs the one before it, so an early return leaves the view where it was.
 */
#include "client/sentence_exercises/sentence_lesson.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/sentence_page.h"
#include "client/sentence_exercises/sentence_page_data.h"
#include "platform/widgets/message_box.h"

int load_sentence_lesson(platform::LessonPageView& view, const QString& lessondir,
                         const sentence_lesson_page& page, std::vector<lesson_sentence>& sentences,
                         std::vector<int>& lengths) {
    sentences = read_lesson_sentences(lessondir);
    if (sentences.empty())
        return 0;
    const std::vector<page_sentence> shown = page_sentences(
        lessondir, sentences,
        page.role_images ? read_lesson_roles(lessondir) : std::vector<lesson_role>(),
        {.traditional = study_content_shown(traditional_switch), .role_images = page.role_images});
    if (!write_sentence_page(page.data_file, shown)) {
        message_box(QStringLiteral("error"), getlanguagevalue(page.section, page_failure_text_key),
                    MessageIcon::StopSign);
        return -1;
    }
    // `lengths` changes only after a successful write; on 0 or -1 it keeps what it held, although
    // `sentences` is already replaced.
    lengths.clear();
    for (const page_sentence& sentence : shown)
        lengths.push_back(int(sentence.stext.size()));
    show_sentence_page(view, lessondir, page.page_template, page.data_file);
    return 1;
}
