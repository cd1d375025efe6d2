// The data-entry road on the real forms: identity, the five areas, the histogram and saving.
#include "fulldisk.h"
#include "filecontrols.h"
#include "graphsv3.h"
#include "guifixture.h"
#include "inifile.h"
#include "regole.h"
#include "safewrite.h"
#include "textfiles.h"
#include "updown.h"
#include "widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Long enough that a press on a help button is a hold, not a click.
int holdTime()
{
    // Waits 100 ms past the platform's press-and-hold interval, so a press followed by this wait
    // counts as a hold on every platform. itemHelp uses it between each press and release on a
    // help button.
    return QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100;
}

// A profile as the program writes it.
QByteArray profileOf(const QString &cognome, const QString &nome, const QString &data)
{
    // Builds an assessment with cVelmora's own setters: a fixed age of 3 years 2 months, all
    // twelve items of the five areas at "15", area 6 computed from them, and the given profile
    // text. It is saved into an IniFile made with an empty path, and that IniFile's bytes are
    // returned. The tests write these bytes as .sav files that already exist before a save.
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, 2);
    r.impostaData(data);
    // calcolaArea6 comes after this loop because area 6 is derived from the five scored areas.
    for (int k = 0; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, "15"));
    r.calcolaArea6();
    r.impostaProfilo("Profilo di " + nome + ".");
    IniFile ini = IniFile::replacing(QString());
    r.salvaProfilo(ini);
    return ini.toData();
}

// Another child's profile: Verdi Luca, assessed on 12-10-2026.
QByteArray otherProfile()
{
    // Used wherever the file already on disk must hold a different child. The replace question
    // then quotes it as "Verdi Luca, 12-10-2026".
    return profileOf("Verdi", "Luca", "12-10-2026");
}

// The shipped catalogue as an older installation has it: without the messages added since, or
// (msg17) with one left empty.
QByteArray olderCatalogue()
{
    // If the shipped prog.ini cannot be opened, this returns a null array. The test bodies read a
    // null catalogue as "use the shipped one".
    QFile shipped(QStringLiteral(VELMORA_CONTENT_DIR "/prog.ini"));
    if (!shipped.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray out;
    // Splitting on '\n' keeps any '\r' at the end of a kept line, and '\n' is added back. msg17 is
    // written with an empty value. Blank lines are dropped, and so are the msg12 to msg16 and
    // bitBtnSalvaAccanto keys. The '=' in the pattern keeps a key such as msg120 from matching.
    for (const QByteArray &line : shipped.readAll().split('\n')) {
        if (line.startsWith("msg17="))
            out += "msg17=\r\n";
        else if (!line.isEmpty()
                 && !QRegularExpression("^(msg1[2-6]|bitBtnSalvaAccanto)=").match(QString::fromLatin1(line)).hasMatch())
            out += line + '\n';
    }
    return out;
}

// Types text as a teacher would; QTest only maps ASCII characters to keys.
void typeText(QWidget *w, const QString &text)
{
    // Characters past ASCII, such as the ò in Nicolò, go as a key event with Key_unknown that
    // carries the character as its text, so the field still receives it.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Area k's scores in the road: varied, with every colour band.
int score(int area, int item)
{
    // Gives values from 0 to 30, the range the score fields accept. Area 1 traced: 3, 8, 13, 18,
    // 23, 28, 2, 7, 12, 17, 22, 27, which total 180. score(1, 8) is (7 + 40 + 3) % 31 = 19.
    return (area * 7 + item * 5 + 3) % 31;
}

} // namespace

// GUI tests that drive the real forms through the data-entry road with QTest events. Each test
// function gets a fresh GuiFixture from init. The private helpers bring the forms to a given
// screen: identity, scoring, histogram or save. Message boxes are scripted: an answer is queued
// before the click that asks, and takeShown collects what was shown.
class TestInserimento : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeRoadSavesWhatReadsBack();
    void keyFilterAndAgeFields_data();
    void keyFilterAndAgeFields();
    void identityChecksInOrder();
    void dateTypedThroughTheMask_data();
    void dateTypedThroughTheMask();
    void identityCancel();
    void scoreColoursAndLimits_data();
    void scoreColoursAndLimits();
    void upDownStaysWithinRange();
    void emptyScoreKeepsScreen();
    void bandByMonthsAndWarning_data();
    void bandByMonthsAndWarning();
    void itemHelp();
    void helpThatStays();
    void missingAreaFileIsReported();
    // QtTest pairs each _data slot with its test by name, so the place of this declaration only
    // changes the order in which the functions run.
    void existingFileIsReplacedOnlyOnYes_data();
    void savedNameLosesItsBlanks();
    void saveScreenOpensOnTheLastFolder();
    void listsOpenOnAFolderTheTeacherCanWrite_data();
    void listsOpenOnAFolderTheTeacherCanWrite();
    void existingFileIsReplacedOnlyOnYes();
    void salvaAccantoKeepsTheEarlierAssessment_data();
    void salvaAccantoKeepsTheEarlierAssessment();
    void salvaAccantoThatFailsKeepsEverything_data();
    void salvaAccantoThatFailsKeepsEverything();
    void questionWithAlternativeShowsThreeAnswers();
    void returnNeverReplaces_data();
    void returnNeverReplaces();
    void failedWriteKeepsSaveScreen_data();
    void failedWriteKeepsSaveScreen();
    void nameTakenWhileSavingIsNeverReplaced_data();
    void nameTakenWhileSavingIsNeverReplaced();
    void fullDiskKeepsOldProfile_data();
    void fullDiskKeepsOldProfile();
    void profileTextsFileAtSave_data();
    void profileTextsFileAtSave();
    void cancelAndNewAssessment();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void doubleClickOnOkDoesNotSkipTheResult();

private:
    void startDataEntry();
    void fillIdentity(const QString &nome, const QString &cognome, const QString &anni, const QString &mesi);
    void typeScores(const QList<int> &values);
    void scoreArea(int area);
    void reachHistogram(const QString &date = QString());
    void reachSaveScreen(const QString &dir, const QString &name, const QString &date = QString());
    // Replaced whole by the tests that need a fixture built on an older catalogue. Several tests
    // also repoint its start, main and print members at forms they rebuild.
    std::unique_ptr<GuiFixture> f;
};

void TestInserimento::init()
{
    // A new fixture for every test function and every data row, so files, folders and form states
    // never carry over from one run to the next.
    f = std::make_unique<GuiFixture>();
}

void TestInserimento::cleanup()
{
    // Destroys the fixture after each function or row. Tests that change folder permissions
    // restore them first, through their own guards.
    f.reset();
}

void TestInserimento::startDataEntry()
{
    f->startDataEntry();
}

void TestInserimento::fillIdentity(const QString &nome, const QString &cognome, const QString &anni,
                                   const QString &mesi)
{
    // Names go through typeText so that non-ASCII letters arrive. Years and months go through
    // keyClicks, one key at a time, so the fields' key filters act as they would for a teacher.
    TfrmMain &m = *f->main;
    typeText(m.edtNome, nome);
    typeText(m.edtCognome, cognome);
    QTest::keyClicks(m.edtAnni, anni);
    QTest::keyClicks(m.edtMesi, mesi);
}

void TestInserimento::typeScores(const QList<int> &values)
{
    TfrmMain &m = *f->main;
    // All twelve fields are cleared first. A value past the end of the list, or a negative one,
    // leaves its field empty; emptyScoreKeepsScreen relies on this with -1.
    for (int i = 0; i < 12; ++i) {
        m.edtValori[i]->clear();
        if (i < values.size() && values[i] >= 0)
            QTest::keyClicks(m.edtValori[i], QString::number(values[i]));
    }
}

void TestInserimento::scoreArea(int area)
{
    QList<int> values;
    // Fills the shown area with score(area, 0..11) and confirms. The statistics screen for that
    // area is then on screen, and the caller presses Prosegui.
    for (int i = 0; i < 12; ++i)
        values.append(score(area, i));
    typeScores(values);
    QTest::mouseClick(f->main->bitBtnConferma, Qt::LeftButton);
}

