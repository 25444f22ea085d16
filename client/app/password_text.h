#pragma once

#include <QString>

// The remembered-password text form: each character shifted by its position.
QString string_encode(const QString& str);
QString string_decode(const QString& str);
