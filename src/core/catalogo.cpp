#include "catalogo.h"

#include "record.h"

#include <QDir>

namespace catalogo {

namespace {

struct Predefinito
{
    const char *sezione;
    const char *chiave;
    const char *italiano;
};

// The Italian texts of the shipped catalogue, by section and key: what the program shows where
// prog.ini is missing, unreadable, older or left empty. A key added to the catalogue is added here.
constexpr Predefinito predefiniti[] = {
    {"frmVelmora", "Caption", "Velmora 3"},
    {"frmVelmora", "bitBtnInsertDati", "Inserimento dati"},
    {"frmVelmora", "bitBtnFine", "Fine programma"},
    {"frmVelmora", "bitBtnStatistiche", "Statistiche"},
    {"frmVelmora", "lblProf", "Programma didattico"},
    {"frmVelmora", "lblDpt", "Versione 3 per la scuola dell'infanzia"},
    {"frmVelmora", "lblAnni", "3 ANNI"},
    {"frmVelmora", "lblTitolo", "VELMORA"},
    {"frmVelmora", "lblScopo", "PROGRAMMAZIONE DEGLI OBIETTIVI DIDATTICI NELLA SCUOLA DELL'INFANZIA"},
    {"frmVelmora", "msg1", "Prima di cominciare, scegliere la stampante da usare?"},
    {"frmVelmora", "msg2", "Uscire dal programma?"},
    {"frmVelmora", "msg3", "Stampare i grafici a colori, come appaiono sullo schermo? Rispondendo No i grafici "
        "saranno stampati in bianco e nero."},
    {"frmVelmora", "msgFileMancanti", "Alcuni file del programma mancano o non si possono leggere:"},
    {"frmVelmora", "msgFileMancantiRimedio", "Rimetterli al loro posto, ad esempio reinstallando il programma."},
    {"frmVelmora", "bitBtnImpostazioni", "Impostazioni"},
    {"frmGuida", "Caption", "Velmora - Guida per l'insegnante"},
    {"frmGuida", "msgGuidaMancante", "La guida per l'insegnante non si trova o non si può leggere: %1. "
        "Si può rimettere al suo posto reinstallando il programma."},
    {"frmImpostazioni", "Caption", "Impostazioni"},
    {"frmImpostazioni", "lblIntestazione", "Intestazione dei documenti"},
    {"frmImpostazioni", "lblScuola", "Scuola:"},
    {"frmImpostazioni", "lblSezione", "Sezione:"},
    {"frmImpostazioni", "lblAnnoScolastico", "Anno scolastico:"},
    {"frmImpostazioni", "lblInsegnanti", "Insegnanti:"},
    {"frmImpostazioni", "lblStampa", "Stampa"},
    {"frmImpostazioni", "lblStampante", "Stampante:"},
    {"frmImpostazioni", "stampantePredefinita", "Stampante predefinita del sistema"},
    {"frmImpostazioni", "chkBoxColori", "Stampare i grafici a colori"},
    {"frmImpostazioni", "lblSchermo", "Finestre"},
    {"frmImpostazioni", "lblScala", "Grandezza:"},
    {"frmImpostazioni", "scalaAutomatica", "Automatica"},
    {"frmImpostazioni", "lblScalaNota", "La nuova grandezza vale dal prossimo avvio."},
    {"frmImpostazioni", "bitBtnAnnulla", "Annulla"},
    {"frmImpostazioni", "msgNonSalvate", "Le impostazioni valgono fino alla chiusura del programma, ma non sono "
        "state salvate: il file %1 non si può scrivere."},
    {"frmMain", "Caption", "Velmora 3 - Programmazione degli obiettivi didattici"},
    {"frmMain", "bitBtnDocumentoFamiglia", "Documento per la famiglia"},
    {"frmMain", "bitBtnDocumentoClasse", "Documento"},
    {"frmMain", "bitBtnDocumentoPassaggio", "Documento di passaggio"},
    {"frmMain", "docTitoloFamiglia", "Documento per la famiglia"},
    {"frmMain", "docTitoloPassaggio", "Documento di passaggio"},
    {"frmMain", "docScuola", "Scuola"},
    {"frmMain", "docSezione", "Sezione"},
    {"frmMain", "docAnnoScolastico", "Anno scolastico"},
    {"frmMain", "docInsegnanti", "Insegnanti"},
    {"frmMain", "docOsservazioneDel", "Osservazione del %1"},
    {"frmMain", "docOsservazioniInsegnante", "Osservazioni dell'insegnante"},
    {"frmMain", "docNelComplesso", "Nel complesso"},
    {"frmMain", "docPrimaOsservazione", "Prima osservazione, %1"},
    {"frmMain", "docUltimaOsservazione", "Ultima osservazione, %1"},
    {"frmMain", "docEtaUsata", "Le frasi sono quelle scritte per l'età di %1, la più vicina fra quelle del programma."},
    {"frmMain", "docPagina", "Pagina %1 di %2"},
    {"frmMain", "pnlAlunno", "Dati dell'alunno"},
    {"frmMain", "lblNome", "Nome:"},
    {"frmMain", "lblCognome", "Cognome:"},
    {"frmMain", "lblEta", "Età:"},
    {"frmMain", "lblAnni", "anni"},
    {"frmMain", "lblMesi", "mesi"},
    {"frmMain", "lblData", "Data:"},
    {"frmMain", "lblMsg", "Per passare da un campo all'altro usare il tasto TAB."},
    {"frmMain", "aiuto", "Aiuto"},
    {"frmMain", "voce", "Voce"},
    {"frmMain", "aumenta", "Aumenta"},
    {"frmMain", "diminuisci", "Diminuisci"},
    {"frmMain", "nomeUnita", "Unità"},
    {"frmMain", "nomeCartelle", "Cartelle"},
    {"frmMain", "nomeProfili", "Profili"},
    {"frmMain", "nomeAvviso", "Attenzione"},
    {"frmMain", "nomeGraficoArea", "Punteggi dell'area"},
    {"frmMain", "nomeGraficoAree", "Medie delle aree"},
    {"frmMain", "nomeGraficoScansioni", "Valori per fascia"},
    {"frmMain", "lblProfilo", "Profilo:"},
    {"frmMain", "bitBtnStampaArea", "Stampa"},
    {"frmMain", "bitBtnProsegui", "Prosegui"},
    {"frmMain", "pnlSalvaDati", "Salvataggio del profilo"},
    {"frmMain", "lblFileName", "File:"},
    {"frmMain", "pnlIstogramma", "Risultati di"},
    {"frmMain", "bitBtnFine", "Fine / Salva profilo"},
    {"frmMain", "pnlCarica", "Scelta dei profili"},
    {"frmMain", "chkBoxPreview", "Mostra anteprima"},
    {"frmMain", "pnlVerifica", "VERIFICA DEGLI OBIETTIVI DIDATTICI"},
    {"frmMain", "lblMedia", "Media del gruppo (profili: x, bambini: %1)"},
    {"frmMain", "lblStatisticaAree", "STATISTICA AREE"},
    {"frmMain", "lblArea1", "Il sé e l'altro:"},
    {"frmMain", "lblArea2", "Il corpo e il movimento:"},
    {"frmMain", "lblArea3", "I discorsi e le parole:"},
    {"frmMain", "lblArea4", "La conoscenza del mondo:"},
    {"frmMain", "lblArea5", "Immagini, suoni, colori:"},
    {"frmMain", "lblArea6", "Prerequisiti:"},
    {"frmMain", "lblStatisticaScansioni", "VALORI PER FASCIA"},
    {"frmMain", "lblScansione0", "Valori pari a 0:"},
    {"frmMain", "lblScansione1", "Valori da 1 a 5:"},
    {"frmMain", "lblScansione2", "Valori da 6 a 10:"},
    {"frmMain", "lblScansione3", "Valori da 11 a 15:"},
    {"frmMain", "lblScansione4", "Valori da 16 a 20:"},
    {"frmMain", "lblScansione5", "Valori da 21 a 25:"},
    {"frmMain", "lblScansione6", "Valori da 26 a 30:"},
    {"frmMain", "lblInfoScansioni", "(numero di valori per fascia)"},
    {"frmMain", "bitBtnNuovaVerifica", "Nuova verifica"},
    {"frmMain", "bitBtnClasse", "Sezione"},
    {"frmMain", "pnlClasse", "Sezione"},
    {"frmMain", "tblClasse", "Profili della sezione"},
    {"frmMain", "bitBtnCancel", "Annulla"},
    {"frmMain", "chkBoxAnonimo", "Anonimo"},
    {"frmMain", "bitBtnConfronto", "Confronto"},
    {"frmMain", "bitBtnEsportaCsv", "Esporta CSV"},
    {"frmMain", "bitBtnIndietro", "Indietro"},
    {"frmMain", "lblTotaleClasse", "Totale campi"},
    {"frmMain", "lblBambiniClasse", "Bambini: x"},
    {"frmMain", "lblPaginaClasse", "Pagina %1 di %2"},
    {"frmMain", "nomeStampaClasse", "Sezione"},
    {"frmMain", "grpBoxPreview", "Anteprima del profilo"},
    {"frmMain", "lblRiepilogo", "Riepilogo"},
    {"frmMain", "lblPreviewArea1", "Sé e altro"},
    {"frmMain", "lblPreviewArea2", "Corpo"},
    {"frmMain", "lblPreviewArea3", "Parole"},
    {"frmMain", "lblPreviewArea4", "Mondo"},
    {"frmMain", "lblPreviewArea5", "Immagini"},
    {"frmMain", "lblPreviewArea6", "Prerequisiti"},
    {"frmMain", "riepilogo area1", "Sé e altro"},
    {"frmMain", "riepilogo area2", "Corpo"},
    {"frmMain", "riepilogo area3", "Parole"},
    {"frmMain", "riepilogo area4", "Mondo"},
    {"frmMain", "riepilogo area5", "Immagini"},
    {"frmMain", "riepilogo area6", "Prerequisiti"},
    {"frmMain", "graphIstogramma", "Medie delle aree"},
    {"frmMain", "area6", "Prerequisiti della letto-scrittura"},
    {"frmMain", "memoPreviewInfo", "Fare clic su un profilo dell'elenco per vederne l'anteprima. Per la verifica "
        "selezionare uno o più profili (tenendo premuto il tasto CTRL) e premere OK."},
    {"frmMain", "msg0", "Inserimento dei punteggi"},
    {"frmMain", "msg1", "Compilare tutti i campi: nome, cognome, anni e mesi."},
    {"frmMain", "msg2", "Chiudere il programma? I dati non salvati andranno persi."},
    {"frmMain", "msg3", "Il programma è pensato per bambini di tre anni: nel campo degli anni si può scrivere "
        "soltanto 3."},
    {"frmMain", "msg4", "I mesi devono essere un numero da 0 a 11."},
    {"frmMain", "msg5", "Manca almeno un punteggio: assegnare a ogni voce un valore da 0 a 30."},
    {"frmMain", "msg6", "Salvare il profilo in un file? Rispondendo No si torna alla schermata iniziale senza "
        "salvare."},
    {"frmMain", "msg7", "Il punteggio deve essere un numero da 0 a 30."},
    {"frmMain", "msg8", "Il profilo è stato salvato."},
    {"frmMain", "msg9", "non è una data valida. Scrivere la data nella forma gg-mm-aaaa."},
    {"frmMain", "msg10", "Nessun profilo selezionato: scegliere uno o più profili dall'elenco."},
    {"frmMain", "msg11", "Profilo non valido o file danneggiato:"},
    {"frmMain", "msg12", "Esiste già un file con questo nome. Sostituirlo?"},
    {"frmMain", "msg13", "File dell'area mancante o non utilizzabile:"},
    {"frmMain", "msg14", "La stampa non è riuscita: controllare che una stampante sia installata e accesa."},
    {"frmMain", "msg15", "Il file contiene una valutazione precedente dello stesso bambino: con «Salva accanto» la "
        "si conserva e questa valutazione va in un nuovo file con la sua data."},
    {"frmMain", "msg16", "(il file esistente non è un profilo leggibile)"},
    {"frmMain", "msg17", "Impossibile scrivere il file"},
    {"frmMain", "msgProfiloNonSalvato", "Il profilo non è stato salvato: il programma non potrebbe rileggerlo."},
    {"frmMain", "msgTestoProfiloVuoto", "Il testo del profilo è vuoto. I testi dei profili vengono dal file:"},
    {"frmMain", "msgDataFuoriLimiti", "non è una data ammessa: scrivere una data dal 1900 al 2100."},
    {"frmMain", "msgProfiloFuoriLimiti", "La data del profilo è prima del 1900 o dopo il 2100."},
    {"frmMain", "errDiscoPieno", "il disco è pieno"},
    {"frmMain", "errPermesso", "non si ha il permesso di scrivere in questa cartella"},
    {"frmMain", "errNomeLungo", "il nome del file è troppo lungo"},
    {"frmMain", "errCartella", "la cartella non esiste"},
    {"frmMain", "errEsiste", "esiste già un file con questo nome"},
    {"frmMain", "errNonFile", "il nome indica qualcosa che non è un file"},
    {"frmMain", "errScrittura", "errore del disco"},
    {"frmMain", "letturaMancante", "il file non esiste"},
    {"frmMain", "letturaNonRegolare", "non è un file normale (è una cartella, una pipe o un dispositivo)"},
    {"frmMain", "letturaPermesso", "manca il permesso di leggerlo"},
    {"frmMain", "letturaTroppoGrande", "è troppo grande per essere un file del programma"},
    {"frmMain", "letturaErrore", "non si riesce a leggerlo"},
    {"frmMain", "letturaSenzaTesti", "non contiene i testi attesi"},
    {"frmMain", "msgCartellaTemporanea", "Non si può scrivere né nella cartella dei documenti né nella cartella "
        "personale: i file andranno nella cartella temporanea '%1', che il sistema può svuotare. Scegliere un'altra "
        "cartella nell'elenco."},
    {"frmMain", "bitBtnSalvaAccanto", "Salva accanto"},
    {"frmMain", "pnlConfronto", "Confronto nel tempo"},
    {"frmMain", "grdAree", "Medie delle aree per data"},
    {"frmMain", "grdAreeVariazione", "Variazione"},
    {"frmMain", "graphConfronto", "Grafico delle medie delle aree per data"},
    {"frmMain", "lblVociCambiate", "Voci cambiate di 5 punti o più tra la prima e l'ultima data"},
    {"frmMain", "grdVociArea", "Area"},
    {"frmMain", "grdVociVoce", "Voce"},
    {"frmMain", "lblNessunaVoce", "Nessuna voce è cambiata di 5 punti o più."},
    {"frmMain", "lblDate", "Date %1-%2 di %3"},
    {"frmMain", "bitBtnDatePrecedenti", "Date precedenti"},
    {"frmMain", "bitBtnDateSuccessive", "Date successive"},
    {"frmMain", "msgAltroBambino", "Il file ora contiene la valutazione di un altro bambino:"},
    {"frmMain", "msgEsclusiConfronto", "Questi file restano fuori dal confronto."},
    {"frmMain", "msgConfrontoImpossibile", "Restano meno di due valutazioni di questo bambino: il confronto non si "
        "può fare."},
    {"frmMain", "nomeStampaConfronto", "Confronto"},
    {"frmMain", "nomeStampaArea", "Area"},
    {"frmMain", "nomeStampaIstogramma", "Istogramma"},
    {"frmMain", "nomeStampaVerifica", "Verifica"},
    {"frmMain", "lblNascita", "Data di nascita:"},
    {"frmMain", "etaAnno", "anno"},
    {"frmMain", "etaAnni", "anni"},
    {"frmMain", "etaMese", "mese"},
    {"frmMain", "etaMesi", "mesi"},
    {"frmMain", "etaE", "e"},
    {"frmMain", "msgEtaRegole", "Testi e soglie per %1, l'età più vicina."},
    {"frmMain", "msgNascitaNonAmmessa", "Alla data della valutazione il bambino ha %1: il programma accoglie bambini "
        "da 2 anni a 4 anni e 11 mesi."},
    {"frmMain", "msgNascitaDopo", "La data di nascita viene dopo la data della valutazione."},
    {"frmMain", "lblOsservazioni", "Osservazioni:"},
    {"frmMain", "memoNote", "Osservazioni sull'area"},
    {"frmMain", "lblNoteConfronto", "Osservazioni"},
    {"frmMain", "bitBtnModifica", "Modifica"},
    {"frmMain", "bitBtnNuovaOsservazione", "Nuova osservazione"},
    {"frmMain", "bitBtnIndietroArea", "Indietro"},
    {"frmMain", "msgAbbandona", "Abbandonare questa valutazione? I punteggi inseriti finora non saranno salvati."},
};

// A file name as the teacher reads it: whole, without "..", with the system's separators.
QString nomeIntero(const QString &percorso)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(percorso).absolutePath()));
}

} // namespace