void TestInserimento::reachHistogram(const QString &date)
{
    // The child is always Nicolò D'Angelo, 3 years 5 months. Without a date the field keeps the
    // date it was given on opening. If the QVERIFY fails, only this helper returns, so callers go
    // on after a failure already recorded.
    startDataEntry();
    fillIdentity(QString::fromUtf8("Nicolò"), "D'Angelo", "3", "5");
    if (!date.isEmpty())
        f->main->mskEdtData->setText(date);
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    for (int k = 0; k < 5; ++k) {
        scoreArea(k);
        QTest::mouseClick(f->main->bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(f->main->grpBoxIstogramma->isVisible());
}

void TestInserimento::reachSaveScreen(const QString &dir, const QString &name, const QString &date)
{
    // Yes is queued for the question that Fine asks before the save screen opens. takeShown then
    // discards that question, so callers see only the messages raised by their own click on OK.
    reachHistogram(date);
    TfrmMain &m = *f->main;
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    m.dirLstBox->setDirectory(dir);
    m.edtFileName->setText(name);
    MessageBox::takeShown();
    QVERIFY(m.grpBoxSalva->isVisible());
}

void TestInserimento::wholeRoadSavesWhatReadsBack()
{
    // Runs the whole road once and checks the screens along the way, then reads the saved file
    // back field by field.
    TfrmMain &m = *f->main;
    startDataEntry();
    // On opening, the date field holds today's date in the dd-MM-yyyy form; the test then
    // overwrites it.
    QCOMPARE(m.mskEdtData->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    fillIdentity(QString::fromUtf8("Nicolò"), "D'Angelo", "3", "5");
    m.mskEdtData->setText("05-03-2026");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(m.grpBoxDati->isVisible());
    QVERIFY(!m.grpBoxAlunno->isVisible());
    const QString caption = shippedText("prog.ini", "frmMain", "Caption");
    // While an area is being scored, the window title carries two " - " separators after the
    // caption, with msg0 between them. It returns to the bare caption on the statistics screen.
    QCOMPARE(m.windowTitle(), caption + " - " + catalogueMessage(0) + " - ");
    QCOMPARE(m.memoData->toPlainText(), QString("Data: 05-03-2026"));
    QCOMPARE(m.memoEta->toPlainText(), QString::fromUtf8("Età: anni 3, mesi 5"));
    QCOMPARE(m.memoIstoEta->toPlainText(), m.memoEta->toPlainText());

    content::Area area1;
    QVERIFY(content::leggiArea(f->programDir() + "/area1.ini", area1));
    QCOMPARE(m.pnlArea->text(), area1.titolo);
    QCOMPARE(m.edtVoci[11]->text(), area1.voci.at(11));

    // Totals 180, 202, 162, 184, 175 at 5 months: bands 2, 3, 2, 2, 2 of the table.
    const char *chiaviAree[5] = {"p9", "p8", "p9", "p9", "p9"};
    for (int k = 0; k < 5; ++k) {
        scoreArea(k);
        QVERIFY2(m.grpBoxStatistiche->isVisible(), qPrintable(QString("area %1").arg(k + 1)));
        QCOMPARE(m.windowTitle(), caption);
        QCOMPARE(m.memoProfilo->toPlainText(), shippedText("profili.ini", "area", chiaviAree[k]));
        // Chart points count from 1: point 12 holds the twelfth item, score(k, 11), and its legend
        // is that item's text.
        m.graphArea->setThisPoint(12);
        QCOMPARE(m.graphArea->graphData(), float(score(k, 11)));
        QCOMPARE(m.graphArea->legendText(), m.edtVoci[11]->text());
        QVERIFY(m.graphArea->graphTitle().endsWith(" - D'Angelo " + QString::fromUtf8("Nicolò")));
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
    const QString heading = shippedText("prog.ini", "frmMain", "pnlIstogramma");
    QCOMPARE(m.pnlIstogramma->text(), heading + " D'Angelo " + QString::fromUtf8("Nicolò"));

    // The overall profile: means 15, 16, 13, 15, 14 and area 6 12 (150 / 12); their sum 73 opens
    // with p4, and area 6 up to 15 adds p12; none of the comparisons adds more.
    const cVelmora &r = m.record();
    // The means are truncated by int(). Area 2 gives 202 / 12 = 16.8, checked as 16; area 3 gives
    // 162 / 12 = 13.5, checked as 13; area 5 gives 175 / 12 = 14.6, checked as 14.
    const int medie[6] = {15, 16, 13, 15, 14, 12};
    for (int k = 0; k < 6; ++k)
        QCOMPARE(int(r.aree[k].media), medie[k]);
    const QString profilo = shippedText("profili.ini", "generale", "p4") + " " + shippedText("profili.ini", "generale", "p12");
    QCOMPARE(m.memoProfiloEnd->toPlainText(), profilo);
    // Area 6's small chart shows item 9 of area 2 twice.
    m.graphIstoArea[5]->setThisPoint(5);
    // score(1, 8) is 19, so point 5 holds 19 and point 6's label reads "19".
    QCOMPARE(m.graphIstoArea[5]->graphData(), float(score(1, 8)));
    m.graphIstoArea[5]->setThisPoint(6);
    QCOMPARE(m.graphIstoArea[5]->labelText(), QString::number(score(1, 8)));

    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    QVERIFY(m.grpBoxSalva->isVisible());
    // The file name offered is the first name, then the surname, then .sav, which is the reverse
    // of the order used in titles and sections.
    QCOMPARE(m.edtFileName->text(), QString::fromUtf8("Nicolò D'Angelo.sav"));
    m.dirLstBox->setDirectory(f->dir.path());
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    // Both messages since the last takeShown are listed: msg6, the question asked at Fine, and
    // msg8 after the write. The main form then hides and the start screen returns.
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(6), catalogueMessage(8)}));
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
    // The list reads its folder again when it is next on screen, and holds the new file.
    m.show();
    m.grpBoxSalva->show();
    QVERIFY(m.fileLstBox->model()->match(m.fileLstBox->model()->index(0, 0), Qt::DisplayRole,
                                         QString::fromUtf8("Nicolò D'Angelo.sav"), -1, Qt::MatchExactly)
                .size()
            == 1);

    // The saved file holds a single section named surname then first name. caricaProfilo must
    // succeed on it before any field is compared.
    const IniFile saved(f->dir.filePath(QString::fromUtf8("Nicolò D'Angelo.sav")));
    cVelmora back;
    QVERIFY(back.caricaProfilo(&saved));
    QCOMPARE(saved.sectionNames(), QStringList({"D'Angelo " + QString::fromUtf8("Nicolò")}));
    QCOMPARE(back.soggetto.nome, QString::fromUtf8("Nicolò"));
    QCOMPARE(back.soggetto.cognome, QString("D'Angelo"));
    QCOMPARE(back.soggetto.anni, qint16(3));
    QCOMPARE(back.soggetto.mesi, qint16(5));
    QCOMPARE(back.data, QDate(2026, 3, 5));
    QCOMPARE(back.profilo, profilo);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(back.aree[k].codificaValori(), r.aree[k].codificaValori());
    // Area 1 is encoded one character per item as 65 plus the score. Its first items, 3 and 8,
    // give 'D' and 'I'.
    QString area1Code;
    for (int i = 0; i < 12; ++i)
        area1Code += QChar(65 + score(0, i));
    QCOMPARE(back.aree[0].codificaValori(), area1Code);
}

void TestInserimento::keyFilterAndAgeFields_data()
{
    // message is a catalogue index, or -1 for no message. In "months 1 then 2" the 1 is kept, and
    // the 2 that would make 12 empties the field and raises msg4. In the same way, a 4 in years
    // raises msg3.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("message"); // -1: none
    QTest::newRow("years 3") << "anni" << "3" << "3" << -1;
    QTest::newRow("years 4") << "anni" << "4" << "" << 3;
    QTest::newRow("years letters") << "anni" << "a-3" << "3" << -1;
    QTest::newRow("months 1 then 2") << "mesi" << "12" << "" << 4;
    QTest::newRow("months 11") << "mesi" << "11" << "11" << -1;
    QTest::newRow("months 00") << "mesi" << "00" << "00" << -1;
    QTest::newRow("months punctuation") << "mesi" << "7.," << "7" << -1;
    QTest::newRow("score letters") << "valore" << "x2y" << "2" << -1;
}

void TestInserimento::keyFilterAndAgeFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, message);
    startDataEntry();
    TfrmMain &m = *f->main;
    // "anni" and "mesi" pick the age fields; any other name picks the first score field.
    QLineEdit *e = field == "anni" ? m.edtAnni : field == "mesi" ? m.edtMesi : m.edtValori[0];
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), kept);
    QCOMPARE(shownTexts(MessageBox::takeShown()), message < 0 ? QStringList() : QStringList({catalogueMessage(message)}));
}

void TestInserimento::identityChecksInOrder()
{
    startDataEntry();
    TfrmMain &m = *f->main;
    // Only the surname missing, and a wrong date: the completeness message comes first.
    fillIdentity("Anna", "", "3", "5");
    // 31 February does not exist. The test needs both faults at once to show that the missing
    // surname is reported first.
    m.mskEdtData->setText("31-02-2003");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    auto shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown), QStringList({catalogueMessage(1)}));
    QCOMPARE(shown.first().kind, MessageBox::Warning);
    QVERIFY(m.grpBoxAlunno->isVisible());

    // With the surname in, the date is checked next. The refusal quotes the field's text in single
    // quotes before msg9 and is an Error, where the completeness message was a Warning.
    QTest::keyClicks(m.edtCognome, "Rossi");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown), QStringList({"'31-02-2003' " + catalogueMessage(9)}));
    QCOMPARE(shown.first().kind, MessageBox::Error);
    QVERIFY(m.grpBoxAlunno->isVisible());

    // Untyped day positions stay blanks in the text shown.
    m.mskEdtData->setText("  -02-2003");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({"'  -02-2003' " + catalogueMessage(9)}));

    // Pasted months that are no month are refused like 12.
    m.edtMesi->setText("-1");
    QCOMPARE(m.edtMesi->text(), QString());
    m.edtMesi->setText("ab");
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(4), catalogueMessage(4)}));
}

