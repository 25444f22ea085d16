#pragma once

#include <QString>
#include <cstdio>

// The downloader's start, up to its control window.

// Sets the hint corner from the screen, the application folder (the current
// folder) and the command line, taken whole; the windows take the program's
// icon from the application folder.
void velmoriadown_open(const QString& commandline);

// Reads the password and the pair's token, a line each, from `input`, as the
// main program hands them over; a terminal is not read.
void read_private_input(std::FILE* input);
