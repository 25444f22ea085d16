#pragma once

#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_stens.h"

#include <algorithm>

// The full-read and sentence windows over a lesson the test writes, for the
// windows' own tests and those of their side pages.

// Full read over a lesson of four sentences: 1 and 4 have their sounds, 2
// has none, 3 names a file that is no sound. Ten seconds each, so that no
// highlight step runs before the test lets the sound end.
class FullRead : public ReadingWindowTest {
  protected:
    FullRead() {
        write_lesson("你好\ts1.wav\n"
                     "再见\ts2.wav\n"
                     "谢谢\ts3.wav\n"
                     "不客气啊\ts4.wav\n",
                     {"s1.wav", "s4.wav"});
        folder.write("l1/s3.wav", "no sound");
        copy_page_templates(folder.path(), {"allread", "sentences"});
        window = open_reading<wf_fullread>();
    }
    ~FullRead() override {
        if (global_window<wf_fullread>())
            window->close();
    }

    wf_fullread* window = nullptr;
};

// The sentence exercise over a lesson whose sentence n, "汉语" and n, has the
// sound sn.wav (thirty seconds: ten a character) unless the test says
// otherwise.
class SentenceExercise : public ReadingWindowTest {
  protected:
    ~SentenceExercise() override {
        if (global_window<wf_stens>())
            window->close();
    }

    // Opens the window over `count` sentences, `missing` without a sound; its
    // page loads in the background.
    void open_lesson(int count, std::initializer_list<int> missing = {}) {
        QByteArray list;
        for (int row = 1; row <= count; ++row) {
            list += QStringLiteral("汉语%1\ts%1.wav\tp\than4 yu3\tSentence %1\n").arg(row).toUtf8();
            if (std::find(missing.begin(), missing.end(), row) == missing.end())
                write_sound(QStringLiteral("s%1.wav").arg(row), 30.0);
        }
        folder.write("l1/jresourcefile/sentsfile.txt", list);
        window = open_reading<wf_stens>(&loaded);
    }
    QString sound(int row) const { return folder.file(QStringLiteral("l1/s%1.wav").arg(row)); }

    int loaded = 0;
    wf_stens* window = nullptr;
};
