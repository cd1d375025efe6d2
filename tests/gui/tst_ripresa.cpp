// The date of birth, the areas' notes, going back and leaving an assessment, and a saved profile
// taken up again from the class table, on the real forms.
#include "filecontrols.h"
#include "formclasse.h"
#include "guifixture.h"
#include "profilereader.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// The bytes are returned as they are, CRLF line ends included, so tests can look for exact saved
// lines. A file that cannot be opened gives an empty array, so comparing it with an existing file
// fails the test instead of stopping it.
QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is loaded through LettoreProfili. On any result but Valido the profile text is cleared,
// while the other fields keep whatever carica left in them.
cVelmora readProfile(const QString &path)
{
    cVelmora r;
    LettoreProfili lettore;
    if (lettore.carica(path, r) != LettoreProfili::Valido)
        r.profilo.clear();
    return r;
}

// Today's date in the dd-MM-yyyy form that the date mask shows, and that the save puts into the
// proposed file name.
QString today()
{
    return QDate::currentDate().toString("dd-MM-yyyy");
}

} // namespace

// Each test function, and each data row, gets a fresh GuiFixture from init, so no form state or
// queued answer carries from one test to the next.
class TestRipresa : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birthDateGivesTheAge_data();
    void birthDateGivesTheAge();
    void birthDateRoadSavesTheBandAndTheNotes();
    void noteIsCutAtItsLimit();
    void indietroKeepsThePreviousScores();
    void escapeAsksBeforeLeaving();
    void verificationCountsProfilesAndChildren();
    void modificaCorrectsTheProfileInItsFile();
    void nuovaOsservazioneKeepsTheEarlierOne();

private:
    void identity(const QString &nascita, const QString &data, const QString &anni = QString(),
                  const QString &mesi = QString());
    void scoreAll(int score);
    void openClass();
    // Clicks the row whose cell in column reads text.
    void selectRow(int column, const QString &text);
    QString folder() const { return f->dir.filePath("sezione"); }
    // The fixture is rebuilt in init and dropped in cleanup, so every test starts from the start
    // screen with the first-use questions still to come.
    std::unique_ptr<GuiFixture> f;
};

void TestRipresa::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestRipresa::cleanup()
{
    f.reset();
}

// Anna Rossi with the birth date and the date typed through their masks.
void TestRipresa::identity(const QString &nascita, const QString &data, const QString &anni, const QString &mesi)
{
    f->startDataEntry();
    TfrmMain &m = *f->main;
    QTest::keyClicks(m.edtNome, "Anna");
    QTest::keyClicks(m.edtCognome, "Rossi");
    // anni and mesi default to empty strings, for which keyClicks types nothing, so the age fields
    // stay as the form left them.
    QTest::keyClicks(m.edtAnni, anni);
    QTest::keyClicks(m.edtMesi, mesi);
    // The mask is cleared and the cursor put at 0 so the typed digits fill it from the first
    // place. The dashes are removed because the mask supplies them: "12-10-2026" is typed as
    // "12102026".
    m.mskEdtData->clear();
    m.mskEdtData->setCursorPosition(0);
    QTest::keyClicks(m.mskEdtData, QString(data).remove('-'));
    // Only the cursor is reset here. Typing "0306" fills day and month and leaves the year blank,
    // which the mask shows as '03-06-    '.
    m.mskEdtNascita->setCursorPosition(0);
    QTest::keyClicks(m.mskEdtNascita, QString(nascita).remove('-'));
}

