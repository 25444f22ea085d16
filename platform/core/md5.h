#pragma once

#include <QString>

// Lower-case hexadecimal MD5 digest of the text's UTF-8 bytes.
QString md5string(const QString& text);