void TestInserimento::dateTypedThroughTheMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the field's text after typing
    QTest::addColumn<QString>("quoted"); // the date the refusal quotes; empty when accepted
    QTest::addColumn<QString>("reason"); // what follows it; empty: msg9
    QTest::newRow("all eight digits") << "05032026" << "05-03-2026" << "" << "";
    QTest::newRow("letters are not taken") << "0a5b03c2026" << "05-03-2026" << "" << "";
    // The field shows "05-03-", but the refusal quotes four blanks in the year's places, as the
    // mask holds them.
    QTest::newRow("day and month only") << "0503" << "05-03-" << "05-03-    " << "";
    QTest::newRow("no such day") << "30022026" << "30-02-2026" << "30-02-2026" << "";
    const QString limits = QString::fromUtf8("non è una data ammessa: scrivere una data dal 1900 al 2100.");
    // Dates outside 1900 to 2100 get their own reason instead of msg9. The first day of 1900 and
    // the last day of 2100 are both accepted, and a year typed as 0026 is refused.
    QTest::newRow("the last day of 1899") << "31121899" << "31-12-1899" << "31-12-1899" << limits;
    QTest::newRow("the first day of 1900") << "01011900" << "01-01-1900" << "" << "";
    QTest::newRow("the last day of 2100") << "31122100" << "31-12-2100" << "" << "";
    QTest::newRow("a slip of the year") << "05030026" << "05-03-0026" << "05-03-0026" << limits;
}

// Typed key by key, as a teacher does, the field keeps its dashes and the positions not typed
// stay blank.
void TestInserimento::dateTypedThroughTheMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, quoted);
    QFETCH(QString, reason);
    startDataEntry();
    TfrmMain &m = *f->main;
    fillIdentity("Anna", "Rossi", "3", "5");
    // The field is emptied, focused and given the cursor at 0, so the typed digits start at the
    // day's first position and run through the mask in order.
    m.mskEdtData->clear();
    m.mskEdtData->setFocus();
    m.mskEdtData->setCursorPosition(0);
    QTest::keyClicks(m.mskEdtData, typed);
    QCOMPARE(m.mskEdtData->text(), shown);
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    // An empty quoted value means the date is accepted: no message, and the data box repeats the
    // field text after "Data: ".
    if (quoted.isEmpty()) {
        QVERIFY(MessageBox::takeShown().isEmpty());
        QCOMPARE(m.memoData->toPlainText(), "Data: " + shown);
    } else {
        QCOMPARE(shownTexts(MessageBox::takeShown()),
                 QStringList({"'" + quoted + "' " + (reason.isEmpty() ? catalogueMessage(9) : reason)}));
        QVERIFY(m.grpBoxAlunno->isVisible());
    }
}

void TestInserimento::identityCancel()
{
    startDataEntry();
    TfrmMain &m = *f->main;
    fillIdentity("Anna", "Rossi", "3", "5");
    m.mskEdtData->setText("01-01-2020");
    // Annulla with every field filled still stores nothing. The record's surname stays empty, and
    // the next opening clears the fields and resets the date to today.
    QTest::mouseClick(m.bitBtnCancel, Qt::LeftButton);
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
    QVERIFY(m.record().soggetto.cognome.isEmpty()); // nothing stored
    QTest::mouseClick(f->start->bitBtnInsertDati, Qt::LeftButton);
    for (QLineEdit *e : {m.edtNome, m.edtCognome, m.edtAnni, m.edtMesi})
        QVERIFY(e->text().isEmpty());
    QCOMPARE(m.mskEdtData->text(), QDate::currentDate().toString("dd-MM-yyyy"));
}

void TestInserimento::scoreColoursAndLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("warned");
    // Red is (0xC0, 0, 0) below 10, blue from 10 to 20 and green (0, 128, 0) from 21 to 30. The 31
    // row is emptied with msg7, and its colour is the red left by the 3 typed before the 1.
    QTest::newRow("9 red") << "9" << "9" << QColor(0xC0, 0, 0) << false;
    QTest::newRow("10 blue") << "10" << "10" << QColor(Qt::blue) << false;
    QTest::newRow("20 blue") << "20" << "20" << QColor(Qt::blue) << false;
    QTest::newRow("21 green") << "21" << "21" << QColor(0, 128, 0) << false;
    QTest::newRow("30 green") << "30" << "30" << QColor(0, 128, 0) << false;
    QTest::newRow("31 refused") << "31" << "" << QColor(0xC0, 0, 0) << true; // the 3 was red
    QTest::newRow("05 red") << "05" << "05" << QColor(0xC0, 0, 0) << false;
}

void TestInserimento::scoreColoursAndLimits()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QColor, colour);
    QFETCH(bool, warned);
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    // The fourth score field. Any field of the area shares the same limits and colours.
    QLineEdit *e = f->main->edtValori[3];
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), kept);
    QCOMPARE(e->palette().color(QPalette::Text), colour);
    QCOMPARE(shownTexts(MessageBox::takeShown()), warned ? QStringList({catalogueMessage(7)}) : QStringList());
    // Pasted text that is no number is refused like a value above 30.
    e->setText("1a");
    QCOMPARE(e->text(), QString());
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(7)}));
}

void TestInserimento::upDownStaysWithinRange()
{
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    TfrmMain &m = *f->main;
    // Stepping down from an empty field gives "0". Steps up stop at 30, and the Down key steps
    // like the arrow button. None of these limits raises a message, unlike typing 31.
    m.updValori[0]->step(-1);
    QCOMPARE(m.edtValori[0]->text(), QString("0"));
    QTest::keyClicks(m.edtValori[1], "29");
    m.updValori[1]->step(1);
    m.updValori[1]->step(1);
    QCOMPARE(m.edtValori[1]->text(), QString("30"));
    QTest::keyClick(m.edtValori[1], Qt::Key_Down);
    QCOMPARE(m.edtValori[1]->text(), QString("29"));
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestInserimento::emptyScoreKeepsScreen()
{
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    TfrmMain &m = *f->main;
    // Eleven scores of 15 and the twelfth left empty.
    typeScores({15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, -1});
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    // msg5 keeps the scoring screen and the typed values, and stores no total: the area's total
    // stays 0 until all twelve are filled. After that it is 12 × 15 = 180.
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(5)}));
    QVERIFY(m.grpBoxDati->isVisible());
    QCOMPARE(m.edtValori[10]->text(), QString("15"));
    QCOMPARE(m.record().aree[0].totale, qint16(0));
    QTest::keyClicks(m.edtValori[11], "15");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QCOMPARE(m.record().aree[0].totale, qint16(180));
}

void TestInserimento::bandByMonthsAndWarning_data()
{
    QTest::addColumn<QString>("mesi");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("warning");
    // The profile key depends on the total and on the months. A total of 120 gives p2 at 6 months
    // but p1 at 7; 320 gives p6 at 6 months but p7 at 7. Both rows that expect the warning contain
    // a 9 among their scores.
    QTest::newRow("120 at 6 months") << "6" << QList<int>(12, 10) << "p2" << false;
    QTest::newRow("119 at 6 months") << "6" << (QList<int>(11, 10) << 9) << "p1" << true;
    QTest::newRow("120 at 7 months") << "7" << QList<int>(12, 10) << "p1" << false;
    QTest::newRow("320 at 6 months") << "6" << (QList<int>(10, 27) << 25 << 25) << "p6" << false;
    QTest::newRow("320 at 7 months") << "7" << (QList<int>(10, 27) << 25 << 25) << "p7" << false;
    QTest::newRow("one 9 among 30s") << "3" << (QList<int>(11, 30) << 9) << "p6" << true;
}

void TestInserimento::bandByMonthsAndWarning()
{
    QFETCH(QString, mesi);
    QFETCH(QList<int>, values);
    QFETCH(QString, key);
    QFETCH(bool, warning);
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", mesi);
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    typeScores(values);
    QTest::mouseClick(f->main->bitBtnConferma, Qt::LeftButton);
    TfrmMain &m = *f->main;
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QCOMPARE(m.memoProfilo->toPlainText(), shippedText("profili.ini", "area", key));
    QCOMPARE(m.memoWarning->isVisible(), warning);
    QCOMPARE(m.imgWarning->isVisible(), warning);
    // The warning box always holds p3's text; only its visibility and the image's visibility
    // differ by row.
    QCOMPARE(m.memoWarning->toPlainText(), shippedText("profili.ini", "area", "p3"));
}