// The current area and those after it, every item scored the same, to the histogram.
void TestRipresa::scoreAll(int score)
{
    TfrmMain &m = *f->main;
    // Each confirmation shows the area's statistics, and Prosegui moves to the next area's scores.
    // After the last area the scores screen is hidden and the loop ends at the histogram.
    while (m.grpBoxDati->isVisible()) {
        for (QLineEdit *e : m.edtValori) {
            // Clearing first keeps a score from an earlier area from being added to the new
            // digits.
            e->clear();
            QTest::keyClicks(e, QString::number(score));
        }
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        QVERIFY(m.grpBoxStatistiche->isVisible());
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
}

void TestRipresa::birthDateGivesTheAge_data()
{
    QTest::addColumn<QString>("nascita");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("shown");   // under the birth date while typing
    QTest::addColumn<QString>("message"); // at OK; empty: accepted
    QTest::addColumn<QString>("ageLine");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QString>("rules"); // the sentence of the area result
    // The sentence of the area result, filled with the band whose rules were used. An empty rules
    // column means the sentence is hidden.
    const QString rules = QString::fromUtf8("Testi e soglie per %1, l'età più vicina.");
    // Under 3 years the child is scored on the first band: stored as 3 years 0 months.
    QTest::newRow("2 years 4 months: the first band") << "03-06-2024" << "12-10-2026" << "2 anni e 4 mesi" << ""
                                                     << QString::fromUtf8("Età: 2 anni e 4 mesi") << 0
                                                     << rules.arg("3 anni");
    // This real age matches a band, so no rules sentence shows.
    QTest::newRow("3 years 1 month") << "30-09-2023" << "31-10-2026" << "3 anni e 1 mese" << ""
                                     << QString::fromUtf8("Età: 3 anni e 1 mese") << 1 << "";
    // Past 3 years 11 months the last band applies: mesi 11.
    QTest::newRow("4 years 2 months: the last band") << "12-08-2022" << "12-10-2026" << "4 anni e 2 mesi" << ""
                                                    << QString::fromUtf8("Età: 4 anni e 2 mesi") << 11
                                                    << rules.arg("3 anni e 11 mesi");
    // Born 29 February 2024, on 27 February 2027 the child is still 2 years 11 months, so the
    // first band applies.
    QTest::newRow("29 February, a day short of 3 years")
        << "29-02-2024" << "27-02-2027" << "2 anni e 11 mesi" << "" << QString::fromUtf8("Età: 2 anni e 11 mesi")
        << 0 << rules.arg("3 anni");
    QTest::newRow("1 year 10 months") << "13-11-2024" << "12-10-2026" << "1 anno e 10 mesi"
                                      << QString::fromUtf8("Alla data della valutazione il bambino ha 1 anno e 10 "
                                                           "mesi: il programma accoglie bambini da 2 anni a 4 anni "
                                                           "e 11 mesi.")
                                      << "" << -1 << "";
    QTest::newRow("5 years") << "12-10-2021" << "12-10-2026" << "5 anni"
                             << QString::fromUtf8("Alla data della valutazione il bambino ha 5 anni: il programma "
                                                  "accoglie bambini da 2 anni a 4 anni e 11 mesi.")
                             << "" << -1 << "";
    // A birth date later than the evaluation date is refused with its own message.
    QTest::newRow("born after the date") << "13-10-2026" << "12-10-2026" << ""
                                         << "La data di nascita viene dopo la data della valutazione." << "" << -1
                                         << "";
    // A day that does not exist, and a date with no year, get the catalogue's format message with
    // the text as the mask shows it.
    QTest::newRow("no such day") << "31-02-2024" << "12-10-2026" << ""
                                 << "'31-02-2024' " + catalogueMessage(9) << "" << -1 << "";
    QTest::newRow("day and month only") << "0306" << "12-10-2026" << ""
                                        << "'03-06-    ' " + catalogueMessage(9) << "" << -1 << "";
}

// A birth date takes the place of the two age fields: the real age shows as it is typed, OK
// checks it and stores the months the rules use.
void TestRipresa::birthDateGivesTheAge()
{
    QFETCH(QString, nascita);
    QFETCH(QString, data);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, ageLine);
    QFETCH(int, mesi);
    QFETCH(QString, rules);
    identity(nascita, data, "3", "5");
    TfrmMain &m = *f->main;
    QCOMPARE(m.lblEtaReale->text(), shown);
    // The age fields are emptied and disabled only when a whole date was read. That is either when
    // an age could be shown, or when the date came after the evaluation. For "no such day" and
    // "day and month only" they stay enabled and keep the typed "3".
    const bool whole = !shown.isEmpty() || message.startsWith("La data");
    QCOMPARE(m.edtAnni->isEnabled(), !whole);
    QCOMPARE(m.edtAnni->text(), whole ? QString() : QString("3"));
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    // Each row expects exactly one message, or none when the date is accepted.
    QCOMPARE(shownTexts(MessageBox::takeShown()), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(m.grpBoxDati->isVisible(), message.isEmpty());
    // A refused date leaves the identity screen, so there is nothing more to check.
    if (!message.isEmpty())
        return;
    // Every accepted row stores anni 3, whatever the real age. The band's months go in mesi, for
    // example 2 years 4 months gives anni 3, mesi 0.
    QCOMPARE(m.record().soggetto.anni, qint16(3));
    QCOMPARE(m.record().soggetto.mesi, qint16(mesi));
    QCOMPARE(m.memoEta->toPlainText(), ageLine);
    // Twelve scores of 15 are enough to confirm area 1 and reach its result, where the rules
    // sentence shows.
    for (int i = 0; i < 12; ++i)
        QTest::keyClicks(m.edtValori[i], "15");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QCOMPARE(m.memoEtaRegole->toPlainText(), rules);
    QCOMPARE(m.memoEtaRegole->isVisible(), !rules.isEmpty());
}

// A child of 2 years 4 months through the whole road: the rules of 3 years 0 months, the
// histogram says so, the file keeps anni=3, the band and the birth date, and each note.
void TestRipresa::birthDateRoadSavesTheBandAndTheNotes()
{
    // No anni or mesi are typed: the birth date alone gives the age.
    identity("03-06-2024", "12-10-2026");
    TfrmMain &m = *f->main;
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    QVERIFY(m.grpBoxDati->isVisible());
    // 12 x 15 = 180: at months 0 to 6 "p9", at 7 to 11 it would be "p2".
    for (int i = 0; i < 12; ++i)
        QTest::keyClicks(m.edtValori[i], "15");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QCOMPARE(m.memoProfilo->toPlainText(), shippedText("profili.ini", "area", "p9"));
    QVERIFY(m.lblOsservazioni->isVisible() && m.memoNote->isVisible());
    QVERIFY(m.memoNote->toPlainText().isEmpty());
    // The note box needs focus for keyClicks to reach it.
    m.memoNote->setFocus();
    QTest::keyClicks(m.memoNote, "Il 12/10 ha salutato la mamma");
    QTest::keyClick(m.memoNote, Qt::Key_Return);
    // A slash, a line break and a backslash followed by n together check how the note is escaped
    // in the file.
    QTest::keyClicks(m.memoNote, "senza piangere. C:\\nuovo");
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    scoreAll(15);
    QCOMPARE(m.memoIstoEtaRegole->toPlainText(), QString::fromUtf8("Testi e soglie per 3 anni, l'età più vicina."));
    QCOMPARE(m.memoIstoEta->toPlainText(), QString::fromUtf8("Età: 2 anni e 4 mesi"));

    const QString path = f->dir.filePath("Anna Rossi.sav");
    // Answers the question asked at Fine, which leads on to the save screen.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    // The save folder is set to the fixture's folder, so the file lands at path.
    m.dirLstBox->setDirectory(f->dir.path());
    QCOMPARE(m.edtFileName->text(), QString("Anna Rossi.sav"));
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    QVERIFY(shownTexts(MessageBox::takeShown()).contains(catalogueMessage(8)));
    const QByteArray saved = readRaw(path);
    // The file uses CRLF lines. The note's line break is written as backslash-n, and its own
    // backslash is doubled: "C:\nuovo" is stored as "C:\\nuovo".
    for (const QByteArray &line : {QByteArray("\r\nanni=3\r\nmesi=0\r\n"), QByteArray("\r\nnascita=03-06-2024\r\n"),
                                   QByteArray("\r\n[Area1]\r\nnote=Il 12/10 ha salutato la mamma\\nsenza piangere. "
                                              "C:\\\\nuovo\r\n")})
        QVERIFY2(saved.contains(line), saved.constData());
    // Only area 1 got a note, and no [Area2] section is written.
    QVERIFY(!saved.contains("[Area2]"));
    const cVelmora back = readProfile(path);
    // Reading it back undoes the escaping and gives the typed text, line break included.
    QCOMPARE(back.aree[0].note, QString("Il 12/10 ha salutato la mamma\nsenza piangere. C:\\nuovo"));
    QCOMPARE(back.soggetto.nascita, QDate(2024, 6, 3));

    // The preview shows the real age. The first-use questions were asked at the start of the run.
    f->start->show();
    // The statistics button opens the load chooser, where row 0 is selected to fill the preview.
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    m.dirLstBoxCarica->setDirectory(f->dir.path());
    m.fileLstBoxCarica->setCurrentRow(0);
    QCOMPARE(m.lblPreviewEta->text(), QString::fromUtf8("Età: 2 anni e 4 mesi"));
}

void TestRipresa::noteIsCutAtItsLimit()
{
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    // The memo is filled to 10 short of the limit, and 14 more characters are typed at its end.
    m.memoNote->setPlainText(QString(990, u'a'));
    m.memoNote->moveCursor(QTextCursor::End);
    QTest::keyClicks(m.memoNote, "bbbbbbbbbbcccc");
    // Only 10 of the 14 typed characters fit, so the limit is 1000 characters.
    QCOMPARE(m.memoNote->toPlainText(), QString(990, u'a') + QString(10, u'b'));
    // The record follows the memo as it is typed, with no confirmation needed.
    QCOMPARE(m.record().aree[0].note, m.memoNote->toPlainText());
    // Text inserted by code is cut at the same limit.
    m.memoNote->insertPlainText("d");
    QCOMPARE(m.memoNote->toPlainText().size(), 1000);
}

// "Indietro" goes to the previous area with its scores; from area 1 there is none.
void TestRipresa::indietroKeepsThePreviousScores()
{
    f->reachAreaResult(); // area 1 scored 5, 7, 9 ... 27
    TfrmMain &m = *f->main;
    QTest::keyClicks(m.memoNote, "Nota uno.");
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    // From area 2 there is a previous area, so the back button is enabled.
    QVERIFY(m.bitBtnIndietroArea->isEnabled());
    const QString area2 = m.pnlArea->text();
    QTest::mouseClick(m.bitBtnIndietroArea, Qt::LeftButton);
    QVERIFY(m.grpBoxDati->isVisible());
    QVERIFY(m.pnlArea->text() != area2);
    QVERIFY(!m.bitBtnIndietroArea->isEnabled());
    // Area 1's scores come back as entered: item 0 reads 5 and item 11 reads 27.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(m.edtValori[i]->text(), QString::number(i * 2 + 5));
    // Confirmed again, with one score changed: its result, and its note, come back.
    m.edtValori[0]->clear();
    QTest::keyClicks(m.edtValori[0], "30");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QCOMPARE(m.memoNote->toPlainText(), QString("Nota uno."));
    // Confirming again writes the changed score into the record.
    QCOMPARE(m.record().aree[0].valori[0], quint8(30));
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QCOMPARE(m.pnlArea->text(), area2);
    // Area 2 was never confirmed, so its fields come back empty.
    QVERIFY(m.edtValori[0]->text().isEmpty());
}

// Escape on a scoring screen asks, Return answers No, and only Yes leaves the assessment.
void TestRipresa::escapeAsksBeforeLeaving()
{
    // Reaches the scoring screen of a 4-year-old.
    f->enterIdentity("4");
    TfrmMain &m = *f->main;
    QTest::keyClicks(m.edtValori[0], "12");
    // The form must be the active window for Escape to reach its shortcut.
    QApplication::setActiveWindow(&m);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::keyClick(m.edtValori[0], Qt::Key_Escape);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown), QStringList({QString::fromUtf8("Abbandonare questa valutazione? I punteggi inseriti "
                                                               "finora non saranno salvati.")}));
    // No is the default, so Return at this question keeps the assessment.
    QCOMPARE(shown.first().byDefault, MessageBox::No);
    QVERIFY(m.grpBoxDati->isVisible());
    QCOMPARE(m.edtValori[0]->text(), QString("12"));
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::keyClick(m.edtValori[0], Qt::Key_Escape);
    QCOMPARE(MessageBox::takeShown().size(), 1);
    // Yes closes the main form and brings the start screen back.
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
}

