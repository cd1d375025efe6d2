/*
 * Tests the program's shell: the start screen and main form built from a caption catalogue, the
 * built-in Italian texts used when keys or the whole file are missing, the layouts applied on
 * resize, the first-use and closing questions, and the reporting of errors thrown from event
 * handlers. Message boxes are scripted: each test queues answers before the click that asks, then
 * collects the boxes shown with MessageBox::takeShown(), which empties the record. The fixture
 * supplies the program folder and the forms. Some tests rebuild the forms with VelmoraForms to see
 * what exists before the first mode button. main creates the program's own application object, so
 * error reporting and the Italian button texts apply to every test.
 */
#include "graphsv3.h"
#include "guifixture.h"
#include "textfiles.h"
#include "widgets.h"

#include "application.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Catalogue in INI form with CRLF line ends and two sections. It mixes cases the reader must
// handle: a key in other letter case (LBLANNI), a quoted value, a value padded with blanks, a
// Latin-1 byte, keys containing spaces, an "&", and a value that itself holds "=" signs
// (lblArea3=a=b=c). Keys such as lblData, riepilogo area3 and area5 are absent on purpose, so the
// tests can see the Italian fallback texts.
const QByteArray catalogue = "[frmVelmora]\r\nCaption=Titolo avvio\r\nbitBtnInsertDati=Inserimento dati\r\n"
                             "bitBtnFine=Fine programma\r\nbitBtnStatistiche=Statistiche\r\nlblProf=Riga uno\r\n"
                             "lblDpt=Riga due\r\nLBLANNI=3 ANNI\r\nlblTitolo=\"VELMORA\"\r\nlblScopo=  Scopo  \r\n"
                             "msg1=Stampante?\r\nmsg2=Uscire?\r\nmsg3=Colori?\r\n"
                             "[frmMain]\r\nCaption=Principale\r\nlblEta=Et\xE0\r\nlblAnni=anni\r\nlblMesi=mesi\r\nlblNome=Nome:\r\n"
                             "lblCognome=Cognome & secondo nome\r\n"
                             "lblMsg=Usare TAB\r\nlblProfilo=Profilo:\r\nbitBtnStampaArea=Stampa\r\n"
                             "bitBtnNuovaVerifica=Nuova\r\nriepilogo area1=Uno\r\nriepilogo area2=Due\r\n"
                             "riepilogo area4=Quattro\r\ngraphIstogramma=Medie\r\narea6=Sesta\r\n"
                             "memoPreviewInfo=Informazioni\r\nlblMedia=per x bambini\r\nmsg0=Punteggi\r\n"
                             "msg2=Chiudere?\r\nlblArea3=a=b=c\r\n";

// Keeps only Question boxes, in the order they were shown, as "title|text", so a comparison also
// checks which window's title each question carried; warnings and errors are left out.
QStringList questions(const QList<MessageBox::Shown> &shown)
{
    QStringList texts;
    for (const auto &s : shown) {
        if (s.kind == MessageBox::Question)
            texts.append(s.title + "|" + s.text);
    }
    return texts;
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void startScreenCaptionsFromCatalogue();
    void unusableCatalogueGivesItalianTexts_data();
    void unusableCatalogueGivesItalianTexts();
    void startScreenResizeRule();
    void firstUseQuestions_data();
    void firstUseQuestions();
    void questionsOnlyAtFirstModeButton();
    void mainFormBuiltAtFirstModeButton_data();
    void mainFormBuiltAtFirstModeButton();
    void quitQuestion();
    void closingMainFormEndsWithoutSecondQuestion();
    void mainFormCatalogue();
    void mainFormShowsFirstScreenOfMode();
    void mainFormResizeCentresScreens();
    void scoringGridCoordinates();
    void helpButtonsWithoutTheirPicture();
    void errorInAHandlerIsReported();
    void questionsSpeakItalian();
};

