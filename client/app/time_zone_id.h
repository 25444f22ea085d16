#pragma once

#include <QString>

// "id" gives the time-zone bias in minutes as text; any other key the empty text.
QString gettimezoneinfor(const QString& gid);
