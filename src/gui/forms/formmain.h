#pragma once

#include "classe.h"
#include "content.h"
#include "documento.h"
#include "eta.h"
#include "profilereader.h"
#include "record.h"
#include "safewrite.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class IniSection;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class Memo;
class PaperLayout;
class QLineEdit;
class QPlainTextEdit;
class ScreenFocus;
class QPushButton;
class QTimer;
class QToolButton;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TfrmClasse;
class TfrmConfronto;
class TfrmPrint;
class TfrmVelmora;
class QPrinter;
class TGraph;
class UpDown;

// The one window in which all work happens. Each work screen is a group box on this form and
// exactly one is visible at a time. The frame lives in formmain.cpp and the static layout in
// formmain_layout.cpp; each screen's handlers have a file of their own.
class TfrmMain : public QWidget
{
    Q_OBJECT

public:
    static constexpr int numRighe = 12;

    // programDir holds the area files (and profili.ini above it); empty: the program's own folder.
    explicit TfrmMain(TfrmVelmora *startForm, const QString &programDir = QString(), QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Shows the form (maximised on screen) and starts the first screen of the mode.
    void showWork();
    // Re-reads the chooser's file list, which also clears its selection; says so once when the
    // list is on the system's temporary folder.
    void refreshProfileList();
    // From the start screen: statistics mode, as its button enters it, with the chooser on the
    // profile's folder and the profile selected and previewed (a file opened from outside).
    void openProfile(const QString &path);
    // The same for several profiles: the chooser on the first one's folder with those in it
    // chosen, besides those chosen already when the chooser shows that folder; the first is
    // previewed. Each of the others (another folder, not a listed file) is previewed in turn,
    // so a file that is not a profile is named.
    void openProfiles(const QStringList &paths);
    // Profiles that another start of the program handed over (see IstanzaUnica): opened as
    // openProfiles() does once the teacher can be interrupted, with no question open and no
    // assessment under way. The window comes to the front at once.
    void receiveProfiles(const QStringList &paths);
    // The form that shows and prints the picture of a screen.
    void setPrintForm(TfrmPrint *form) { frmPrint = form; }
    // The printer to print on; without one, the printer chosen on the start screen, else the
    // system's default.
    void setPrinter(QPrinter *printer) { printerOverride = printer; }
    QString applicationDir() const { return appDir; }
    const cVelmora &record() const { return assessment; }
    // Shows one work screen alone (screenshots of the layout).
    void showOnly(QGroupBox *screen);

    bool insertMode = false;
    qint16 drawStyle = 0;

    // Identity screen
    QGroupBox *grpBoxAlunno = nullptr;
    QLabel *pnlAlunno = nullptr;
    QLabel *lblNome = nullptr;
    QLineEdit *edtNome = nullptr;
    QLabel *lblCognome = nullptr;
    QLineEdit *edtCognome = nullptr;
    QLabel *lblEta = nullptr;
    QLabel *lblAnni = nullptr;
    QLineEdit *edtAnni = nullptr;
    QLabel *lblMesi = nullptr;
    QLineEdit *edtMesi = nullptr;
    QLabel *lblData = nullptr;
    QLineEdit *mskEdtData = nullptr;
    QPushButton *bitBtnOk = nullptr;
    QPushButton *bitBtnCancel = nullptr;
    QLabel *lblMsg1 = nullptr;
    // The date of birth, optional: with it the age comes from the dates and the two age fields
    // are not used.
    QLabel *lblNascita = nullptr;
    QLineEdit *mskEdtNascita = nullptr;
    QLabel *lblEtaReale = nullptr;

    // Scoring screen
    QGroupBox *grpBoxDati = nullptr;
    QLabel *pnlArea = nullptr;
    QLabel *lblMsg2 = nullptr;
    QPushButton *bitBtnConferma = nullptr;
    QPushButton *bitBtnIndietroArea = nullptr; // back to the previous area, its scores kept
    QLineEdit *edtVoci[numRighe] = {};
    QLineEdit *edtValori[numRighe] = {};
    UpDown *updValori[numRighe] = {};
    QToolButton *spdBtnHelp[numRighe] = {};

    // Item help overlay
    QFrame *pnlHelp = nullptr;
    Memo *memoHelp = nullptr;

    // Area result screen
    QGroupBox *grpBoxStatistiche = nullptr;
    TGraph *graphArea = nullptr;
    Memo *memoData = nullptr;
    Memo *memoEta = nullptr;
    QLabel *lblProfilo = nullptr;
    Memo *memoProfilo = nullptr;
    QLabel *imgWarning = nullptr;
    Memo *memoWarning = nullptr;
    QPushButton *bitBtnStampaArea = nullptr;
    QPushButton *bitBtnProsegui = nullptr;
    // Said when the child's real age is not one of the three-year grid the rules use.
    Memo *memoEtaRegole = nullptr;
    QLabel *lblOsservazioni = nullptr;
    QPlainTextEdit *memoNote = nullptr;

    // Histogram screen
    QGroupBox *grpBoxIstogramma = nullptr;
    QLabel *pnlIstogramma = nullptr;
    Memo *memoIstoData = nullptr;
    Memo *memoIstoEta = nullptr;
    TGraph *graphIstogramma = nullptr;
    TGraph *graphIstoArea[cVelmora::numAree] = {};
    QLabel *lblEndProfilo = nullptr;
    Memo *memoIstoEtaRegole = nullptr;
    Memo *memoProfiloEnd = nullptr;
    QPushButton *bitBtnIstoStampa = nullptr;
    QPushButton *bitBtnFine = nullptr;
    QPushButton *bitBtnDocumentoFamiglia = nullptr;

    // Save screen
    QGroupBox *grpBoxSalva = nullptr;
    QLabel *pnlSalvaDati = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *edtFileName = nullptr;
    TDriveComboBox *drvCmbBox = nullptr;
    TDirectoryListBox *dirLstBox = nullptr;
    TFileListBox *fileLstBox = nullptr;
    QPushButton *bitBtnOkSalva = nullptr;
    QPushButton *bitBtnCancelSalva = nullptr;

    // Profile chooser with preview
    QGroupBox *grpBoxCarica = nullptr;
    QLabel *pnlCarica = nullptr;
    TDriveComboBox *drvCmbBoxCarica = nullptr;
    TDirectoryListBox *dirLstBoxCarica = nullptr;
    TFileListBox *fileLstBoxCarica = nullptr;
    QCheckBox *chkBoxPreview = nullptr;
    QPushButton *bitBtnOkCarica = nullptr;
    QPushButton *bitBtnCancelCarica = nullptr;
    QGroupBox *grpBoxPreview = nullptr;
    QLabel *lblPreviewNome = nullptr;
    QLabel *lblPreviewEta = nullptr;
    QLabel *lblPreviewData = nullptr;
    QLabel *lblRiepilogo = nullptr;
    QLabel *lblPreviewArea[cVelmora::numAree] = {};
    QLabel *lblPreviewMediaArea[cVelmora::numAree] = {};
    QPlainTextEdit *memoPreviewProfilo = nullptr; // scrolls: an overall profile can be longer than it
    Memo *memoPreviewInfo = nullptr;

    // Verification screen
    QGroupBox *grpBoxVerifica = nullptr;
    QLabel *pnlVerifica = nullptr;
    QLabel *lblStatisticaAree = nullptr;
    QLabel *lblMedia = nullptr;
    QLabel *lblArea[cVelmora::numAree] = {};
    QLabel *lblMediaArea[cVelmora::numAree] = {};
    Memo *memoStatisticaAree = nullptr;
    TGraph *graphStatAree = nullptr;
    QLabel *lblStatisticaScansioni = nullptr;
    QLabel *lblScansione[cVelmora::numScansioni] = {};
    QLabel *lblValScansione[cVelmora::numScansioni] = {};
    QLabel *lblInfoScansioni = nullptr;
    Memo *memoStatisticaScansioni = nullptr;
    TGraph *graphStatScansioni = nullptr;
    QPushButton *bitBtnStampaVerifica = nullptr;
    QPushButton *bitBtnNuovaVerifica = nullptr;
    QPushButton *bitBtnClasse = nullptr;

    // Class table, reached from the verification; built and wired at its first use, as few
    // teachers open it and the start-up should not pay for it.
    TfrmClasse *classe();

    // Comparison of one child's assessments across the year, reached from the class table;
    // built at its first use too.
    TfrmConfronto *confronto();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openReceivedProfiles();

    // Built by classe() and confronto(): nullptr until then.
    TfrmClasse *grpBoxClasse = nullptr;
    TfrmConfronto *grpBoxConfronto = nullptr;
    // The form's catalogue section, kept for the screens built later.
    std::unique_ptr<IniSection> catalogue;
    ScreenFocus *screenFocus = nullptr;
    // A screen centred on the form, its top kept.
    void centre(QWidget *box, int W);

    // formmain_layout.cpp
    void buildScreens();
    void buildAlunno();
    void buildDati();
    void buildHelp();
    void buildStatistiche();
    void buildIstogramma();
    void buildSalva();
    void buildCarica();
    void buildVerifica();
    QGroupBox *screen(const char *name, const QRect &bounds);

    // formmain_alunno.cpp: identity screen
    bool edtKeyPress(QKeyEvent *event);
    void edtAnniChange();
    void edtMesiChange();
    void bitBtnOkClick();
    void bitBtnCancelClick();
    QString dateText() const;
    static QString maskedText(const QLineEdit *edit);
    // The birth date field: empty, or the date typed (null when it is no date).
    bool nascitaGiven() const;
    void mskEdtNascitaChange();
    // Stores the age from the birth date; false, with the message shown, when it cannot serve.
    bool storeAgeFromBirth(const QString &nascita);
    // "Età: 3 anni e 1 mese" from the birth date, else the composed line of the two fields.
    QString ageLine(const cVelmora &r, const QString &anni, const QString &mesi) const;
    // The sentence that says which age the rules used, empty when it is the real one.
    QString rulesAgeSentence(const cVelmora &r) const;

    // formmain_area.cpp: scoring and area result
    bool readArea(int index, content::Area &area);
    void loadArea(const content::Area &area);
    void edtValoriChange(QLineEdit *edit);
    void bitBtnConfermaClick();
    void bitBtnIndietroAreaClick();
    // Escape on a scoring screen: the teacher is asked before the assessment is left.
    void askToAbandon();
    // The note field to the record's area, cut at its limit.
    void memoNoteChange();
    void setScoringCaption();

    // formmain_istogramma.cpp: progression, histogram and overall profile
    void bitBtnProseguiClick();
    void completeAssessment();

    // formmain_aiuto.cpp: item help
    void spdBtnHelpMouseDown(int row);
    void spdBtnHelpMouseUp();
    // The help of row shown until it is closed: a click on its button, F1 on its score.
    void showHelpOf(int row);
    void hideHelp();
    // The help's part of the scoring screen's events: F1, Escape, the focus moving to another item.
    bool helpKeyOrFocus(QObject *watched, QEvent *event);

    // formmain_salva.cpp: save screen
    void bitBtnFineClick();
    void bitBtnOkSalvaClick();
    void bitBtnCancelSalvaClick();
    // Writes a profile's bytes at path, asking before it replaces a file; false when nothing
    // was written (the teacher said No, or she was told why it failed).
    bool writeProfile(QString path, const QByteArray &data);
    bool askToReplace(QString &path, bool &beside);

    // formmain_carica.cpp: profile chooser and preview
    void chkBoxPreviewClick();
    void fileLstBoxCaricaClick();
    // path: as the file system holds it (see FileReader::nativePath).
    void showPreview(const QByteArray &path);
    // What the refusal of a profile adds to msg11: the date's limits, for a profile dated outside them.
    QString refusalReason(LettoreProfili::Esito esito) const;
    void bitBtnCancelCaricaClick();

    // formmain_verifica.cpp: objectives verification
    void bitBtnOkCaricaClick();
    bool loadSelectedProfiles();
    void showVerification();
    void bitBtnNuovaVerificaClick();
    void bitBtnClasseClick();
    void classeIndietro();
    void showComparison(const QList<cVelmora> &valutazioni, const QString &nome);
    void bitBtnIndietroConfrontoClick();

    // formmain_ripresa.cpp: a saved profile taken up again from the class table
    // modo: Ripresa::Modifica or Ripresa::Osservazione.
    void takeUpProfile(const QByteArray &path, int modo);
    void proposeFileName();

    // formmain_stampa.cpp: printing a screen as a picture
    void bitBtnStampaAreaClick();
    void bitBtnIstoStampaClick();
    void bitBtnStampaVerificaClick();
    void bitBtnStampaConfrontoClick();
    // who and what: whose page and what it shows, for the name of a PDF file ("Rossi Anna" and
    // " - Istogramma"); a long name is shortened in who, never in what.
    // lists: the box's lists, printed whole on as many sheets as they need. A screen of several
    // pages: before each page, turnPage(n) shows page n.
    void printScreen(QGroupBox *box, const QList<QWidget *> &buttons, const QList<TGraph *> &charts,
                     const QString &who, const QString &what, const QList<QWidget *> &lists = {}, int pages = 1,
                     const std::function<void(int)> &turnPage = {});
    // Asks where a print to a file goes; false when the teacher cancels.
    bool choosePdfFile(QPrinter *printer, const QString &who, const QString &what);
    // False when the print failed; *fileError says why when it was a PDF file that could not be written.
    bool captureAndPrint(QGroupBox *box, PaperLayout &paper, safewrite::Error *fileError, int pages = 1,
                         const std::function<void(int)> &turnPage = {});
    QPrinter *currentPrinter();

    // formmain_documenti.cpp: the documents in words
    void bitBtnDocumentoFamigliaClick();
    void printFamilyDocument(const cVelmora &valutazione);
    void printHandOverDocument();
    // Prints a document through the print dialog, or into a PDF file; who and what name the file.
    void printDocument(const QList<documento::Blocco> &blocchi, const QString &who, const QString &what);

    // formmain_accessibilita.cpp: names for screen readers
    void nameControls(const IniSection &catalogue);
    void nameScoringRows();
    void prepareKeyboardReading();
    void prepareClasseReading();
    void prepareConfrontoReading();

    // formmain.cpp
    void connectHandlers();
    void layoutScreens(int W);
    void FormCreate();
    void applyCatalogue();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();
    int buildScoringGrid(QGroupBox *box, int top);
    void backToStart();
    // Tells the teacher, once, that list shows the temporary folder because no folder of hers
    // can be written.
    void warnOfTemporaryFolder(const TDirectoryListBox *list);

    // msg0 to msg11 of the catalogue, msg12 and msg13 for replacing a file and a bad area file,
    // msg14 for a print that failed, msg15 for keeping an earlier assessment beside the new one,
    // msg16 for an existing file that is no profile, msg17 for a file that cannot be written.
    QString messages[18];
    QString salvaAccantoText; // the save question's third answer
    // Handed over by other starts, waiting to be opened; looked at again four times a second.
    QStringList receivedProfiles;
    QTimer *receivedTimer = nullptr;
    bool openingProfiles = false;
    // Why a date is refused when it is one, but before 1900 or after 2100: after the typed date
    // on the identity screen, and after the file's name for a profile so dated.
    QString dataFuoriLimitiText;
    QString profiloFuoriLimitiText;

    QString formCaption;
    QString pnlIstogrammaText;
    QString lblEtaText; // the captions without a colon, for the composed lines
    QString lblDataText;
    QString lblAnniText;
    QString lblMesiText;
    QString lblMediaText;
    eta::Parole paroleEta;
    QString etaRegoleText;
    QString abbandonaText;
    QString nascitaNonAmmessaText;
    QString nascitaDopoText;
    // Words of the screen readers' names: the help buttons' "Aiuto", the item rows' "Voce",
    // the arrows' "Aumenta" and "Diminuisci", the area result's "Risultato".
    struct
    {
        QString help, item, increase, decrease, result;
        QStringList bands; // a score's band in its description: none, 0 to 9, 10 to 19, 20 to 30 (as the item help says)
    } readerWords;
    // The item help: the row shown (-1: none), whether it stays after the button is let go, and
    // since when the button is held (a short press is a click, a long one a hold).
    struct
    {
        int row = -1;
        bool stays = false;
        bool pressClosed = false; // the press closed the help: its release does nothing
        QElapsedTimer held;
    } help;
    QString appDir;
    int currentArea = 0;
    cVelmora assessment;
    // An assessment that starts from a saved profile (from the class table): to correct it, or to
    // observe the child again with the last scores as the starting point.
    struct Ripresa
    {
        enum Modo { Nessuna, Modifica, Osservazione } modo = Nessuna;
        QString percorso; // the profile's file
        // Which areas' scores the record holds already, shown again when the area is loaded.
        bool punteggi[cVelmora::numAreeValutate] = {};
    } ripresa;
    // The verification's profiles one by one, for the class table.
    classe::Elenco classeCaricata;
    // Reads the preview and every profile of a verification, reusing one buffer.
    LettoreProfili profileReader;
    TfrmVelmora *frmVelmora = nullptr;
    TfrmPrint *frmPrint = nullptr;
    QPrinter *printerOverride = nullptr;
    std::unique_ptr<QPrinter> defaultPrinter;
    QString lastPdfFolder; // where the last print to a file went
    QString temporaryFolder; // the temporary folder a list opened on, until the teacher is told
    QString temporaryFolderText;
    // Words for the names of printed files: area, histogram, verification.
    QString documentNames[3];
    // The observations of the child the comparison shows, for its hand-over document.
    QList<cVelmora> comparedProfiles;
};