void TestShell::startScreenCaptionsFromCatalogue()
{
    // No display name of its own: Qt would append it to every title the forms compose.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    // Fixed program title; the start screen falls back to it when the catalogue gives no Caption.
    QCOMPARE(VelmoraApplication::title(), QString("Velmora 3"));
    GuiFixture f(catalogue);
    TfrmVelmora &s = *f.start;
    QCOMPARE(s.windowTitle(), QString("Titolo avvio"));
    QCOMPARE(s.bitBtnInsertDati->text(), QString("Inserimento dati"));
    QCOMPARE(s.bitBtnStatistiche->text(), QString("Statistiche"));
    QCOMPARE(s.lblAnni1->text(), QString("3 ANNI"));  // key in other letter case
    QCOMPARE(s.lblAnni2->text(), s.lblAnni1->text());
    QCOMPARE(s.lblTitolo1->text(), QString("VELMORA")); // quotes dropped
    QCOMPARE(s.lblTitolo2->text(), QString("VELMORA"));
    QCOMPARE(s.lblScopo1->text(), QString("Scopo")); // blanks dropped
    QCOMPARE(s.lblScopo2->text(), QString("Scopo"));
    QCOMPARE(s.lblDpt->text(), QString("Riga due"));
    // Stacking: each shadow lies under its partner, the buttons above all labels.
    const QObjectList order = s.children();
    QVERIFY(order.indexOf(s.lblTitolo2) < order.indexOf(s.lblTitolo1));
    QVERIFY(order.indexOf(s.lblScopo2) < order.indexOf(s.lblScopo1));
    QVERIFY(order.indexOf(s.lblAnni2) < order.indexOf(s.lblAnni1));
    QVERIFY(order.indexOf(s.imgMain) < order.indexOf(s.lblProf));
    QVERIFY(order.indexOf(s.lblTitolo1) < order.indexOf(s.bitBtnInsertDati));
}

void TestShell::unusableCatalogueGivesItalianTexts_data()
{
    QTest::addColumn<QString>("catalogue"); // what stands at prog.ini's place
    QTest::addColumn<QString>("reason");    // how the start names it
    // Rows for missing or unreadable files come from the shared helper; only the empty-file row is
    // added here, with its own reason text.
    addUnusableFileRows();
    QTest::newRow("empty") << "empty" << "non contiene i testi attesi";
}

