#pragma once

#include "client/app/records.h"

#include <QString>
#include <vector>

// One icon of the small-tools box: its label, the picture file it shows and
// what a double click opens.
struct small_tool {
    QString label;
    QString picture;
    sr_smalltools data;
};

// The picture of a registered tool that names none.
QString default_tool_picture();

// Appends the program tools registered as subkeys of the maker registry key
// whose PlatformChild is exactly "1", in the order of the listing. -1, with
// nothing appended, when the key's subkeys cannot be listed; else 1.
int append_registry_tools(std::vector<small_tool>& tools);

// Appends the web tools described by the "*.ini" files of `folder` (section
// INFO, TYPE "url" in any case), by file name; names starting with "[" are
// skipped. A tool without ICO names the folder itself and shows no picture.
// Returns 1.
int append_file_tools(const QString& folder, std::vector<small_tool>& tools);

// Opens a registered tool's file: a program starts in the tool's start
// folder (the current folder when it names none), any other file opens with
// the desktop. Both come from the learner's own configuration, so running
// them is the job. True when the program started or the desktop took the
// file.
bool open_program_tool(const sr_smalltools& tool);
