#pragma once

#include "record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

// Assessments of one child made at different times of the year.
namespace confronto {

// What identifies a child across files: surname and name, without surrounding blanks and
// without case, so "Rossi" typed in September and "ROSSI " in June are the same child.
QString chiaveBambino(const cSoggetto &soggetto);

inline bool stessoBambino(const cSoggetto &a, const cSoggetto &b)
{
    return chiaveBambino(a) == chiaveBambino(b);
}

// A change of this many points or more, either way, is worth the teacher's attention.
constexpr int sogliaVoce = 5;

// One item whose score moved by sogliaVoce or more from the first to the last assessment.
struct VoceCambiata
{
    int area = 0; // 0 to 4: area 6 only copies items of areas 2 and 3
    int voce = 0; // 0 to 11
    int primo = 0;
    int ultimo = 0;
};

struct Confronto
{
    QList<QDate> date;           // one per assessment, oldest first
    QVector<QVector<int>> medie; // [area][assessment], areas 1 to 6
    int differenze[cVelmora::numAree] = {}; // last mean minus first mean
    QList<VoceCambiata> voci;    // in area and item order
};

// The assessments ordered by date; equal dates keep the order they came in, so two
// assessments of one day still compare in the order the teacher loaded them.
QList<cVelmora> inOrdineDiData(const QList<cVelmora> &valutazioni);
// The comparison of one child's assessments (any order). With fewer than two, the changes
// are all zero and no item is listed.
Confronto confronta(const QList<cVelmora> &valutazioni);
// A change as the screens show it: "+3", "-2", "0".
QString testoDifferenza(int differenza);

// Where a new assessment goes so that the earlier one of the same child stays: in the folder,
// "Nome Cognome dd-mm-yyyy.sav" with the assessment's date, or with " 2", " 3"... before
// ".sav" when that name is taken too.
QString percorsoAccanto(const QString &cartella, const cVelmora &valutazione);

} // namespace confronto
