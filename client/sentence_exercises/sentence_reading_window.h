#pragma once

#include "client/sentence_exercises/sentence_lesson_window.h"
#include "platform/widgets/units.h"

// What the full-read and the sentence window share: a lesson window whose
// page keeps a margin all round, whose wave control is never shown (it
// holds each sentence's sound for its length, and in full read plays it),
// and which hands text selected in the page to the study window.
class sentence_reading_window : public sentence_lesson_window {
    Q_OBJECT
  protected:
    // The frame is the reading windows' own.
    struct kind {
        const char* name;
        const char* section;
        const char* mode;
        const char* data_file;
        const char* page;
        bool role_images;
    };
    explicit sentence_reading_window(const kind& what);

    void resizeEvent(QResizeEvent* event) override;
    void page_clicked(const platform::PageClick& click) override;
};

// The places of the frame and the page in a window of width by height, in
// layout units: the frame covers the window, the page keeps its designed
// corner and the same margin on its right and bottom.
struct reading_places {
    UnitRect uo_face;
    UnitRect ole_2;
};
reading_places lay_out_reading_window(int width, int height);