QString percorso()
{
    return QDir::current().filePath(QStringLiteral("prog.ini"));
}

IniSection leggiSezione(const QString &nomeForm)
{
    QList<QPair<QString, QString>> pairs = IniFile(percorso()).readSection(nomeForm).pairs();
    for (auto &pair : pairs) {
        if (pair.second.isEmpty())
            pair.second = predefinito(nomeForm, pair.first);
    }
    // Keys the file lacks come after its own; a key in the file is found first.
    for (const Predefinito &p : predefiniti) {
        if (inisyntax::sameName(QString::fromLatin1(p.sezione), nomeForm))
            pairs.append({QString::fromLatin1(p.chiave), QString::fromUtf8(p.italiano)});
    }
    return IniSection::fromPairs(pairs);
}

QString predefinito(QStringView sezione, QStringView chiave)
{
    for (const Predefinito &p : predefiniti) {
        if (inisyntax::sameName(QString::fromLatin1(p.sezione), sezione)
            && inisyntax::sameName(QString::fromLatin1(p.chiave), chiave))
            return QString::fromUtf8(p.italiano);
    }
    return QString();
}

QString testo(const IniSection &sezione, const QString &chiave, const char *italiano)
{
    const QString text = sezione.value(chiave);
    return text.isEmpty() ? QString::fromUtf8(italiano) : text;
}

