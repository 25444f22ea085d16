#pragma once

#include <QDomDocument>
#include <QString>

// Where the analysis and the dictionary search put their result for the
// result page: the current user's `_dicsc.xml` and the one-line script
// `xmlfilepath.js`, which names that file, in the result page's own folder
// of the user's temporary folder; the page's address names the script after
// its "#".

QString result_file_path();
QString result_script_path();
QString result_page_address();

// The script's whole text: "var xmlfilename = " and the path as a script
// string with "/" for every "\" (quotes, backslashes and line breaks escaped).
QString result_script_text(const QString& xml_path);

// Saves the document and then the script; the page address, or the empty
// text after a message box when either could not be written, so that no
// earlier result is shown as this one.
QString publish_result_page(const QDomDocument& document);
