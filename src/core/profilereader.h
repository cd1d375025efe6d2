#pragma once

#include "filereader.h"
#include "record.h"

#include <QByteArrayView>

// Reads profile files for the preview, the verification and velmora-report: one pass over
// the bytes of the first section, the twelve keys straight into their fields, text decoded
// only for the values kept. It answers exactly as IniFile + cVelmora::caricaProfilo does.
class LettoreProfili
{
public:
    // DataFuoriLimiti: a profile dated before 1900 or after 2100, refused like NonValido.
    enum Esito { Valido, NonValido, Mancante, NonRegolare, Permesso, TroppoGrande, ErroreLettura, DataFuoriLimiti };

    LettoreProfili();

    // Fills the record as caricaProfilo does; after anything but Valido the record may hold
    // part of the file.
    Esito carica(const QByteArray &percorsoNativo, cVelmora &record);
    Esito carica(const QString &percorso, cVelmora &record);
    // For a run over a list of files, as velmora-report makes: see FileReader::keepFolders.
    void tieniCartelle(bool tieni) { reader.keepFolders(tieni); }

    // The profile in bytes as a file holds them.
    static bool leggi(QByteArrayView bytes, cVelmora &record);
    // The same, saying why the bytes were refused: Valido, NonValido or DataFuoriLimiti.
    static Esito esamina(QByteArrayView bytes, cVelmora &record);
    // Whether the profile file salvaProfilo writes for record reads back here as a valid profile:
    // a profile is written only when it does, so the program never saves a file it would then
    // refuse.
    static bool rileggibile(const cVelmora &record);

private:
    FileReader reader;
};
