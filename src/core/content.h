#pragma once

#include "inifile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Readers of the installation content beside the program. Every read opens the file anew,
// so an edited file is seen at its next read.
namespace content {

constexpr int numAreeFile = 5;

// The folder of the area files as the readers below take it: the one given, else the program's
// own folder; absolute and ending with "/".
QString cartellaProgramma(const QString &data);
// "area" + N + ".ini" in the program's directory (appDir ends with "/").
QString percorsoArea(const QString &appDir, int numeroArea);
// profili.ini in the parent of the program's directory.
QString percorsoProfili(const QString &appDir);
// The teacher's guide, beside profili.ini.
QString percorsoGuida(const QString &appDir);

struct Area
{
    QString titolo;
    QStringList voci; // twelve item texts
};

// Reads an area file: its first section is the title, the next twelve the items. Fails for a
// missing file or one with fewer than 13 sections, which cannot be scored.
bool leggiArea(const QString &percorso, Area &area);

// The help of one item: its key=value pairs in file order; empty when the item has no section.
QList<QPair<QString, QString>> aiutoVoce(const QString &percorso, const QString &voce);
// The same from an area file already read, for the help of every item at once.
QList<QPair<QString, QString>> aiutoVoce(const IniFile &area, const QString &voce);
// The help as paragraphs: "key : value" first, then "key: value" after an empty line each.
QString testoAiuto(const QList<QPair<QString, QString>> &aiuto);

// Why a content file cannot serve.
enum class Difetto { Mancante, NonRegolare, Permesso, TroppoGrande, ErroreLettura, SenzaTesti };

struct FileDifettoso
{
    QString percorso;
    Difetto difetto;
};

// What keeps the file at percorso from serving, read as every content file is read: nothing when
// it reads and holds each of the sections named and at least minimoSezioni sections in all.
std::optional<Difetto> difetto(const QString &percorso, const QStringList &sezioni, int minimoSezioni = 0);
// The same for profili.ini, with the four sections the profile texts come from.
std::optional<Difetto> difettoProfili(const QString &appDir);
// The files the program reads its texts from, each that cannot serve: the catalogue, profili.ini
// and the five area files, in that order.
QList<FileDifettoso> fileDifettosi(const QString &appDir, const QString &percorsoCatalogo);

} // namespace content