void TestInserimento::itemHelp()
{
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    TfrmMain &m = *f->main;
    const QString path = f->programDir() + "/area1.ini";
    const IniFile area(path);
    const QString voce = m.edtVoci[11]->text();
    // The help comes from the section named after the item's text in area1.ini. The first key is
    // joined to its value with " : ", later keys with ": ", and an empty line goes between
    // entries.
    const IniSection help = area.readSection(voce);
    QStringList expected;
    const QStringList keys = area.keyNames(voce);
    // At least two keys, so that both separators and the empty lines between entries are checked.
    QVERIFY(keys.size() >= 2);
    for (int k = 0; k < keys.size(); ++k) {
        if (k > 0)
            expected << "";
        expected << keys[k] + (k == 0 ? " : " : ": ") + help.value(keys[k]);
    }
    // Held: shown while held, hidden and emptied when let go.
    QTest::mousePress(m.spdBtnHelp[11], Qt::RightButton);
    QVERIFY(m.pnlHelp->isVisible());
    QCOMPARE(m.memoHelp->toPlainText(), expected.join('\n'));
    QTest::qWait(holdTime());
    QTest::mouseRelease(m.spdBtnHelp[11], Qt::RightButton);
    QVERIFY(!m.pnlHelp->isVisible());
    QVERIFY(m.memoHelp->toPlainText().isEmpty());
    // Held again soon after: the second press comes as a double-click, and shows the help too.
    QTest::mousePress(m.spdBtnHelp[11], Qt::LeftButton);
    QTest::qWait(holdTime());
    QTest::mouseRelease(m.spdBtnHelp[11], Qt::LeftButton);
    QTest::mouseDClick(m.spdBtnHelp[11], Qt::LeftButton);
    QVERIFY(m.pnlHelp->isVisible());
    QCOMPARE(m.memoHelp->toPlainText(), expected.join('\n'));
    QTest::qWait(holdTime());
    QTest::mouseRelease(m.spdBtnHelp[11], Qt::LeftButton);
    QVERIFY(!m.pnlHelp->isVisible());

    // An item without a section: an empty panel.
    m.edtVoci[0]->setText("Voce che non esiste");
    // An item whose text names no section still opens the panel, empty.
    QTest::mousePress(m.spdBtnHelp[0], Qt::LeftButton);
    QVERIFY(m.pnlHelp->isVisible());
    QVERIFY(m.memoHelp->toPlainText().isEmpty());
    QTest::qWait(holdTime());
    QTest::mouseRelease(m.spdBtnHelp[0], Qt::LeftButton);
    // The hold put nothing into the score field beside the item.
    QVERIFY(m.edtValori[0]->text().isEmpty());
}

// A click keeps the help until the next click, Escape or another item; F1 on a score shows it.
void TestInserimento::helpThatStays()
{
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    TfrmMain &m = *f->main;
    const IniFile area(f->programDir() + "/area1.ini");
    // The expected first line of an item's help, read from area1.ini in the same way as in
    // itemHelp.
    const auto firstLine = [&area, &m](int row) {
        const QString voce = m.edtVoci[row]->text();
        const QString key = area.keyNames(voce).value(0);
        return key + " : " + area.readSection(voce).value(key);
    };
    // The first line of the help while the panel is visible, and an empty string while it is
    // hidden, so one comparison checks both.
    const auto shown = [&m] { return m.pnlHelp->isVisible() ? m.memoHelp->toPlainText().section('\n', 0, 0) : QString(); };

    // Clicked: stays; the next click on it closes it.
    QTest::mouseClick(m.spdBtnHelp[2], Qt::LeftButton);
    QCOMPARE(shown(), firstLine(2));
    // A short wait shows that a clicked help stays, unlike a held one that goes on release.
    QTest::qWait(50);
    QCOMPARE(shown(), firstLine(2));
    QTest::mouseClick(m.spdBtnHelp[2], Qt::LeftButton);
    QCOMPARE(shown(), QString());
    QVERIFY(m.memoHelp->toPlainText().isEmpty());

    // Clicked, then another item's button: that item's help, alone.
    QTest::mouseClick(m.spdBtnHelp[2], Qt::LeftButton);
    QTest::mouseClick(m.spdBtnHelp[7], Qt::LeftButton);
    QCOMPARE(m.memoHelp->toPlainText().section('\n', 0, 0), firstLine(7));
    QVERIFY(!m.memoHelp->toPlainText().contains(firstLine(2)));

    // Escape closes it, and does nothing else: the screen and the scores stay.
    m.edtValori[7]->setFocus();
    // Typed before Escape, so the test can show the score survives it.
    QTest::keyClicks(m.edtValori[7], "12");
    QTest::keyClick(m.edtValori[7], Qt::Key_Escape);
    QCOMPARE(shown(), QString());
    QVERIFY(m.grpBoxDati->isVisible());
    QCOMPARE(m.edtValori[7]->text(), QStringLiteral("12"));
    // Escape raises no message, such as a question to leave the screen.
    QCOMPARE(MessageBox::takeShown().size(), 0);

    // F1 on a score field: its item's help, which stays while the field keeps the focus.
    m.edtValori[4]->setFocus();
    QTest::keyClick(m.edtValori[4], Qt::Key_F1);
    QCOMPARE(shown(), firstLine(4));
    QTest::keyClicks(m.edtValori[4], "9");
    QCOMPARE(shown(), firstLine(4));
    // Tab to the next item: its help goes.
    QTest::keyClick(m.edtValori[4], Qt::Key_Tab);
    QVERIFY(!m.edtValori[4]->hasFocus());
    QCOMPARE(shown(), QString());

    // The help does not outlive the scoring screen.
    QTest::keyClick(m.edtValori[0], Qt::Key_F1);
    QVERIFY(m.pnlHelp->isVisible());
    for (int i = 0; i < 12; ++i) {
        m.edtValori[i]->clear();
        QTest::keyClicks(m.edtValori[i], "15");
    }
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    // Confirming may show messages; they are dropped, since only the panel's state is checked.
    MessageBox::takeShown();
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QVERIFY(!m.pnlHelp->isVisible());
}

void TestInserimento::missingAreaFileIsReported()
{
    // Without area3.ini, areas 1 and 2 can be scored. The Prosegui after area 2 fails: the
    // statistics screen stays, and msg13 is shown with the missing file's path in native
    // separators.
    QVERIFY(QFile::remove(f->programDir() + "/area3.ini"));
    QFile shortFile(f->programDir() + "/area1.ini");
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    QTest::mouseClick(f->main->bitBtnOk, Qt::LeftButton);
    TfrmMain &m = *f->main;
    for (int k = 0; k < 2; ++k) {
        scoreArea(k);
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QVERIFY(!m.grpBoxDati->isVisible());
    const QString path = QDir::toNativeSeparators(f->programDir() + "/area3.ini");
    auto shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown), QStringList({catalogueMessage(13) + " '" + path + "'"}));
    QCOMPARE(shown.first().kind, MessageBox::Warning);

    // A file with fewer than 13 sections is not entered either: the identity screen stays.
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // A title section and one item section, two in all, against the 13 that the check asks for.
    shortFile.write("[Titolo]\r\n[Una voce]\r\nObiettivo=x\r\n");
    shortFile.close();
    // The main form is hidden before starting over; startDataEntry then opens the identity screen
    // again.
    m.hide();
    startDataEntry();
    fillIdentity("Luca", "Verdi", "3", "2");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    QVERIFY(m.grpBoxAlunno->isVisible());
    // Only the count of messages is checked here: one, and the identity screen stays.
    QCOMPARE(shownTexts(MessageBox::takeShown()).size(), 1);
}

void TestInserimento::existingFileIsReplacedOnlyOnYes_data()
{
    QTest::addColumn<QByteArray>("catalogue"); // null: the shipped one
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QString>("question");
    const QByteArray notProfile = "[Verdi Luca]\r\ncognome=Verdi\r\n";
    // The replace question is msg12, a newline, then a description of the file there: "surname
    // name, date" when it reads as a profile, msg16 otherwise. An empty file counts as not a
    // profile.
    const QString shipped = catalogueMessage(12) + "\n";
    QTest::newRow("another child's profile") << QByteArray() << otherProfile() << shipped + "Verdi Luca, 12-10-2026";
    QTest::newRow("not a profile") << QByteArray() << notProfile << shipped + catalogueMessage(16);
    QTest::newRow("empty file") << QByteArray() << QByteArray("") << shipped + catalogueMessage(16);
    // With msg12 and msg16 missing from the catalogue, the rows expect fixed Italian texts in
    // their place.
    QTest::newRow("older catalogue, profile") << olderCatalogue() << otherProfile()
                                              << "Esiste già un file con questo nome. Sostituirlo?\n"
                                                 "Verdi Luca, 12-10-2026";
    QTest::newRow("older catalogue, not a profile") << olderCatalogue() << notProfile
                                                    << "Esiste già un file con questo nome. Sostituirlo?\n"
                                                       "(il file esistente non è un profilo leggibile)";
}