// Without a usable catalogue every caption, button and question still reads in Italian, and the
// start names the file once.
void TestShell::unusableCatalogueGivesItalianTexts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, reason);
    GuiFixture f;
    const QString file = f.programDir() + "/prog.ini";
    // The length is passed explicitly because the bytes contain a NUL; without it the array would
    // end at the first byte.
    const QByteArray garbage("\xFF\x00[\x01\r\nmsg1\r\n=\x9C\x1A", 14);
    // Only the row named "garbage" writes these bytes; every other row passes a null array to
    // standIn.
    QVERIFY(standIn(file, catalogue, catalogue == "garbage" ? garbage : QByteArray()));
    // The forms are rebuilt after prog.ini is replaced, so they read the file as it now stands.
    f.forms = std::make_unique<VelmoraForms>(f.programDir());
    TfrmVelmora &s = f.forms->start;
    TfrmMain &m = f.forms->frmMain();
    QCOMPARE(s.windowTitle(), QString("Velmora 3"));
    QCOMPARE(s.bitBtnInsertDati->text(), QString("Inserimento dati"));
    QCOMPARE(s.bitBtnFine->text(), QString("Fine programma"));
    QCOMPARE(s.bitBtnStatistiche->text(), QString("Statistiche"));
    QCOMPARE(s.lblTitolo2->text(), QString("VELMORA"));
    QCOMPARE(s.lblAnni1->text(), QString("3 ANNI"));
    QCOMPARE(m.lblNome->text(), QString("Nome:"));
    QCOMPARE(m.lblData->text(), QString("Data:"));
    QCOMPARE(m.pnlAlunno->text(), QString("Dati dell'alunno"));
    QCOMPARE(m.bitBtnFine->text(), QString("Fine / Salva profilo"));
    QCOMPARE(m.bitBtnClasse->text(), QString("Sezione"));
    QCOMPARE(m.lblArea[0]->text(), QString::fromUtf8("Il sé e l'altro:"));

    s.show();
    // Said once the start screen is painted.
    QList<MessageBox::Shown> atStart;
    // The warning comes only after painting, so it is polled; the comma expression adds each batch
    // to atStart, since every takeShown() call empties the record.
    QTRY_VERIFY((atStart += MessageBox::takeShown(), !atStart.isEmpty()));
    // One more round of events and a last take make sure no second warning follows, so the count
    // of exactly 1 is meaningful.
    QCoreApplication::processEvents();
    atStart += MessageBox::takeShown();
    QCOMPARE(atStart.size(), 1);
    QCOMPARE(atStart.first().kind, MessageBox::Warning);
    QCOMPARE(atStart.first().text, "Alcuni file del programma mancano o non si possono leggere:\n"
                                       + QDir::toNativeSeparators(file) + ": " + reason
                                       + "\n\nRimetterli al loro posto, ad esempio reinstallando il programma.");

    // Two No answers: one for the printer question and one for the colour question asked at the
    // first mode button.
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(s.bitBtnInsertDati, Qt::LeftButton);
    QCOMPARE(m.windowTitle(), QString("Velmora 3 - Programmazione degli obiettivi didattici"));
    // The end of data entry asks whether to save: its No discards the scores, so it is never blank.
    MessageBox::queueAnswer(MessageBox::No);
    m.bitBtnFine->click();
    QVERIFY(s.isVisible());
    // Answers the quit question asked by closing the start screen; it is the fourth question in
    // the list below.
    MessageBox::queueAnswer(MessageBox::No);
    s.close();
    QCOMPARE(questions(MessageBox::takeShown()),
             QStringList({"Velmora 3|Prima di cominciare, scegliere la stampante da usare?",
                          QString::fromUtf8("Velmora 3|Stampare i grafici a colori, come appaiono sullo schermo? "
                                            "Rispondendo No i grafici saranno stampati in bianco e nero."),
                          "Velmora 3 - Programmazione degli obiettivi didattici|Salvare il profilo in un file? "
                          "Rispondendo No si torna alla schermata iniziale senza salvare.",
                          "Velmora 3|Uscire dal programma?"}));
    // Shown once, at start only.
    s.hide();
    // Showing the start screen again must not repeat the missing-file warning.
    s.show();
    QCoreApplication::processEvents();
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestShell::startScreenResizeRule()
{
    GuiFixture f(catalogue);
    TfrmVelmora &s = *f.start;
    s.setWindowState(Qt::WindowNoState);
    s.show();
    // The rule works on the outer size, frame included.
    const QSize frame = s.frameGeometry().size() - s.size();
    s.resize(QSize(1000, 700) - frame);
    QCOMPARE(s.frameGeometry().size(), QSize(1000, 700));
    // The title is centred on its width: (1000 - 312) / 2 = 344. Its shadow sits 4 right and 3
    // down, the purpose line's shadow 2 and 2, and the years line's shadow 2 and 1.
    QCOMPARE(s.lblTitolo1->pos(), QPoint(344, 56));
    QCOMPARE(s.lblTitolo2->pos(), QPoint(348, 59));
    QCOMPARE(s.lblScopo1->pos(), QPoint(215, 206));
    QCOMPARE(s.lblScopo2->pos(), QPoint(217, 208));
    QCOMPARE(s.lblAnni1->pos(), QPoint(375, 385));
    QCOMPARE(s.lblAnni2->pos(), QPoint(377, 386));
    QCOMPARE(s.lblProf->pos(), QPoint(363, 562));
    QCOMPARE(s.lblDpt->pos(), QPoint(359, 592));
    // The buttons stand 74 above the outer bottom (700 - 74 = 626), and lblProf 138 above it (700
    // - 138 = 562).
    QCOMPARE(s.bitBtnInsertDati->pos(), QPoint(175, 626));
    QCOMPARE(s.bitBtnFine->pos(), QPoint(421, 626));
    QCOMPARE(s.bitBtnStatistiche->pos(), QPoint(665, 626));
    QCOMPARE(s.imgMain->geometry(), s.rect());
    // Small windows are not clamped: tops may go negative.
    s.resize(QSize(300, 100) - frame);
    // The same offsets at a height of 100: 100 - 74 = 26 for the buttons and 100 - 138 = -38 for
    // lblProf. The title's x becomes (300 - 312) / 2 = -6.
    QCOMPARE(s.bitBtnStatistiche->y(), 100 - 74);
    QCOMPARE(s.lblProf->y(), -38);
    QCOMPARE(s.lblTitolo1->x(), (300 - 312) / 2);
}

