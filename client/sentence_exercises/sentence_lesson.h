#pragma once

#include "client/sentence_exercises/sentence_list.h"
#include "platform/web/lesson_page_view.h"

#include <QString>
#include <vector>

// How a sentence exercise loads its lesson, once: it reads the sentences,
// writes them as page data (traditional text when the study window shows
// it) and loads the template with that data into the view.
struct sentence_lesson_page {
    QString page_template; // the template's path
    QString data_file;     // where the page data goes
    bool role_images = false;
    const char* section; // language section of the notice when writing fails
};

// The key of that notice in the section.
constexpr const char* page_failure_text_key = "msg_pagefail";

// 1 loaded, 0 the lesson has no sentences (nothing written or loaded), -1
// the page data could not be written (after a notice). `sentences` gets the
// lesson's sentences and `lengths` the characters of each one's page text.
int load_sentence_lesson(platform::LessonPageView& view, const QString& lessondir,
                         const sentence_lesson_page& page, std::vector<lesson_sentence>& sentences,
                         std::vector<int>& lengths);
