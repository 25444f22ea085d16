#pragma once

// The four windows that read a lesson's sentences, for the tests of what
// they share: each with what it shows of the shared base.
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_stens.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

struct sentence_window_facts {
    const char* section;   // language section of the window and its side page
    const char* mode;      // its side page's name
    const char* data_file; // page data, in the user's temporary folder
    const char* page;      // the template, under Resource/xmlparse/
    bool role_pictures;    // the page data carries the roles' pictures
    // The learner's recordings' folder in the user's temporary folder; null
    // for a window that records nothing (and leaves the study tools alone).
    const char* recordings;
    bool passes_plain_clicks; // a click that selects nothing hands on its text
};

// A parameter's name in a test's title.
inline void PrintTo(const sentence_window_facts& facts, std::ostream* out) {
    *out << facts.mode;
}

template <class W> struct sentence_window;
template <> struct sentence_window<wf_followread> {
    static constexpr sentence_window_facts facts{.section = wf_followread::language_section,
                                                 .mode = "followread",
                                                 .data_file = "fread.xml",
                                                 .page = "followread/index.html",
                                                 .role_pictures = true,
                                                 .recordings = "followread",
                                                 .passes_plain_clicks = true};
};
template <> struct sentence_window<wf_partact> {
    static constexpr sentence_window_facts facts{.section = wf_partact::language_section,
                                                 .mode = "partact",
                                                 .data_file = "tread.xml",
                                                 .page = "actread/index.html",
                                                 .role_pictures = false,
                                                 .recordings = "partact",
                                                 .passes_plain_clicks = false};
};
template <> struct sentence_window<wf_fullread> {
    static constexpr sentence_window_facts facts{.section = wf_fullread::language_section,
                                                 .mode = "fullread",
                                                 .data_file = "aread.xml",
                                                 .page = "allread/index.html",
                                                 .role_pictures = true,
                                                 .recordings = nullptr,
                                                 .passes_plain_clicks = false};
};
template <> struct sentence_window<wf_stens> {
    static constexpr sentence_window_facts facts{.section = wf_stens::language_section,
                                                 .mode = "stens",
                                                 .data_file = "singlestens.xml",
                                                 .page = "single_stens/index.html",
                                                 .role_pictures = false,
                                                 .recordings = nullptr,
                                                 .passes_plain_clicks = false};
};

using SentenceWindows = testing::Types<wf_followread, wf_partact, wf_fullread, wf_stens>;

// Names each typed test by its window's mode.
struct SentenceWindowNames {
    template <class W> static std::string GetName(int) { return sentence_window<W>::facts.mode; }
};