eta::Parole paroleEta(const IniSection &sezione)
{
    return {testo(sezione, QStringLiteral("etaAnno"), "anno"), testo(sezione, QStringLiteral("etaAnni"), "anni"),
            testo(sezione, QStringLiteral("etaMese"), "mese"), testo(sezione, QStringLiteral("etaMesi"), "mesi"),
            testo(sezione, QStringLiteral("etaE"), "e")};
}

QString senzaDuePunti(const QString &didascalia)
{
    const QString text = didascalia.trimmed();
    return text.endsWith(u':') ? text.chopped(1).trimmed() : text;
}

QString motivoLettura(content::Difetto difetto)
{
    const char *chiave = "letturaErrore";
    switch (difetto) {
    case content::Difetto::Mancante: chiave = "letturaMancante"; break;
    case content::Difetto::NonRegolare: chiave = "letturaNonRegolare"; break;
    case content::Difetto::Permesso: chiave = "letturaPermesso"; break;
    case content::Difetto::TroppoGrande: chiave = "letturaTroppoGrande"; break;
    case content::Difetto::ErroreLettura: break;
    case content::Difetto::SenzaTesti: chiave = "letturaSenzaTesti"; break;
    }
    return leggiSezione(QStringLiteral("frmMain")).value(QString::fromLatin1(chiave));
}

