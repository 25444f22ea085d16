#pragma once

#include "platform/web/page_address.h"

#include <QString>
#include <optional>

// Where the analysis and the dictionary search put their result for the
// result page: the current user's `_dicsc.xml` and the one-line script
// `xmlfilepath.js`, which names that file, in the result page's own folder
// of the user's temporary folder; the page's address names the script as
// its part.

QString result_file_path();
QString result_script_path();
platform::PageAddress result_page_address();

// The script's whole text: "var xmlfilename = " and the path as a script
// string with "/" for every "\" (quotes, backslashes and line breaks escaped).
QString result_script_text(const QString& xml_path);

// Saves the document (the XML text of `result_document.h`) and then the script; the page address,
// or none after a message box when either could not be written, so that no earlier result is shown
// as this one.
std::optional<platform::PageAddress> publish_result_page(const QString& document);