void TestRipresa::openClass()
{
    TfrmMain &m = *f->main;
    // The fixture opens the section table on this folder; bitBtnClasse then shows the class form.
    f->openSectionTable(folder());
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QVERIFY(m.classe()->isVisible());
}

void TestRipresa::selectRow(int column, const QString &text)
{
    QTableView *table = f->main->classe()->tblClasse;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        if (table->model()->index(r, column).data().toString() == text) {
            // The click goes to the centre of the row's column 2 cell, whatever column was
            // matched.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualRect(table->model()->index(r, 2)).center());
            return;
        }
    }
    // Reached only when no row's cell matches the text.
    QFAIL("no such row");
}

// Two profiles of Anna (the second typed in capitals) and one of Bruno: three profiles, two
// children.
void TestRipresa::verificationCountsProfilesAndChildren()
{
    QDir(f->dir.path()).mkpath("sezione");
    writeUniformProfile(folder() + "/a.sav", "Alfa", "Anna", 5, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder() + "/b.sav", "Beta", "Bruno", 11, "02-10-2026", {20, 20, 20, 20, 20});
    // The same child in capitals counts again among the profiles but not among the children, so
    // names are compared without regard to case.
    writeUniformProfile(folder() + "/c.sav", "ALFA", "anna", 9, "15-03-2027", {12, 8, 16, 14, 9});
    openClass();
    QCOMPARE(f->main->lblMedia->text(), QString("Media del gruppo (profili: 3, bambini: 2)"));
    QCOMPARE(f->main->classe()->pnlClasse->text(), QString("Sezione"));
}

