#pragma once

#include <QString>

// The two ways the install loop puts a delivered file into a user's folder.
// Neither touches what it would replace unless it succeeds.

// Unpacks the lesson pack `archive` into a fresh folder that then takes the
// place of the lesson folder `folder`, keeping what the learner made in the
// old one (`learner_lesson_files`). The result of `unpack_replacing_folder`:
// 1 when installed.
int install_lesson_pack(const QString& archive, const QString& folder);

// Copies `source` to `target`, replacing a file of that name only once the
// copy is complete.
bool install_delivered_file(const QString& source, const QString& target);