void TestShell::firstUseQuestions_data()
{
    QTest::addColumn<int>("printerAnswer");
    QTest::addColumn<int>("styleAnswer");
    // How many times the scripted printer dialog should open: only after a Yes to the printer
    // question.
    QTest::addColumn<int>("dialogs");
    // Expected drawStyle: 1 after a Yes to the colour question, 0 after a No.
    QTest::addColumn<int>("drawStyle");
    QTest::newRow("no printer, monochrome") << int(MessageBox::No) << int(MessageBox::No) << 0 << 0;
    QTest::newRow("printer cancelled, colour") << int(MessageBox::Yes) << int(MessageBox::Yes) << 1 << 1;
    QTest::newRow("no printer, colour") << int(MessageBox::No) << int(MessageBox::Yes) << 0 << 1;
}

void TestShell::firstUseQuestions()
{
    QFETCH(int, printerAnswer);
    QFETCH(int, styleAnswer);
    QFETCH(int, dialogs);
    QFETCH(int, drawStyle);
    GuiFixture f(catalogue);
    // The scripted printer dialog is counted and comes back cancelled, so a Yes opens it once and
    // the test goes on.
    PrinterDialog::setScripted(true, false); // the dialog is cancelled
    // An out-of-range starting value shows that the answer, not a default, sets drawStyle to 0 or
    // 1.
    f.main->drawStyle = 7;
    f.start->show();
    MessageBox::queueAnswer(MessageBox::Answer(printerAnswer));
    MessageBox::queueAnswer(MessageBox::Answer(styleAnswer));
    QTest::mouseClick(f.start->bitBtnInsertDati, Qt::LeftButton);
    QCOMPARE(PrinterDialog::timesShown(), dialogs);
    QCOMPARE(int(f.main->drawStyle), drawStyle);
    // Both questions carry the start screen's caption taken from the catalogue.
    QCOMPARE(questions(MessageBox::takeShown()), QStringList({"Titolo avvio|Stampante?", "Titolo avvio|Colori?"}));
    QVERIFY(f.main->insertMode);
    QVERIFY(f.main->isVisible());
    f.main->hide();
}

void TestShell::questionsOnlyAtFirstModeButton()
{
    GuiFixture f(catalogue);
    f.start->show();
    // Printer No, colours Yes, used by the Statistiche button, which leaves insertMode false.
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(f.start->bitBtnStatistiche, Qt::LeftButton);
    QVERIFY(!f.main->insertMode);
    QCOMPARE(questions(MessageBox::takeShown()).size(), 2);
    f.main->hide();
    f.start->show();
    // The second mode button queues no answers: no question may appear, and the earlier colour
    // answer (drawStyle 1) stays.
    QTest::mouseClick(f.start->bitBtnInsertDati, Qt::LeftButton);
    QVERIFY(f.main->insertMode);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(int(f.main->drawStyle), 1);
    f.main->hide();
}

void TestShell::mainFormBuiltAtFirstModeButton_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("Inserimento dati") << true;
    QTest::newRow("Statistiche") << false;
}