void TestInserimento::keysPressTheFocusedButton_data()
{
    // How each row is reached: identity, scoring with twelve 15s typed, result after confirming,
    // histogram, or save after Fine. The widget named in "shown" must be visible afterwards;
    // "start" means the main form is hidden and the start screen is visible.
    QTest::addColumn<QString>("screen");  // where the road stops
    QTest::addColumn<QString>("focused"); // objectName of the focused widget
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown"); // the screen shown afterwards; "start" for the start screen

    QTest::newRow("identity OK, Return") << "identity" << "bitBtnOk" << int(Qt::Key_Return) << "grpBoxDati";
    QTest::newRow("identity Annulla, keypad Enter") << "identity" << "bitBtnCancel" << int(Qt::Key_Enter) << "start";
    QTest::newRow("Return in a text field") << "identity" << "edtNome" << int(Qt::Key_Return) << "grpBoxAlunno";
    QTest::newRow("identity, Escape") << "identity" << "edtCognome" << int(Qt::Key_Escape) << "start";
    QTest::newRow("scoring OK") << "scoring" << "bitBtnConferma" << int(Qt::Key_Return) << "grpBoxStatistiche";
    QTest::newRow("area result Prosegui") << "result" << "bitBtnProsegui" << int(Qt::Key_Return) << "grpBoxDati";
    QTest::newRow("histogram Fine") << "histogram" << "bitBtnFine" << int(Qt::Key_Return) << "grpBoxSalva";
    QTest::newRow("save Annulla") << "save" << "bitBtnCancelSalva" << int(Qt::Key_Return) << "grpBoxIstogramma";
    QTest::newRow("save, Escape") << "save" << "edtFileName" << int(Qt::Key_Escape) << "grpBoxIstogramma";
    // Escape closes the open drive list only: the teacher stays on the save screen.
    QTest::newRow("save, Escape in the drive list") << "save" << "drvCmbBox" << int(Qt::Key_Escape) << "grpBoxSalva";
}

void TestInserimento::keysPressTheFocusedButton()
{
    QFETCH(QString, screen);
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(QString, shown);
    TfrmMain &m = *f->main;
    // The histogram and save rows go through reachHistogram. The save row then presses Fine with
    // Yes queued, which opens the save screen.
    if (screen == "histogram" || screen == "save") {
        reachHistogram();
        if (screen == "save") {
            MessageBox::queueAnswer(MessageBox::Yes);
            QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
        }
    } else {
        startDataEntry();
        fillIdentity("Anna", "Rossi", "3", "5");
        if (screen != "identity") {
            QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
            typeScores(QList<int>(12, 15));
        }
        if (screen == "result")
            QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    }
    // Earlier messages are dropped. Yes is queued again for the histogram row, where the Return on
    // Fine itself asks the question.
    MessageBox::takeShown();
    MessageBox::queueAnswer(MessageBox::Yes); // the histogram's question to save

    // Key clicks go to the given widget, but the window must be active for focus and
    // default-button handling to follow real use.
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    auto *widget = m.findChild<QWidget *>(focused);
    QVERIFY(widget && widget->isVisible());
    widget->setFocus();
    // For the drive combo, the key goes to the open popup, which has the application focus. QTRY
    // waits for the popup to open and then to close before the screen is checked.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        QTest::keyClick(widget, Qt::Key(key));
    }
    if (shown == "start") {
        QVERIFY(!m.isVisible());
        QVERIFY(f->start->isVisible());
    } else {
        QVERIFY(m.findChild<QWidget *>(shown)->isVisible());
    }
}

void TestInserimento::doubleClickOnOkDoesNotSkipTheResult()
{
    startDataEntry();
    fillIdentity("Anna", "Rossi", "3", "5");
    TfrmMain &m = *f->main;
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    typeScores(QList<int>(12, 15));
    // Prosegui takes OK's place: the second click of a double-click on OK lands on it.
    const QPoint at = m.bitBtnConferma->mapTo(&m, m.bitBtnConferma->rect().center());
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QWidget *under = m.childAt(at);
    QCOMPARE(under, m.bitBtnProsegui);
    // The second click of a double-click lands on Prosegui. With the release that follows, it must
    // leave the statistics screen in place.
    QTest::mouseDClick(under, Qt::LeftButton);
    QTest::mouseRelease(under, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QVERIFY(!m.grpBoxDati->isVisible());
    // A click of its own still goes on.
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QVERIFY(m.grpBoxDati->isVisible());
}

// The folder of the last save is where the save screen opens in the next run, while it exists.
void TestInserimento::saveScreenOpensOnTheLastFolder()
{
    // A subfolder of the fixture's folder, so that it can be removed later.
    const QString classe = f->dir.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    reachSaveScreen(classe, "Anna Rossi.sav");
    QTest::mouseClick(f->main->bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(8)}));

    // New forms are built on the same program folder, as a next run would be. The save list opens
    // on the folder of the last save; the chooser's list stays on the program folder.
    f->forms = std::make_unique<VelmoraForms>(f->programDir());
    QCOMPARE(f->forms->frmMain().dirLstBox->directory(), classe);
    QCOMPARE(f->forms->frmMain().dirLstBoxCarica->directory(), f->programDir()); // the other list keeps its own

    // Once the saved folder is gone, the save list falls back to the program folder.
    QVERIFY(QDir(classe).removeRecursively());
    f->forms = std::make_unique<VelmoraForms>(f->programDir());
    QCOMPARE(f->forms->frmMain().dirLstBox->directory(), f->programDir());
    // The fixture's start and main are pointed at the forms built last, so that cleanup and any
    // later use reach live widgets.
    f->start = &f->forms->start;
    f->main = &f->forms->frmMain();
}

void TestInserimento::listsOpenOnAFolderTheTeacherCanWrite_data()
{
    // Only the "no home" row expects the temporary folder; the other two expect the home folder.
    QTest::addColumn<QString>("documents"); // what is at ~/Documenti: "read-only", "file"; "no home": HOME is missing
    QTest::addColumn<bool>("temporary");    // else her home
    QTest::newRow("Documenti read-only") << "read-only" << false;
    QTest::newRow("Documenti a file") << "file" << false;
    QTest::newRow("no home") << "no home" << true;
}

// Installed, the program's folder cannot be written: the save screen and the chooser open on
// her home where ~/Documenti cannot be used, else on the temporary folder, and she is told once.
void TestInserimento::listsOpenOnAFolderTheTeacherCanWrite()
{
    QFETCH(QString, documents);
    QFETCH(bool, temporary);
    // Captures HOME and TMPDIR on construction. On destruction it puts them back, unsets TMPDIR if
    // it was unset before, and gives the owner read, write and execute on every folder made
    // read-only. It is restored on every way out of the function, QSKIP included.
    struct Restore
    {
        QStringList folders;
        QByteArray home = qgetenv("HOME");
        QByteArray tmp = qgetenv("TMPDIR");
        ~Restore()
        {
            qputenv("HOME", home);
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
            for (const QString &f : folders)
                QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } restore;
    // In the "no home" row this path is never created, so HOME names a folder that does not exist.
    const QString home = f->dir.filePath(documents == "no home" ? "nessuna" : "maestra");
    const QString docs = home + "/Documenti";
    if (documents != "no home")
        QVERIFY(QDir().mkpath(home));
    if (documents == "read-only") {
        QVERIFY(QDir().mkpath(docs));
        QFile::setPermissions(docs, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        restore.folders.append(docs);
    } else if (documents == "file") {
        // In the "file" row, a plain file stands where the documents folder would be.
        writeRaw(docs, "appunti");
    }
    QVERIFY(QDir().mkpath(f->dir.filePath("config")));
    // The user-dirs file names $HOME/Documenti as the documents folder, so the test's Documenti is
    // the one the program looks at.
    writeRaw(f->dir.filePath("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n");
    // A program folder that cannot be written. The QSKIP below follows when permissions are not
    // enforced, so the row does not pass for the wrong reason.
    QFile::setPermissions(f->programDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    restore.folders.append(f->programDir());
    if (QFileInfo(f->programDir()).isWritable())
        QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    qputenv("HOME", QFile::encodeName(home));
    // The system's temporary folder, here one of the test's own.
    QVERIFY(QDir().mkpath(f->dir.filePath("tmp")));
    qputenv("TMPDIR", QFile::encodeName(f->dir.filePath("tmp")));
    // The forms are rebuilt after the environment changes, so the folders are chosen with the
    // test's HOME and TMPDIR. start, main and print are repointed at the new forms.
    f->forms = std::make_unique<VelmoraForms>(f->programDir());
    f->start = &f->forms->start;
    f->main = &f->forms->frmMain();
    f->print = &f->forms->print;
    TfrmMain &m = *f->main;
    // QDir::tempPath follows TMPDIR, so in the temporary case it is the test's own tmp folder.
    const QString expected = temporary ? QDir::tempPath() : home;
    QCOMPARE(m.dirLstBox->directory(), expected);
    QCOMPARE(m.dirLstBoxCarica->directory(), expected);

    reachHistogram();
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    QVERIFY(m.grpBoxSalva->isVisible());
    const QString warning = QString::fromUtf8("Non si può scrivere né nella cartella dei documenti né nella cartella "
                                              "personale: i file andranno nella cartella temporanea '%1', che il "
                                              "sistema può svuotare. Scegliere un'altra cartella nell'elenco.")
                                .arg(QDir::toNativeSeparators(QDir::tempPath()));
    // msg6, the question at Fine, is removed; what remains is the folder warning in the temporary
    // case and nothing otherwise.
    QStringList told = shownTexts(MessageBox::takeShown());
    told.removeOne(catalogueMessage(6));
    QCOMPARE(told, temporary ? QStringList({warning}) : QStringList());
    m.edtFileName->setText("Anna Rossi.sav");
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(8)}));
    QVERIFY(QFile::exists(expected + "/Anna Rossi.sav"));
    // The chooser: the same folder, and no second warning in this run.
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    QVERIFY(m.grpBoxCarica->isVisible());
    QCOMPARE(m.dirLstBoxCarica->directory(), expected);
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestInserimento::savedNameLosesItsBlanks()
{
    QVERIFY(QDir(f->dir.path()).mkdir("classe"));
    // Blanks before and after the name are trimmed from the written file's name; the saved folder
    // lists exactly "Anna Rossi.sav".
    reachSaveScreen(f->dir.filePath("classe"), " Anna Rossi.sav  ");
    QTest::mouseClick(f->main->bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(8)}));
    QCOMPARE(QDir(f->dir.filePath("classe")).entryList(QDir::Files), QStringList({"Anna Rossi.sav"}));
}

