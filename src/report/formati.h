#pragma once

#include "record.h"
#include "uscita.h"

#include <QByteArrayView>
#include <QString>

// The report's three forms: JSON and CSV, a profile at a time, and the readable Italian text.
namespace report {

// The version of the JSON's shape, written in it: raised whenever a field changes.
constexpr int versioneJson = 1;

// The writers, one call per part, so a profile goes out as soon as it is read.
void inizioJson(Uscita &u);
// nome: the file name as given; primo: whether this is the first profile of the report.
void profiloJson(Uscita &u, QByteArrayView nome, const cVelmora &p, bool primo);
// The verification of the accumulated group, and the end of the document.
void fineJson(Uscita &u, const cVelmora &gruppo);
void inizioCsv(Uscita &u);
void profiloCsv(Uscita &u, QByteArrayView nome, const cVelmora &p);
// The readable Italian report: texts from profili.ini, area names from prog.ini when present.
void testo(Uscita &u, const cVelmora &gruppo, const QString &percorsoProfili, const QString &percorsoCatalogo);

} // namespace report