// The start screen comes up alone; the work screens are built by the first mode button, and take
// the first-use answers given just before.
void TestShell::mainFormBuiltAtFirstModeButton()
{
    QFETCH(bool, insert);
    GuiFixture f(catalogue);
    // New forms, so the main form cannot have been built yet when the start screen is shown.
    f.forms = std::make_unique<VelmoraForms>(f.programDir());
    TfrmVelmora &s = f.forms->start;
    s.show();
    // Waiting for exposure and processing events gives any start-time warning its chance to appear
    // before the check below.
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCoreApplication::processEvents();
    QVERIFY(!f.forms->frmMainBuilt());
    QVERIFY(MessageBox::takeShown().isEmpty()); // every file there: nothing to say at start
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::Yes);
    // The first mode button builds the main form and shows the first screen of its mode: the pupil
    // group for data entry, the loading group for statistics.
    QTest::mouseClick(insert ? s.bitBtnInsertDati : s.bitBtnStatistiche, Qt::LeftButton);
    QVERIFY(f.forms->frmMainBuilt());
    TfrmMain &m = f.forms->frmMain();
    QVERIFY(m.isVisible());
    QCOMPARE(m.grpBoxAlunno->isVisible(), insert);
    QCOMPARE(m.grpBoxCarica->isVisible(), !insert);
    QCOMPARE(int(m.drawStyle), 1);
    QVERIFY(!s.isVisible());
    m.hide();
}

void TestShell::quitQuestion()
{
    GuiFixture f(catalogue);
    f.start->show();
    QSignalSpy ended(f.start, &TfrmVelmora::programEnded);
    // No to the quit button keeps the start screen open and programEnded unsent; the later Yes to
    // close() sends it once, and both ask the same question.
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f.start->bitBtnFine, Qt::LeftButton);
    QVERIFY(f.start->isVisible());
    QCOMPARE(ended.count(), 0);
    MessageBox::queueAnswer(MessageBox::Yes);
    f.start->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(questions(MessageBox::takeShown()), QStringList({"Titolo avvio|Uscire?", "Titolo avvio|Uscire?"}));
}

void TestShell::closingMainFormEndsWithoutSecondQuestion()
{
    GuiFixture f(catalogue);
    f.start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    // Two No answers (printer, monochrome) enter data entry; the boxes they leave are then
    // discarded.
    QTest::mouseClick(f.start->bitBtnInsertDati, Qt::LeftButton);
    MessageBox::takeShown();
    QSignalSpy ended(f.start, &TfrmVelmora::programEnded);

    f.main->edtNome->setText("Anna");
    // A No to closing keeps the main form open, with the typed name and the pupil group intact.
    MessageBox::queueAnswer(MessageBox::No);
    f.main->close();
    QVERIFY(f.main->isVisible());
    QCOMPARE(f.main->edtNome->text(), QString("Anna"));
    QVERIFY(f.main->grpBoxAlunno->isVisible());
    QCOMPARE(ended.count(), 0);

    // A Yes ends the program directly: the start screen asks nothing more, so only two "Chiudere?"
    // questions are recorded.
    MessageBox::queueAnswer(MessageBox::Yes);
    f.main->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(questions(MessageBox::takeShown()), QStringList({"Principale|Chiudere?", "Principale|Chiudere?"}));
}