// "Modifica": the profile in data entry with every field as saved, its scores and notes; the save
// proposes its own file, asks the replace question, and Yes writes the correction there.
void TestRipresa::modificaCorrectsTheProfileInItsFile()
{
    QDir(f->dir.path()).mkpath("sezione");
    const QString path = folder() + "/Giulia Girasole.sav";
    // The profile is built and saved directly through the model, not through the forms.
    cVelmora old;
    old.soggetto.impostaSoggetto("Girasole", "Giulia");
    old.soggetto.impostaEta(3, 0);
    old.soggetto.nascita = QDate(2024, 6, 3);
    old.impostaData("12-10-2026");
    for (int k = 0; k < 5; ++k)
        old.memorizzaValori(k, QStringList(12, QString::number(10 + k)));
    old.calcolaArea6();
    old.impostaProfilo("Profilo.");
    old.aree[1].note = "Corre volentieri.";
    IniFile ini = IniFile::replacing(path);
    old.salvaProfilo(ini);
    QVERIFY(ini.commit());
    // A second child's file, so the test shows the right row is taken and no new file appears.
    writeUniformProfile(folder() + "/altro.sav", "Verdi", "Luca", 3, "12-10-2026", {20, 20, 20, 20, 20});

    openClass();
    TfrmMain &m = *f->main;
    TfrmClasse *c = m.classe();
    // Modifica stays disabled until a row is selected.
    QVERIFY(!c->bitBtnModifica->isEnabled());
    selectRow(0, "Girasole");
    QVERIFY(c->bitBtnModifica->isEnabled());
    QTest::mouseClick(c->bitBtnModifica, Qt::LeftButton);
    QVERIFY(m.grpBoxAlunno->isVisible());
    QVERIFY(!c->isVisible());
    QCOMPARE(m.edtNome->text(), QString("Giulia"));
    QCOMPARE(m.edtCognome->text(), QString("Girasole"));
    QCOMPARE(m.mskEdtNascita->text(), QString("03-06-2024"));
    QCOMPARE(m.mskEdtData->text(), QString("12-10-2026"));
    // The real age is worked out again from the saved birth date and evaluation date.
    QCOMPARE(m.lblEtaReale->text(), QString("2 anni e 4 mesi"));
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    for (int i = 0; i < 12; ++i)
        QCOMPARE(m.edtValori[i]->text(), QString("10"));
    // The correction: item 1 of area 1.
    m.edtValori[0]->clear();
    QTest::keyClicks(m.edtValori[0], "25");
    for (int k = 0; k < 5; ++k) {
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        // Each area's saved note comes back at its result: only area 2 has one.
        QCOMPARE(m.memoNote->toPlainText(), QString(k == 1 ? "Corre volentieri." : ""));
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    // The messages shown at Fine are dropped, so only the save's messages are counted.
    MessageBox::takeShown();
    QCOMPARE(m.dirLstBox->directory(), folder());
    QCOMPARE(m.edtFileName->text(), QString("Giulia Girasole.sav"));
    // Answers the replace question with Yes.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // Two messages are shown, and the replace question comes first. It names the child and the
    // date, and its default is Alternative.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().text.startsWith(catalogueMessage(12) + "\nGirasole Giulia, 12-10-2026"),
             qPrintable(shown.first().text));
    QCOMPARE(shown.first().byDefault, MessageBox::Alternative);
    const cVelmora back = readProfile(path);
    QCOMPARE(back.aree[0].valori[0], quint8(25));
    QCOMPARE(back.aree[0].valori[1], quint8(10));
    QCOMPARE(back.aree[4].valori[0], quint8(14));
    QCOMPARE(back.data, QDate(2026, 10, 12));
    QCOMPARE(back.soggetto.nascita, QDate(2024, 6, 3));
    QCOMPARE(back.aree[1].note, QString("Corre volentieri."));
    // The correction went into the same file: no third file exists.
    QStringList files = QDir(folder()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, QStringList({"Giulia Girasole.sav", "altro.sav"}));
}