void TestInserimento::existingFileIsReplacedOnlyOnYes()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, old);
    QFETCH(QString, question);
    // A catalogue given by the row replaces the fixture with one built on it; a null catalogue
    // keeps the shipped one.
    if (!catalogue.isNull()) {
        f.reset();
        f = std::make_unique<GuiFixture>(catalogue);
    }
    const QString path = f->dir.filePath("profilo.sav");
    writeRaw(path, old);
    reachSaveScreen(f->dir.path(), "profilo.sav");
    TfrmMain &m = *f->main;
    // The record's full name, taken before the old file is read during the save, to check that
    // reading it leaves the record unchanged.
    const QString child = m.record().nomeCompleto();

    // No keeps the old bytes and the save screen. An empty alternative means only Yes and No were
    // offered, since the file there is not this child's earlier assessment.
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown), QStringList({question}));
    // Only an earlier assessment of the same child can be kept beside the new one.
    QCOMPARE(shown.first().alternative, QString());
    QVERIFY(m.grpBoxSalva->isVisible());
    QCOMPARE(readRaw(path), old);
    // Reading the old file left the assessment being saved alone.
    QCOMPARE(m.record().nomeCompleto(), child);

    // Yes writes over the file: two messages, the question and msg8. The file then holds only this
    // child's section, with the record's profile text.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(MessageBox::takeShown().size(), 2);
    const IniFile saved(path);
    QCOMPARE(saved.sectionNames(), QStringList({child}));
    cVelmora back;
    QVERIFY(back.caricaProfilo(&saved));
    QCOMPARE(back.profilo, m.record().profilo);
}

void TestInserimento::salvaAccantoThatFailsKeepsEverything_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder") << "chiusa" << "non si ha il permesso di scrivere in questa cartella";
    QTest::newRow("full disk") << "piena" << QString::fromUtf8("il disco è pieno");
}

// The new name cannot be written: the teacher is told which, the earlier assessment stays as it
// was, no part of the new file is left, and she is still on the save screen.
void TestInserimento::salvaAccantoThatFailsKeepsEverything()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    // Constructed only in the full-disk row, so the other row never mounts a disk.
    std::optional<FullDisk> disk; // mounted for its own row only
    // The closed folder holds a file: opened again at the end, or the temporary folder stays.
    struct Reopen
    {
        QString folder;
        ~Reopen()
        {
            if (!folder.isEmpty())
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } reopen;
    QString classe = f->dir.filePath(where);
    const QByteArray earlier = profileOf("D'Angelo", QString::fromUtf8("Nicolò"), "12-10-2026");
    const QString typed = QString::fromUtf8("Nicolò D'Angelo.sav");
    // The earlier file is written before the disk is filled, so it already exists when the save
    // begins.
    if (where == "piena") {
        disk.emplace();
        if (!disk->mounted)
            QSKIP(qPrintable(disk->reason));
        classe = disk->dir.path();
        writeRaw(classe + "/" + typed, earlier);
        QVERIFY(disk->fill());
    } else {
        QVERIFY(QDir().mkdir(classe));
        writeRaw(classe + "/" + typed, earlier);
        QFile::setPermissions(classe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        reopen.folder = classe;
        if (QFileInfo(classe).isWritable())
            QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    }
    // The fixed date makes the dated name known: "Nicolò D'Angelo 05-02-2027.sav".
    reachSaveScreen(classe, typed, "05-02-2027");
    TfrmMain &m = *f->main;
    // Alternative answers "Salva accanto". The two messages are the question and the Error that
    // names the dated path, not the typed one, followed by the row's reason.
    MessageBox::queueAnswer(MessageBox::Alternative);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().kind, MessageBox::Error);
    QCOMPARE(shown.last().text,
             catalogueMessage(17) + " '" + QDir::toNativeSeparators(classe + QString::fromUtf8("/Nicolò D'Angelo 05-02-2027.sav"))
                 + "': " + reason + ".");
    QVERIFY(m.grpBoxSalva->isVisible());
    QCOMPARE(readRaw(classe + "/" + typed), earlier);
    // Hidden files are listed too, so any partial file left behind would show. "filler" is the
    // file used to fill the disk in the full-disk row.
    QStringList files = QDir(classe).entryList(QDir::Files | QDir::Hidden);
    files.removeOne("filler");
    QCOMPARE(files, QStringList({typed}));
}

void TestInserimento::salvaAccantoKeepsTheEarlierAssessment_data()
{
    QTest::addColumn<QByteArray>("catalogue"); // null: the shipped one
    QTest::addColumn<QStringList>("taken");    // names that exist besides the one typed
    QTest::addColumn<QString>("written");
    const QString dated = QString::fromUtf8("Nicolò D'Angelo 05-02-2027.sav");
    // When the dated name is taken, " 2" is added before .sav; if that is taken too, " 3".
    QTest::newRow("dated name free") << QByteArray() << QStringList() << dated;
    QTest::newRow("dated name taken") << QByteArray() << QStringList({dated})
                                      << QString::fromUtf8("Nicolò D'Angelo 05-02-2027 2.sav");
    QTest::newRow("numbered name taken too")
        << QByteArray() << QStringList({dated, QString::fromUtf8("Nicolò D'Angelo 05-02-2027 2.sav")})
        << QString::fromUtf8("Nicolò D'Angelo 05-02-2027 3.sav");
    QTest::newRow("older catalogue") << olderCatalogue() << QStringList() << dated;
}

void TestInserimento::salvaAccantoKeepsTheEarlierAssessment()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QStringList, taken);
    QFETCH(QString, written);
    if (!catalogue.isNull()) {
        f.reset();
        f = std::make_unique<GuiFixture>(catalogue);
    }
    const QString classe = f->dir.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    // The same child typed otherwise in the autumn: case and blanks do not make another child.
    const QString typed = QString::fromUtf8("Nicolò D'Angelo.sav");
    // The earlier file holds the same child with the surname in upper case, the first name in
    // lower case, and blanks around both. It must still count as the same child, and the question
    // quotes it as "D'ANGELO nicolò".
    const QByteArray earlier = profileOf(QString::fromUtf8(" D'ANGELO"), QString::fromUtf8("nicolò "), "12-10-2026");
    // A QMap, so the names come back sorted by key when the expected list is built.
    QMap<QString, QByteArray> before = {{typed, earlier}};
    for (const QString &name : taken)
        before.insert(name, profileOf("Verdi", "Luca", "01-01-2027"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        writeRaw(QDir(classe).filePath(it.key()), it.value());
    reachSaveScreen(classe, typed, "05-02-2027");
    TfrmMain &m = *f->main;

    // No first: the question is msg12, the child, then msg15. Its third answer takes its caption
    // from bitBtnSalvaAccanto, and no file is added.
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    const QString child = QString::fromUtf8("\nD'ANGELO nicolò, 12-10-2026\n");
    if (catalogue.isNull()) {
        QCOMPARE(shownTexts(shown), QStringList({catalogueMessage(12) + child + catalogueMessage(15)}));
        QCOMPARE(shown.first().alternative, shippedText("prog.ini", "frmMain", "bitBtnSalvaAccanto"));
    } else {
        QCOMPARE(shownTexts(shown),
                 QStringList({QString::fromUtf8("Esiste già un file con questo nome. Sostituirlo?") + child
                              + QString::fromUtf8("Il file contiene una valutazione precedente dello stesso bambino: con "
                                                  "«Salva accanto» la si conserva e questa valutazione va in un nuovo "
                                                  "file con la sua data.")}));
        QCOMPARE(shown.first().alternative, QString("Salva accanto"));
    }
    QVERIFY(m.grpBoxSalva->isVisible());
    QCOMPARE(QDir(classe).entryList(QDir::Files).size(), before.size());

    // The alternative ends with msg8. The folder then holds every file from before, byte for byte,
    // plus the new one, which reads back as D'Angelo Nicolò dated 05-02-2027.
    MessageBox::queueAnswer(MessageBox::Alternative);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()).last(), catalogueMessage(8));
    QStringList expected = before.keys();
    expected.append(written);
    expected.sort();
    QStringList files = QDir(classe).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, expected);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(readRaw(QDir(classe).filePath(it.key())), it.value());
    cVelmora back;
    const IniFile saved(QDir(classe).filePath(written));
    QVERIFY(back.caricaProfilo(&saved));
    QCOMPARE(back.nomeCompleto(), QString::fromUtf8("D'Angelo Nicolò"));
    QCOMPARE(back.dataTesto(), QString("05-02-2027"));
    // Both assessments are in the chooser.
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    // The chooser's folder is set here, so the list shows the test's folder rather than the one it
    // opened on.
    m.dirLstBoxCarica->setDirectory(classe);
    QStringList listed;
    for (int i = 0; i < m.fileLstBoxCarica->count(); ++i)
        listed.append(m.fileLstBoxCarica->text(i));
    QVERIFY2(listed.contains(typed) && listed.contains(written), qPrintable(listed.join(" | ")));
}

