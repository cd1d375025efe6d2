#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// A file name as an error line shows it: its control characters escaped (a newline as "\n"),
// so the line stays one line, and a name of more than 240 characters shortened to its beginning
// and end around a "…". soloInizio: the bytes are only the name's beginning, which is shown.
QString nomeInErrore(const QByteArray &nome, bool soloInizio = false);

} // namespace report