void TestShell::mainFormCatalogue()
{
    GuiFixture f(catalogue);
    TfrmMain &m = *f.main;
    // The catalogue's "anni" and "mesi" gain the colon the identity screen always shows.
    QCOMPARE(m.lblAnni->text(), QString("anni:"));
    QCOMPARE(m.lblMesi->text(), QString("mesi:"));
    // One colon on each caption of the identity screen, whether the catalogue has it or not.
    QCOMPARE(m.lblEta->text(), QString::fromUtf8("Età:"));
    QCOMPARE(m.lblNome->text(), QString("Nome:"));
    QCOMPARE(m.lblData->text(), QString("Data:")); // missing: the Italian text
    QCOMPARE(m.lblMsg1->text(), QString("Usare TAB"));
    QCOMPARE(m.lblMsg2->text(), QString("Usare TAB"));
    QCOMPARE(m.lblEndProfilo->text(), QString("Profilo:"));
    QCOMPARE(m.bitBtnIstoStampa->text(), QString("Stampa"));
    QCOMPARE(m.bitBtnStampaVerifica->text(), QString("Stampa"));
    // Only the first "=" separates key from value, so the rest of the line stays in the text.
    QCOMPARE(m.lblArea[2]->text(), QString("a=b=c"));
    QCOMPARE(m.lblArea[0]->text(), QString::fromUtf8("Il sé e l'altro:"));
    QCOMPARE(m.bitBtnOk->text(), QString("OK"));
    // Missing: the Italian text, on all three screens.
    for (QPushButton *cancel : {m.bitBtnCancel, m.bitBtnCancelSalva, m.bitBtnCancelCarica})
        QCOMPARE(cancel->text(), QString("Annulla"));
    // An "&" in a caption that names its field shows as written, not as a shortcut mark.
    QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(m.lblCognome);
    QVERIFY(caption);
    // The label's accessible name keeps the "&" and gains the colon; the edit field's accessible
    // name keeps the "&" but has no colon.
    QCOMPARE(caption->text(QAccessible::Name), QString("Cognome & secondo nome:"));
    QCOMPARE(m.edtCognome->accessibleName(), QString("Cognome & secondo nome"));
    QCOMPARE(m.memoPreviewInfo->toPlainText(), QString("Informazioni"));
    // The histogram's labels and title; the keys missing read as the Italian texts.
    const QStringList labels = {"Uno", "Due", "Parole", "Quattro", "Immagini", "Prerequisiti"};
    for (int k = 0; k < 6; ++k) {
        // Histogram points are numbered from 1, so k + 1 selects the point whose label is
        // compared.
        m.graphIstogramma->setThisPoint(short(k + 1));
        QCOMPARE(m.graphIstogramma->labelText(), labels.at(k));
    }
    QCOMPARE(m.graphIstogramma->graphTitle(), QString("Medie"));
    QCOMPARE(m.graphIstoArea[5]->graphTitle(), QString("Sesta"));
}