QString elencoFile(const QList<content::FileDifettoso> &file)
{
    QStringList righe;
    for (const content::FileDifettoso &f : file)
        righe.append(nomeIntero(f.percorso) + QLatin1String(": ") + motivoLettura(f.difetto));
    return righe.join(u'\n');
}

QString avvisoFileDifettosi(const QList<content::FileDifettoso> &file)
{
    const IniSection testi = leggiSezione(QStringLiteral("frmVelmora"));
    return testi.value(u"msgFileMancanti") + u'\n' + elencoFile(file) + QLatin1String("\n\n")
        + testi.value(u"msgFileMancantiRimedio");
}

QString profiloNonSalvato(const cVelmora &record, const QString &appDir)
{
    const IniSection testi = leggiSezione(QStringLiteral("frmMain"));
    QString text = testi.value(u"msgProfiloNonSalvato");
    if (!inisyntax::trimmed(record.profilo).isEmpty())
        return text;
    text += u'\n' + testi.value(u"msgTestoProfiloVuoto") + u'\n';
    const QString profili = content::percorsoProfili(appDir);
    if (const auto difetto = content::difettoProfili(appDir))
        return text + elencoFile({{profili, *difetto}});
    return text + nomeIntero(profili);
}

QString motivoScrittura(safewrite::Error errore)
{
    const char *chiave = "errScrittura";
    switch (errore) {
    case safewrite::Error::DiskFull: chiave = "errDiscoPieno"; break;
    case safewrite::Error::NoPermission: chiave = "errPermesso"; break;
    case safewrite::Error::NameTooLong: chiave = "errNomeLungo"; break;
    case safewrite::Error::NoFolder: chiave = "errCartella"; break;
    case safewrite::Error::Exists: chiave = "errEsiste"; break;
    case safewrite::Error::NotRegular: chiave = "errNonFile"; break;
    case safewrite::Error::None:
    case safewrite::Error::Other: break;
    }
    return leggiSezione(QStringLiteral("frmMain")).value(QString::fromLatin1(chiave));
}

} // namespace catalogo