void TestInserimento::questionWithAlternativeShowsThreeAnswers()
{
    // The texts hold tags on purpose: with PlainText format they stay literal, so a name can never
    // be read as markup.
    const std::unique_ptr<QMessageBox> box(
        MessageBox::create(MessageBox::Question, f->main, "t", "<b>Rossi</b>?", "Salva <i>accanto</i>",
                           MessageBox::Alternative));
    QStringList captions;
    // '&' marks a shortcut in button captions, so it is removed before comparing.
    for (QAbstractButton *b : box->buttons())
        captions.append(b->text().remove('&'));
    captions.sort();
    QCOMPARE(captions.size(), 3);
    QVERIFY2(captions.contains("Salva <i>accanto</i>"), qPrintable(captions.join(", ")));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // Escape answers No, never the third answer.
    QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
    QCOMPARE(box->defaultButton(), box->findChild<QPushButton *>("alternative"));

    // A real box, answered by a click on each of its buttons in turn.
    const auto answer = [this](QMessageBox::StandardButton standard) {
        QTimer::singleShot(0, [standard] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            if (standard != QMessageBox::NoButton)
                shown->button(standard)->click();
            else
                shown->findChild<QPushButton *>("alternative")->click();
        });
        return MessageBox::questionWithAlternative(f->main, "?", "Salva accanto");
    };
    // Real boxes are shown only while scripting is off; scripting is turned back on before the
    // comparison, so a failure leaves it on.
    MessageBox::setScripted(false);
    const QList<MessageBox::Answer> answers = {answer(QMessageBox::NoButton), answer(QMessageBox::Yes),
                                               answer(QMessageBox::No)};
    MessageBox::setScripted(true);
    QCOMPARE(answers, QList<MessageBox::Answer>({MessageBox::Alternative, MessageBox::Yes, MessageBox::No}));
}

void TestInserimento::returnNeverReplaces_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QString>("written"); // the new file beside the old one; empty: none
    QTest::newRow("earlier assessment of the same child")
        << profileOf("D'Angelo", QString::fromUtf8("Nicolò"), "12-10-2026")
        << QString::fromUtf8("Nicolò D'Angelo 05-02-2027.sav");
    QTest::newRow("another child's profile") << otherProfile() << QString();
    QTest::newRow("not a profile") << QByteArray("appunti\r\n") << QString();
}

// Real boxes, each answered by Return on the button that has the focus, as a teacher who only
// presses Return: "Salvare il profilo in un file?" goes on to the save screen, and the replace
// question never gives up the file that is there.
void TestInserimento::returnNeverReplaces()
{
    QFETCH(QByteArray, old);
    QFETCH(QString, written);
    const QString classe = f->dir.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    const QString typed = QString::fromUtf8("Nicolò D'Angelo.sav");
    writeRaw(classe + "/" + typed, old);
    reachHistogram("05-02-2027");
    TfrmMain &m = *f->main;

    QStringList seen; // the boxes' texts, in order
    QTimer presser;
    // Every 10 ms this presses Return on the focused widget of the active box. It records each
    // box's text, and skips a box whose text matches the last one recorded, so one box is pressed
    // once.
    connect(&presser, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || (!seen.isEmpty() && seen.last() == "pressed:" + box->text()))
            return;
        seen.append("pressed:" + box->text());
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    presser.start(10);
    MessageBox::setScripted(false);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    // Read before scripting is restored and the timer is stopped. Both happen ahead of any
    // QVERIFY, which would return at once on failure.
    const bool saveScreen = m.grpBoxSalva->isVisible();
    if (saveScreen) {
        m.dirLstBox->setDirectory(classe);
        m.edtFileName->setText(typed);
        QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    }
    MessageBox::setScripted(true);
    presser.stop();
    QVERIFY(saveScreen);
    // Return accepts the first question and then takes the default on the replace question. For
    // the same child's earlier file that default writes a dated file, so a third box, msg8,
    // follows; otherwise the save screen stays.
    QCOMPARE(seen.size(), written.isEmpty() ? 2 : 3); // save?, replace?, and "saved" when written
    QCOMPARE(seen[0], "pressed:" + catalogueMessage(6));
    QVERIFY2(seen[1].startsWith("pressed:" + catalogueMessage(12)), qPrintable(seen[1]));
    // In every row the file that was there keeps its bytes.
    QCOMPARE(readRaw(classe + "/" + typed), old);
    QStringList expected = {typed};
    if (!written.isEmpty()) {
        QCOMPARE(seen[2], "pressed:" + catalogueMessage(8));
        expected.append(written);
    } else {
        QVERIFY(m.grpBoxSalva->isVisible());
    }
    QStringList files = QDir(classe).entryList(QDir::Files);
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

void TestInserimento::failedWriteKeepsSaveScreen_data()
{
    QTest::addColumn<QByteArray>("catalogue"); // null: the shipped one
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // the message, before the quoted path
    // For the empty and blank names the quoted path ends in the folder and "/", so "written" is
    // empty.
    QTest::addColumn<QString>("written"); // the name in the path the message quotes
    QTest::addColumn<QString>("reason");  // after it
    const QString noFolder = "la cartella non esiste";
    const QString notAFile = QString::fromUtf8("il nome indica qualcosa che non è un file");
    QTest::newRow("missing directory") << QByteArray() << "manca/profilo.sav" << catalogueMessage(17)
                                       << "manca/profilo.sav" << noFolder;
    QTest::newRow("empty name") << QByteArray() << "" << catalogueMessage(17) << "" << notAFile;
    QTest::newRow("only blanks") << QByteArray() << "   " << catalogueMessage(17) << "" << notAFile;
    QTest::newRow("no permission") << QByteArray() << "chiusa/profilo.sav" << catalogueMessage(17)
                                   << "chiusa/profilo.sav" << "non si ha il permesso di scrivere in questa cartella";
    QTest::newRow("name too long") << QByteArray() << QString(300, 'a') + ".sav" << catalogueMessage(17)
                                   << QString(300, 'a') + ".sav" << QString::fromUtf8("il nome del file è troppo lungo");
    // With msg17 missing, the message opens with a fixed Italian text instead.
    QTest::newRow("older catalogue") << olderCatalogue() << "manca/profilo.sav" << "Impossibile scrivere il file"
                                     << "manca/profilo.sav" << noFolder;
}

void TestInserimento::failedWriteKeepsSaveScreen()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, reason);
    if (!catalogue.isNull()) {
        f.reset();
        f = std::make_unique<GuiFixture>(catalogue);
    }
    if (name.startsWith("chiusa/")) {
        // A folder the teacher may read but not write, such as a colleague's.
        QVERIFY(QDir(f->dir.path()).mkdir("chiusa"));
        // Readable and enterable but not writable, so the write itself fails, not the folder
        // listing.
        QFile::setPermissions(f->dir.filePath("chiusa"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(f->dir.filePath("chiusa")).isWritable())
            QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    }
    reachSaveScreen(f->dir.path(), name);
    TfrmMain &m = *f->main;
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageBox::Error);
    // The message layout is the text, a space, the native path in single quotes, ": ", the reason
    // and a full stop.
    QCOMPARE(shown.first().text,
             text + " '" + QDir::toNativeSeparators(f->dir.path() + "/" + written) + "': " + reason + ".");
    QVERIFY(m.isVisible());
    QVERIFY(m.grpBoxSalva->isVisible());
    // The name field keeps exactly what was typed, blanks included, so the teacher can correct it.
    QCOMPARE(m.edtFileName->text(), name);
}

namespace {

// Another Velmora, a colleague's on the same folder, that takes a name at the moment this one
// writes its file: between choosing the name and giving it to the written file.
struct Rival
{
    // A free function cannot capture, so rivalTakesTheName reads its target file and contents from
    // this global. took records that it acted, and keeps it to one file.
    QString path;
    QByteArray data;
    bool took = false;
} rival;

// Handed to safewrite::setSyncFunction. Its first call creates the rival's file with NewOnly,
// which never opens a file that already exists. Every call returns true.
bool rivalTakesTheName(qintptr)
{
    if (!rival.took) {
        rival.took = true;
        QFile file(rival.path);
        if (file.open(QIODevice::NewOnly))
            file.write(rival.data);
    }
    return true;
}

} // namespace

