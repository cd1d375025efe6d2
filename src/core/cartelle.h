#pragma once

#include "impostazioni.h"

#include <QString>

// Where the save screen's and the chooser's folder lists open. The portable tree keeps its
// profiles beside the program, as it always did; an installed program cannot write there, so
// it uses the teacher's own folder instead. Each list remembers its last folder between runs.
namespace cartelle {

enum Lista { Salva, Carica };

// A small settings file of the user's (e.g. ~/.config/Velmora/velmora.ini), never the program's
// folder. Named in full, so it can be read before the application object exists.
QString percorsoImpostazioni();
Impostazioni impostazioni();

// The file name the program proposes for parole (a child's name, a date) followed by coda
// (".sav", " 2.sav", " - Area 1.pdf"). It holds on Windows and Linux alike, as a USB stick moves
// between them: folder separators, the characters Windows refuses and control characters become
// "_" (so the name cannot lead into another folder), a name Windows takes for a device gets a
// "_" ("CON_.sav"), a leading dot (a hidden file) becomes "_", and a name without a coda drops
// the dots and blanks at its end. Parole are shortened, never the coda, to fit maxNomeFile
// characters and maxBytesNomeFile bytes of UTF-8. Anything else stays as it was typed.
QString nomeFile(const QString &parole, const QString &coda);

// Windows paths longer than 259 characters defeat many programs (and the file copy of older
// Windows): a name of at most 140 leaves 119 for the folders above it.
constexpr int maxNomeFile = 140;
// Linux file systems hold names of up to 255 bytes; the safe writer's temporary file beside the
// new one adds up to 8 ("." and a number) to its name.
constexpr int maxBytesNomeFile = 255 - 8;

// The folder a list opens on: the remembered one while it still exists; else the working
// folder when it can be written; else the teacher's folder.
QString iniziale(const QString &ricordata, const QString &lavoro, bool lavoroScrivibile, const QString &personale);

// Whether the teacher's profiles may go into the working folder lavoro: she can write there,
// and on Windows it is not the folder of an installed copy, which she may be able to write
// (installed for her alone) but which the uninstaller is to remove whole.
bool lavoroScrivibile(const QString &lavoro);

// Documents + "Velmora" (e.g. ~/Documenti/Velmora).
QString personale();

// A folder the teacher can write her files in.
struct Scelta
{
    QString cartella;
    // The system's temporary folder, which the system may empty: the teacher is told.
    bool temporanea = false;
};

// The first of cartelle that is a folder the user can write; empty when none is (missing, a
// read-only folder, a file of that name).
QString primaScrivibile(const QStringList &cartelle);

// preferita (e.g. Documents/Velmora, made when missing) when it can be written; else the teacher's home;
// else the system's temporary folder. Never the program's folder, which she cannot write once
// installed.
Scelta scrivibile(const QString &preferita);

// The list's folder from the last run; empty when none was kept.
QString ricordata(Lista lista);
void ricorda(Lista lista, const QString &cartella);

// Where a file dialog first proposes a print or an export: scrivibile(Documents).
QString perDocumenti();

// The folder for lista at start: the choice above, with scrivibile(personale()) as the
// teacher's folder.
Scelta perLista(Lista lista);

} // namespace cartelle