void TestShell::mainFormShowsFirstScreenOfMode()
{
    GuiFixture f(catalogue);
    TfrmMain &m = *f.main;
    m.insertMode = true;
    m.showWork();
    QCOMPARE(m.windowTitle(), QString("Principale"));
    // Data entry puts today's date in the field, formatted dd-MM-yyyy.
    QCOMPARE(m.mskEdtData->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    QVERIFY(m.grpBoxAlunno->isVisible());
    // Leaves another screen open and a surname typed, so the switch to statistics below must hide
    // that screen and clear the field.
    m.grpBoxVerifica->show();
    m.edtCognome->setText("Rossi");
    m.hide();

    m.insertMode = false;
    m.showWork();
    QVERIFY(m.grpBoxCarica->isVisible());
    for (QGroupBox *box : {m.grpBoxAlunno, m.grpBoxDati, m.grpBoxStatistiche, m.grpBoxIstogramma, m.grpBoxSalva,
                           m.grpBoxVerifica})
        QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(m.edtCognome->text().isEmpty());
    m.hide();
}

void TestShell::mainFormResizeCentresScreens()
{
    GuiFixture f(catalogue);
    TfrmMain &m = *f.main;
    m.setWindowState(Qt::WindowNoState);
    m.showWork();
    const QSize frame = m.frameGeometry().size() - m.size();
    // An odd width checks the integer halving: the pupil group of width 408 lands at (1001 - 408)
    // / 2 = 296.
    m.resize(QSize(1001, 700) - frame);
    for (QGroupBox *box : {m.grpBoxAlunno, m.grpBoxDati, m.grpBoxStatistiche, m.grpBoxIstogramma, m.grpBoxSalva,
                           m.grpBoxCarica, m.grpBoxVerifica})
        QCOMPARE(box->x(), (1001 - box->width()) / 2);
    QCOMPARE(m.grpBoxAlunno->pos(), QPoint((1001 - 408) / 2, 1));
    QCOMPARE(m.grpBoxVerifica->y(), 27);
    // The help panel sits 3 pixels right of the scoring group, at y 60, with a fixed size of
    // 549x400.
    QCOMPARE(m.pnlHelp->geometry(), QRect(m.grpBoxDati->x() + 3, 60, 549, 400));
    m.resize(QSize(700, 700) - frame);
    // At a width of 700 the panel follows the scoring group, of width 635: (700 - 635) / 2 + 3 =
    // 35.
    QCOMPARE(m.pnlHelp->x(), (700 - 635) / 2 + 3);
    m.hide();
}

void TestShell::scoringGridCoordinates()
{
    GuiFixture f(catalogue);
    TfrmMain &m = *f.main;
    for (int i = 0; i < 12; ++i) {
        // Rows are 26 pixels apart from y 69, so row 11 starts at 69 + 26 * 11 = 355, as checked
        // after the loop.
        const int top = 69 + 26 * i;
        QCOMPARE(m.edtVoci[i]->parentWidget(), static_cast<QWidget *>(m.grpBoxDati));
        QCOMPARE(m.edtVoci[i]->geometry().topLeft(), QPoint(10, top));
        QCOMPARE(m.edtVoci[i]->width(), 530);
        QCOMPARE(m.spdBtnHelp[i]->geometry(), QRect(552, top, 19, 19));
        // Each help button carries its row index in the "Tag" property.
        QCOMPARE(m.spdBtnHelp[i]->property("Tag").toInt(), i);
        QCOMPARE(m.edtValori[i]->geometry().topLeft(), QPoint(584, top));
        QCOMPARE(m.edtValori[i]->maxLength(), 2);
        QVERIFY(m.edtVoci[i]->isReadOnly());
        QVERIFY(!m.spdBtnHelp[i]->icon().isNull());
    }
    QCOMPARE(m.edtVoci[11]->y(), 355);
    QCOMPARE(m.lblMsg2->y(), 396);
}

void TestShell::helpButtonsWithoutTheirPicture()
{
    GuiFixture f;
    // The picture is removed before the forms are built, since the buttons load it when they are
    // made.
    QVERIFY(QFile::remove(f.dir.filePath("help.bmp")));
    f.forms = std::make_unique<VelmoraForms>(f.programDir());
    const TfrmMain &m = f.forms->frmMain();
    for (int i = 0; i < 12; ++i) {
        QVERIFY(m.spdBtnHelp[i]->icon().isNull());
        // Without the picture, each help button shows a question mark instead.
        QCOMPARE(m.spdBtnHelp[i]->text(), QString("?"));
    }
}

namespace {

// A form whose handler of an event fails half-way while failing is set.
class FailingForm : public QWidget
{
public:
    // Set to false, the handler runs to its end; started counts entries into the handler and
    // finished counts completed runs.
    bool failing = true;
    int started = 0;
    int finished = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++started;
            if (failing)
                throw std::runtime_error("Unable to write to /x");
            ++finished;
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

void TestShell::errorInAHandlerIsReported()
{
    // Scripted boxes are recorded rather than shown, so the error report can be read back.
    MessageBox::setScripted(true);
    FailingForm form;
    form.setWindowTitle("Modulo");
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&form, &event);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageBox::Error);
    QCOMPARE(shown.first().text, QString("Unable to write to /x"));
    QCOMPARE(form.started, 1);
    QCOMPARE(form.finished, 0); // the handler stopped there
    // A second failing event is reported again, showing that delivery of events goes on after a
    // failure.
    QCoreApplication::sendEvent(&form, &event); // and the program goes on
    QCOMPARE(MessageBox::takeShown().size(), 1);
    form.failing = false;
    QCoreApplication::sendEvent(&form, &event);
    // Three deliveries in all: two stopped at the throw and one completed, which shows no box.
    QCOMPARE(form.started, 3);
    QCOMPARE(form.finished, 1);
    QVERIFY(MessageBox::takeShown().isEmpty());
    MessageBox::setScripted(false);
}

void TestShell::questionsSpeakItalian()
{
    QMessageBox box(QMessageBox::Question, "t", "?", QMessageBox::Yes | QMessageBox::No);
    // The mnemonic "&" is removed before comparing; the Italian "Sì" comes from the language set
    // up in main.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("No"));
}

int main(int argc, char *argv[])
{
    // The program's own application object: its error reporting and its language.
    VelmoraApplication app(argc, argv);
    // Fonts and Italian language are set up once, before any test builds a form or a message box.
    app.setUpFontsAndLanguage();
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell.moc"