void TestInserimento::nameTakenWhileSavingIsNeverReplaced_data()
{
    // earlier: the typed name already holds this child's assessment, so the answer is "Salva
    // accanto" and the rival takes the dated name. Otherwise the rival takes the typed name
    // itself, and the answer is No.
    QTest::addColumn<bool>("earlier");    // the typed name holds her earlier assessment: Salva accanto
    QTest::addColumn<QString>("taken");   // the name the rival takes
    QTest::addColumn<QString>("written"); // where this assessment goes; empty: nowhere
    const QString dated = QString::fromUtf8("Nicolò D'Angelo 05-02-2027.sav");
    QTest::newRow("Salva accanto: the next number") << true << dated
                                                    << QString::fromUtf8("Nicolò D'Angelo 05-02-2027 2.sav");
    QTest::newRow("a new name: asked, and No") << false << QString::fromUtf8("Nicolò D'Angelo.sav") << QString();
}

// Both teachers are told "salvato" only when both files are there: the rival's file stays as it
// wrote it.
void TestInserimento::nameTakenWhileSavingIsNeverReplaced()
{
    QFETCH(bool, earlier);
    QFETCH(QString, taken);
    QFETCH(QString, written);
    const QString classe = f->dir.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    const QString typed = QString::fromUtf8("Nicolò D'Angelo.sav");
    QMap<QString, QByteArray> files;
    if (earlier)
        files.insert(typed, profileOf("D'Angelo", QString::fromUtf8("Nicolò"), "12-10-2026"));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeRaw(classe + "/" + it.key(), it.value());
    reachSaveScreen(classe, typed, "05-02-2027");
    TfrmMain &m = *f->main;

    // Set after reachSaveScreen, so nothing is taken while reaching the screen. The rival's file
    // is added to the expected contents.
    rival = {classe + "/" + taken, otherProfile()};
    files.insert(taken, rival.data);
    safewrite::setSyncFunction(rivalTakesTheName);
    MessageBox::queueAnswer(earlier ? MessageBox::Alternative : MessageBox::No);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    // The hook is removed at once, so later saves in the run are not affected.
    safewrite::setSyncFunction(nullptr);
    QVERIFY(rival.took);

    const QStringList shown = shownTexts(MessageBox::takeShown());
    // The rival's file is otherProfile, so the question quotes Verdi Luca.
    if (written.isEmpty()) {
        // Her name is now another's file: the question comes, as it would have before.
        QCOMPARE(shown, QStringList({catalogueMessage(12) + "\nVerdi Luca, 12-10-2026"}));
        QVERIFY(m.grpBoxSalva->isVisible());
    } else {
        // When the dated name is taken, the numbered one is written and msg8 follows the question.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), catalogueMessage(8));
        const IniFile saved(classe + "/" + written);
        cVelmora back;
        QVERIFY(back.caricaProfilo(&saved));
        QCOMPARE(back.dataTesto(), QString("05-02-2027"));
    }
    QStringList expected = files.keys();
    if (!written.isEmpty())
        expected.append(written);
    expected.sort();
    // Hidden files are listed so that any leftover file from the save would show.
    QStringList present = QDir(classe).entryList(QDir::Files | QDir::Hidden);
    present.sort();
    QCOMPARE(present, expected);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QCOMPARE(readRaw(classe + "/" + it.key()), it.value());
}

void TestInserimento::fullDiskKeepsOldProfile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("over an old profile") << true;
    QTest::newRow("new name") << false;
}

void TestInserimento::fullDiskKeepsOldProfile()
{
    QFETCH(bool, existing);
    // A full disk is mounted only where the platform allows it; otherwise the test is skipped with
    // the reason given.
    FullDisk disk;
    if (!disk.mounted)
        QSKIP(qPrintable(disk.reason));
    const QString path = disk.dir.filePath("profilo.sav");
    const QByteArray old = otherProfile();
    // The old file is written before filling, so it already exists when the save begins.
    if (existing)
        writeRaw(path, old);
    QVERIFY(disk.fill());

    reachSaveScreen(disk.dir.path(), "profilo.sav");
    TfrmMain &m = *f->main;
    if (existing)
        MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const auto shown = MessageBox::takeShown();
    const QString failed =
        catalogueMessage(17) + " '" + QDir::toNativeSeparators(path) + QString::fromUtf8("': il disco è pieno.");
    // Over an old profile, Yes is answered, and the write then fails with the disk-full reason.
    // The old bytes stay, and no other file appears beside the filler.
    QCOMPARE(shownTexts(shown), existing ? QStringList({catalogueMessage(12) + "\nVerdi Luca, 12-10-2026", failed})
                                         : QStringList({failed}));
    QCOMPARE(shown.last().kind, MessageBox::Error);
    QVERIFY(m.grpBoxSalva->isVisible());
    // readRaw reads a missing file as "(missing)", so the new-name row checks that no file was
    // created.
    QCOMPARE(readRaw(path), existing ? old : QByteArray("(missing)"));
    QCOMPARE(disk.files(), existing ? QStringList({"filler", "profilo.sav"}) : QStringList({"filler"}));
}

void TestInserimento::profileTextsFileAtSave_data()
{
    QTest::addColumn<QString>("profili"); // what stands at profili.ini's place
    QTest::addColumn<QString>("reason");  // why it cannot serve; empty: the profile is saved
    // The rows added here give the reasons why a file cannot serve; the two added after it are
    // readable variants with an empty reason.
    addUnusableFileRows();
    QTest::newRow("UTF-16 LE with BOM") << "utf16" << "";
    QTest::newRow("CR line ends") << "cr" << "";
}

// The profile texts come from profili.ini when the histogram is reached. A profile that the
// program would then refuse (its text empty) is never written, and the teacher is told which
// file is at fault; a file saved again elsewhere (Unicode, old-Mac line ends) gives the texts.
void TestInserimento::profileTextsFileAtSave()
{
    QFETCH(QString, profili);
    QFETCH(QString, reason);
    const QString file = f->dir.filePath("profili.ini");
    const QByteArray shipped = readRaw(file);
    // The bytes handed to standIn, together with the row's name, for the rows that are neither
    // utf16 nor cr.
    QByteArray bytes("\x00\x01p4=\xFF\xFE\r\n\x1A", 10); // garbage
    if (profili == "utf16") {
        // The shipped file has no byte in 0x80-0x9F, where Latin-1 and windows-1252 differ; Qt
        // without ICU (Windows) knows only Latin-1.
        QVERIFY(!QRegularExpression("[\\x{80}-\\x{9F}]").match(QString::fromLatin1(shipped)).hasMatch());
        // Read as Latin-1, turned into UTF-8, then given to utf16File.
        bytes = utf16File(QString::fromLatin1(shipped).toUtf8());
    } else if (profili == "cr") {
        bytes = crOnly(shipped);
    }
    QVERIFY(standIn(file, profili, bytes));
    const QString classe = f->dir.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    reachSaveScreen(classe, "profilo.sav");
    TfrmMain &m = *f->main;
    QTest::mouseClick(m.bitBtnOkSalva, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    // When the texts file cannot serve, one Error names the file and the reason. The save screen
    // stays, and nothing is written in the folder.
    if (!reason.isEmpty()) {
        QCOMPARE(shown.first().kind, MessageBox::Error);
        QCOMPARE(shown.first().text, QString::fromUtf8("Il profilo non è stato salvato: il programma non potrebbe "
                                                       "rileggerlo.\nIl testo del profilo è vuoto. I testi dei "
                                                       "profili vengono dal file:\n")
                     + QDir::toNativeSeparators(file) + ": " + reason);
        QVERIFY(m.grpBoxSalva->isVisible());
        QVERIFY(QDir(classe).entryList(QDir::Files | QDir::Hidden).isEmpty());
        return;
    }
    QCOMPARE(shown.first().text, catalogueMessage(8));
    cVelmora back;
    LettoreProfili reader;
    // The same scores as the whole road give the same profile: generale p4 then p12, joined by a
    // space.
    QCOMPARE(reader.carica(classe + "/profilo.sav", back), LettoreProfili::Valido);
    QCOMPARE(back.profilo, shippedText("profili.ini", "generale", "p4") + " " + shippedText("profili.ini", "generale", "p12"));
}

void TestInserimento::cancelAndNewAssessment()
{
    reachHistogram();
    TfrmMain &m = *f->main;
    const QString profilo = m.memoProfiloEnd->toPlainText();
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    // Annulla on the save screen returns to the histogram, with the overall profile unchanged.
    QTest::mouseClick(m.bitBtnCancelSalva, Qt::LeftButton);
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(m.memoProfiloEnd->toPlainText(), profilo);

    // No to saving: back to the start screen; a new assessment starts at area 1.
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
    // After No to saving, a new assessment opens with empty fields and begins at area 1's title.
    QTest::mouseClick(f->start->bitBtnInsertDati, Qt::LeftButton);
    QVERIFY(m.edtNome->text().isEmpty());
    fillIdentity("Luca", "Verdi", "3", "2");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    content::Area area1;
    QVERIFY(content::leggiArea(f->programDir() + "/area1.ini", area1));
    QCOMPARE(m.pnlArea->text(), area1.titolo);
}

// QTEST_MAIN creates the application and runs the slots in their declaration order. The moc
// include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestInserimento)
#include "tst_inserimento.moc"