// "Nuova osservazione": the child's latest profile as the start, with today's date and no notes;
// the save proposes the name beside it, and the earlier files stay as they were.
void TestRipresa::nuovaOsservazioneKeepsTheEarlierOne()
{
    QDir(f->dir.path()).mkpath("sezione");
    writeUniformProfile(folder() + "/Anna Alfa.sav", "Alfa", "Anna", 5, "14-11-2025", {10, 10, 10, 10, 10});
    // The same child in other case, evaluated later, with 3 years 9 months: this is the child's
    // latest profile.
    writeUniformProfile(folder() + "/Anna Alfa 2.sav", "ALFA", "anna", 9, "15-03-2026", {12, 8, 16, 14, 9});
    const QByteArray first = readRaw(folder() + "/Anna Alfa.sav");
    const QByteArray second = readRaw(folder() + "/Anna Alfa 2.sav");
    openClass();
    TfrmMain &m = *f->main;
    selectRow(2, "14-11-2025"); // the older one: the latest of the child is taken all the same
    QTest::mouseClick(m.classe()->bitBtnNuovaOsservazione, Qt::LeftButton);
    QVERIFY(m.grpBoxAlunno->isVisible());
    // The fields come from the latest profile, exactly as saved: "anna", "ALFA", 3 years 9 months.
    QCOMPARE(m.edtNome->text(), QString("anna"));
    QCOMPARE(m.edtCognome->text(), QString("ALFA"));
    QCOMPARE(m.edtAnni->text(), QString("3"));
    QCOMPARE(m.edtMesi->text(), QString("9"));
    // The evaluation date is today's, not the old profile's.
    QCOMPARE(m.mskEdtData->text(), today());
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    const int expected[5] = {12, 8, 16, 14, 9};
    for (int k = 0; k < 5; ++k) {
        QVERIFY(m.grpBoxDati->isVisible());
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m.edtValori[i]->text(), QString::number(expected[k]));
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        // Messages shown after each area are dropped, so they do not pile up for the save check.
        MessageBox::takeShown();
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    MessageBox::takeShown();
    // The proposed name is nome, cognome and today's date, beside the earlier files.
    const QString beside = "anna ALFA " + today() + ".sav";
    QCOMPARE(m.edtFileName->text(), beside);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(8)}));
    // Both earlier files are compared byte for byte with their state before the new observation.
    QCOMPARE(readRaw(folder() + "/Anna Alfa.sav"), first);
    QCOMPARE(readRaw(folder() + "/Anna Alfa 2.sav"), second);
    const cVelmora back = readProfile(folder() + '/' + beside);
    QCOMPARE(back.data, QDate::currentDate());
    // Area 3's scores came through from the latest profile: 16 each.
    QCOMPARE(back.aree[2].valori[5], quint8(16));
}

// Generates the main function that builds the application and runs each slot of TestRipresa.
QTEST_MAIN(TestRipresa)
#include "tst_ripresa.moc"
