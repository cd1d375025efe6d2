// The statistics road on the real forms: the chooser with its preview and the verification.
#include "filecontrols.h"
#include "graphsv3.h"
#include "guifixture.h"
#include "inifile.h"
#include "widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// One score for every item of an area: {area 1, ..., area 5}.
void writeProfile(const QString &path, const QString &cognome, const QString &nome, int mesi,
                  const QList<int> &perArea, const QString &profilo = "Profilo.")
{
    // Each profile is aged 3 years and mesi months and dated 14-11-2026.
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, qint16(mesi));
    r.impostaData("14-11-2026");
    for (int k = 0; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, QString::number(perArea.at(k))));
    // Area 6 is computed only after all five areas are stored.
    r.calcolaArea6();
    r.impostaProfilo(profilo);
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
}

} // namespace

class TestStatistiche : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewFollowsTheClickedFile();
    void previewFollowsTheKeyboardAndRightButton();
    void refusedFileInPreview();
    void nothingSelected();
    void verificationOfAGroup();
    void refusedFileInTheMiddle();
    void profileDatedOutOfTheYearsAllowed();
    void groupSizeInTheHeading_data();
    void groupSizeInTheHeading();
    void cancelKeepsChoiceUntilNextVisit();
    void returnAndEscapeInTheChooser();
    void longAdviceScrolls();
    void namesAreShownAsText();
    void fileSwappedForAFifoIsRefusedAtOnce();
    void nameThatIsNotUtf8();

private:
    void enterStatistics(const QByteArray &catalogue = QByteArray());
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString folder() const { return f->dir.filePath("classe"); }
    std::unique_ptr<GuiFixture> f;
};

void TestStatistiche::init()
{
    // A fresh fixture for every test keeps message records and form state from carrying over;
    // cleanup drops it.
    f = std::make_unique<GuiFixture>();
    QDir(f->dir.path()).mkpath("classe");
    // A (means 10), B (means 20), C (areas at 30, 0, 5, 15, 26), and files that are no profile.
    writeProfile(folder() + "/a.sav", "Alfa", "Anna", 5, {10, 10, 10, 10, 10}, "Profilo di Anna.");
    writeProfile(folder() + "/b.sav", "Beta", "Bruno", 8, {20, 20, 20, 20, 20}, "Profilo di Bruno.");
    writeProfile(folder() + "/c.sav", "Gamma", "Carla", 0, {30, 0, 5, 15, 26}, "Profilo di Carla.");
    // This .sav file has no profile in it. It sorts between b and c, so the list rows are a 0, b
    // 1, b2-rotto 2, c 3.
    QFile bad(folder() + "/b2-rotto.sav");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[X]\r\nanni=4\r\n");
    bad.close();
    // Opening for writing creates an empty .txt file, and the chooser must leave it out of its
    // list.
    QFile other(folder() + "/note.txt");
    QVERIFY(other.open(QIODevice::WriteOnly));
}

void TestStatistiche::cleanup()
{
    f.reset();
}

void TestStatistiche::enterStatistics(const QByteArray &catalogue)
{
    // With a catalogue, the fixture from init is replaced by one that reads it. Only a, b and c
    // are written again, so the list has rows 0 to 2 only and no broken file.
    if (!catalogue.isNull()) {
        f = std::make_unique<GuiFixture>(catalogue);
        QDir(f->dir.path()).mkpath("classe");
        writeProfile(folder() + "/a.sav", "Alfa", "Anna", 5, {10, 10, 10, 10, 10});
        writeProfile(folder() + "/b.sav", "Beta", "Bruno", 8, {20, 20, 20, 20, 20});
        writeProfile(folder() + "/c.sav", "Gamma", "Carla", 0, {30, 0, 5, 15, 26});
    }
    f->start->show();
    // The two queued No answers are used up by the questions the click raises. takeShown then
    // empties the record, so each test starts counting messages from zero.
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    MessageBox::takeShown();
    QVERIFY(f->main->grpBoxCarica->isVisible());
    f->main->dirLstBoxCarica->setDirectory(folder());
}

void TestStatistiche::click(int row, Qt::KeyboardModifiers modifiers)
{
    TFileListBox *list = f->main->fileLstBoxCarica;
    // The click lands on the centre of the row's rectangle in the viewport, so it goes through the
    // list's own selection rules for Ctrl and Shift.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(list->model()->index(row, 0)).center());
}

void TestStatistiche::previewFollowsTheClickedFile()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    QCOMPARE(m.fileLstBoxCarica->count(), 4); // a, b, b2-rotto, c: no .txt
    // The chooser is 242 wide with the preview off and 586 with it on, and stays centred in the
    // frame.
    QCOMPARE(m.grpBoxCarica->width(), 242);

    // With the preview switched off, a click fills the hidden preview.
    click(0);
    QCOMPARE(m.lblPreviewNome->text(), QString("Alfa Anna"));
    QCOMPARE(m.lblPreviewEta->text(), QString::fromUtf8("Età: anni 3, mesi 5"));
    QCOMPARE(m.lblPreviewData->text(), QString("Data: 14-11-2026"));
    QCOMPARE(m.lblPreviewMediaArea[0]->text(), QString("10"));
    QCOMPARE(m.lblPreviewMediaArea[5]->text(), QString("10"));
    QCOMPARE(m.memoPreviewProfilo->toPlainText(), QString("Profilo di Anna."));
    // Switched off, the preview lies beyond the chooser's right edge: cut off, not on screen.
    QVERIFY(m.grpBoxPreview->geometry().left() >= m.grpBoxCarica->contentsRect().right());
    // An empty visible region means the preview is clipped by the chooser, not merely moved.
    QVERIFY(m.grpBoxPreview->visibleRegion().isEmpty());

    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    QCOMPARE(m.grpBoxCarica->width(), 586);
    QCOMPARE(m.grpBoxCarica->x(), (m.frameGeometry().width() - 586) / 2);
    QCOMPARE(m.lblPreviewNome->text(), QString("Alfa Anna"));

    // Ctrl-click adds and focuses c; Ctrl-click again deselects the focused item: no preview then.
    click(3, Qt::ControlModifier);
    QCOMPARE(m.lblPreviewNome->text(), QString("Gamma Carla"));
    QCOMPARE(m.fileLstBoxCarica->fileName(), QDir(folder()).filePath("c.sav"));
    // c.sav is overwritten before the deselecting click. The preview still reads Gamma Carla
    // afterwards, which shows that deselection reads no file.
    writeProfile(folder() + "/c.sav", "Delta", "Dario", 1, {1, 1, 1, 1, 1});
    click(3, Qt::ControlModifier);
    QVERIFY(m.fileLstBoxCarica->fileName().isEmpty());
    QCOMPARE(m.lblPreviewNome->text(), QString("Gamma Carla"));
    QVERIFY(MessageBox::takeShown().isEmpty());

    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    QCOMPARE(m.grpBoxCarica->width(), 242);
    QCOMPARE(m.grpBoxCarica->x(), (m.frameGeometry().width() - 242) / 2);
}

void TestStatistiche::previewFollowsTheKeyboardAndRightButton()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    click(0);
    // Moving the current row with the keyboard refreshes the preview just as a click does.
    QTest::keyClick(m.fileLstBoxCarica, Qt::Key_Down);
    QCOMPARE(m.lblPreviewNome->text(), QString("Beta Bruno"));
    // Extending onto the broken file warns once and keeps the last good preview.
    QTest::keyClick(m.fileLstBoxCarica, Qt::Key_Down, Qt::ShiftModifier);
    // The refusal names the file by its full native path, after catalogue message 11.
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({catalogueMessage(11) + " '" + QDir::toNativeSeparators(QDir(folder()).filePath("b2-rotto.sav")) + "'"}));
    QCOMPARE(m.lblPreviewNome->text(), QString("Beta Bruno"));
    QTest::keyClick(m.fileLstBoxCarica, Qt::Key_Down);
    QCOMPARE(m.lblPreviewNome->text(), QString("Gamma Carla"));
    // A right click also makes row 0 current and previews it, with no warning.
    QTest::mouseClick(m.fileLstBoxCarica->viewport(), Qt::RightButton, Qt::NoModifier,
                      m.fileLstBoxCarica->visualRect(m.fileLstBoxCarica->model()->index(0, 0)).center());
    QCOMPARE(m.lblPreviewNome->text(), QString("Alfa Anna"));
    QVERIFY(MessageBox::takeShown().isEmpty());
    // OK verifies the child shown.
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(m.lblMediaArea[0]->text(), QString("10"));
}

void TestStatistiche::refusedFileInPreview()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    click(1);
    // A plain click selects only the broken file. It is refused as a Warning, and the preview
    // keeps Beta Bruno.
    click(2);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown),
             QStringList({catalogueMessage(11) + " '" + QDir::toNativeSeparators(QDir(folder()).filePath("b2-rotto.sav")) + "'"}));
    QCOMPARE(shown.first().kind, MessageBox::Warning);
    QCOMPARE(m.lblPreviewNome->text(), QString("Beta Bruno"));
    QCOMPARE(m.lblPreviewEta->text(), QString::fromUtf8("Età: anni 3, mesi 8"));
}

void TestStatistiche::nothingSelected()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    // OK with nothing selected shows catalogue message 10 and stays on the chooser.
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(10)}));
    QVERIFY(m.grpBoxCarica->isVisible());
    QVERIFY(!m.grpBoxVerifica->isVisible());
}

void TestStatistiche::verificationOfAGroup()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    click(0);
    click(1, Qt::ControlModifier);
    // The Ctrl-clicks skip row 2, so only the three good profiles are selected.
    click(3, Qt::ControlModifier);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(m.grpBoxVerifica->isVisible());
    QVERIFY(!m.grpBoxCarica->isVisible());

    // Sums of the means over A, B, C: 60, 30, 35, 45, 56 and area 6 32 (10 + 20 + 2), over 3.
    const QStringList medie = {"20", "10", "11", "15", "18", "10"};
    // Means are truncated: 35 / 3 shows 11 and 56 / 3 shows 18. Graph points count from 1, so bar
    // k + 1 is area k.
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(m.lblMediaArea[k]->text(), medie[k]);
        m.graphStatAree->setThisPoint(short(k + 1));
        QCOMPARE(m.graphStatAree->graphData(), medie[k].toFloat());
        // Each bar is labelled with its mean; the legend gives its area's short name.
        QCOMPARE(m.graphStatAree->labelText(), medie[k]);
        QCOMPARE(m.graphStatAree->legendText(), shippedText("prog.ini", "frmMain", QString("riepilogo area%1").arg(k + 1)));
    }
    // Bands: C gives 12 each at 0, 5, 15 and 24 in 26-30; A 60 in 6-10; B 60 in 16-20.
    const QList<int> bande = {12, 12, 60, 12, 60, 0, 24};
    const QStringList legende = {"0", "1-5", "6-10", "11-15", "16-20", "21-25", "26-30"};
    // Bands count single item scores, not means. Three profiles times five areas times twelve
    // items is 180, and the seven counts add up to 180.
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(m.lblValScansione[b]->text(), QString::number(bande[b]));
        m.graphStatScansioni->setThisPoint(short(b + 1));
        QCOMPARE(m.graphStatScansioni->graphData(), float(bande[b]));
        QCOMPARE(m.graphStatScansioni->legendText(), legende[b]);
    }
    // Three profiles of three different children give 3 for both counts.
    QCOMPARE(m.lblMedia->text(), QString("Media del gruppo (profili: 3, bambini: 3)"));
    // t = 226 div 3 = 75: p1 alone; band 4 above bands 3 and 5: p3 alone.
    QCOMPARE(m.memoStatisticaAree->toPlainText(), shippedText("profili.ini", "statistica aree", "p1"));
    QCOMPARE(m.memoStatisticaScansioni->toPlainText(), shippedText("profili.ini", "statistica scansioni", "p3"));

    // New verification hides the main form and brings back the start form.
    QTest::mouseClick(m.bitBtnNuovaVerifica, Qt::LeftButton);
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
}

void TestStatistiche::refusedFileInTheMiddle()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    click(1);
    click(2, Qt::ControlModifier);
    // The broken file is refused once in the preview, but it stays selected.
    MessageBox::takeShown(); // the preview's refusal
    click(3, Qt::ControlModifier);
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames(), QStringList({"b.sav", "b2-rotto.sav", "c.sav"}));
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    // At OK the refusal names only the file name, not the full path the preview shows.
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(11) + " 'b2-rotto.sav'"}));
    QVERIFY(m.grpBoxCarica->isVisible());
    QVERIFY(!m.grpBoxVerifica->isVisible());

    // Correcting the selection starts over from zero. Deselecting leaves the focus on an
    // unselected file: no current file until a selected one has the focus again.
    click(2, Qt::ControlModifier);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(10)}));
    // The first Ctrl-click on c deselects it; the second selects it again and makes it current.
    click(3, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(m.lblMediaArea[0]->text(), QString("25")); // B and C: (20 + 30) / 2
    // Band 16-20 holds B's 60 item scores; C adds none there.
    QCOMPARE(m.lblValScansione[4]->text(), QString("60"));
}

// A profile dated before 1900 is refused with its reason, in the preview and at OK.
void TestStatistiche::profileDatedOutOfTheYearsAllowed()
{
    QFile source(folder() + "/a.sav");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Checking that the date text is present first makes sure the replace below really changes the
    // copy.
    QVERIFY(bytes.contains("data=14-11-2026"));
    bytes.replace("data=14-11-2026", "data=31-12-1899");
    QFile dated(folder() + "/d.sav");
    QVERIFY(dated.open(QIODevice::WriteOnly));
    dated.write(bytes);
    dated.close();
    enterStatistics();
    TfrmMain &m = *f->main;
    // d.sav sorts after c.sav, at row 4.
    QCOMPARE(m.fileLstBoxCarica->text(4), QString("d.sav"));
    click(4);
    // The reason follows the file's name on a new line.
    const QString reason = QString::fromUtf8("\nLa data del profilo è prima del 1900 o dopo il 2100.");
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({catalogueMessage(11) + " '" + QDir::toNativeSeparators(folder() + "/d.sav") + "'" + reason}));
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(11) + " 'd.sav'" + reason}));
    QVERIFY(m.grpBoxCarica->isVisible());
}

void TestStatistiche::groupSizeInTheHeading_data()
{
    QTest::addColumn<QByteArray>("template_");
    QTest::addColumn<QString>("shown");
    // Only the first lowercase x becomes the group size. With no x the size is put at the front
    // with no space, and a capital X is left as it is.
    QTest::newRow("one x") << QByteArray("media per x bambini") << "media per 3 bambini";
    QTest::newRow("no x") << QByteArray("bambini") << "3bambini";
    QTest::newRow("two x") << QByteArray("x su x") << "3 su x";
    QTest::newRow("capital X") << QByteArray("X: x") << "X: 3";
}

void TestStatistiche::groupSizeInTheHeading()
{
    QFETCH(QByteArray, template_);
    QFETCH(QString, shown);
    enterStatistics("[frmMain]\r\nlblMedia=" + template_ + "\r\n");
    TfrmMain &m = *f->main;
    click(0);
    // Shift extends from row 0 to row 1 and Ctrl adds row 2; with this fixture that is the whole
    // list.
    click(1, Qt::ShiftModifier);
    click(2, Qt::ControlModifier);
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames(), QStringList({"a.sav", "b.sav", "c.sav"}));
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(m.lblMedia->text(), shown);
}

void TestStatistiche::cancelKeepsChoiceUntilNextVisit()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    click(0);
    click(1, Qt::ControlModifier);
    // Cancel hides the form but keeps both the selection and the preview.
    QTest::mouseClick(m.bitBtnCancelCarica, Qt::LeftButton);
    QVERIFY(!m.isVisible());
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames().size(), 2);
    QCOMPARE(m.lblPreviewNome->text(), QString("Beta Bruno"));
    // The next "Statistiche" re-reads the list, which clears the selection; the folder stays.
    writeProfile(folder() + "/d.sav", "Delta", "Dario", 1, {1, 1, 1, 1, 1});
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    QVERIFY(m.fileLstBoxCarica->selectedFileNames().isEmpty());
    QCOMPARE(m.fileLstBoxCarica->count(), 5);
    QCOMPARE(m.fileLstBoxCarica->directory(), QDir(folder()).absolutePath());
}

void TestStatistiche::returnAndEscapeInTheChooser()
{
    enterStatistics();
    TfrmMain &m = *f->main;
    m.activateWindow();
    // Key events reach the button only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    click(0);
    m.bitBtnOkCarica->setFocus();
    QTest::keyClick(m.bitBtnOkCarica, Qt::Key_Return);
    QVERIFY(m.grpBoxVerifica->isVisible());

    QTest::mouseClick(m.bitBtnNuovaVerifica, Qt::LeftButton);
    enterStatistics();
    // The offscreen platform does not activate a window shown again, as a window manager does.
    QApplication::setActiveWindow(&m);
    m.fileLstBoxCarica->setFocus();
    // Escape in the list works like Cancel and returns to the start form.
    QTest::keyClick(m.fileLstBoxCarica, Qt::Key_Escape);
    QVERIFY(!m.isVisible());
    QVERIFY(f->start->isVisible());
}

// A catalogue's text that does not fit the verification's memo is scrolled to, never cut off.
void TestStatistiche::longAdviceScrolls()
{
    // This test uses the fixture from init and does not open the statistics screen; isVisibleTo
    // works on a form that is not shown.
    TfrmMain &m = *f->main;
    Memo *memo = m.memoStatisticaAree;
    auto *bar = memo->findChild<QScrollBar *>();
    QVERIFY(bar);
    // A single short line needs no scroll bar.
    memo->appendLine("Una riga breve.");
    QVERIFY(!bar->isVisibleTo(memo));
    for (int i = 0; i < 8; ++i)
        memo->appendLine(QString("Consiglio %1: un testo lungo che va a capo almeno una volta nella larghezza del riquadro.").arg(i));
    QVERIFY(bar->isVisibleTo(memo));
    QVERIFY(bar->maximum() > 0);
    memo->resize(memo->size()); // laid out as on screen
    QImage first(memo->size(), QImage::Format_RGB32);
    memo->render(&first);
    // An angle delta of -120 is one wheel notch down.
    QWheelEvent down(QPointF(20, 20), memo->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo, &down);
    QVERIFY(bar->value() > 0);
    QImage scrolled(memo->size(), QImage::Format_RGB32);
    memo->render(&scrolled);
    QVERIFY(first != scrolled); // the text moved up
    // Clearing hides the bar again and scrolls back to the top.
    memo->clear();
    QVERIFY(!bar->isVisibleTo(memo));
    QCOMPARE(bar->value(), 0);
}

void TestStatistiche::namesAreShownAsText()
{
    // These names look like HTML, so shown as rich text they would change the label's look and
    // load a file.
    const QString cognome = "<font size=7 color=red>X</font>";
    const QString nome = "<img src=\"/dev/zero\">";
    writeProfile(folder() + "/a.sav", cognome, nome, 5, {10, 10, 10, 10, 10}, "<b>grassetto</b>");
    enterStatistics();
    TfrmMain &m = *f->main;
    click(0);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(m.lblPreviewNome->text(), cognome + " " + nome);
    QCOMPARE(m.lblPreviewNome->textFormat(), Qt::PlainText);
    // Every label of the form, and every message box, which names files.
    for (const QLabel *label : m.findChildren<QLabel *>()) {
        // Labels holding a picture show no text, so they are left out of the check.
        if (label->pixmap().isNull())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
    // Message boxes that quote file names must also show them as plain text.
    const std::unique_ptr<QMessageBox> box(MessageBox::create(MessageBox::Warning, &m, "t", "'<b>x</b>.sav'"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
}

void TestStatistiche::fileSwappedForAFifoIsRefusedAtOnce()
{
#ifdef Q_OS_UNIX
    enterStatistics();
    // Listed as a profile, then replaced by a FIFO before the click (a shared folder changes).
    const QByteArray a = QFile::encodeName(folder() + "/a.sav");
    QCOMPARE(::unlink(a.constData()), 0);
    QCOMPARE(::mkfifo(a.constData(), 0600), 0);
    // A FIFO has no writer, yet clicking it gives the warning at once instead of waiting on it.
    click(0);
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({catalogueMessage(11) + " '" + QDir::toNativeSeparators(folder() + "/a.sav") + "'"}));
    click(1, Qt::ControlModifier);
    MessageBox::takeShown();
    QTest::mouseClick(f->main->bitBtnOkCarica, Qt::LeftButton);
    // At OK the FIFO is refused again, by its bare name.
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({catalogueMessage(11) + " 'a.sav'"}));
#else
    QSKIP("no FIFOs on this system");
#endif
}

void TestStatistiche::nameThatIsNotUtf8()
{
#ifdef Q_OS_UNIX
    // "café.sav" in Latin-1, copied from old Windows media; created by its bytes.
    writeProfile(folder() + "/tmp.sav", "Caffi", "Elena", 2, {20, 20, 20, 20, 20});
    // The folder is encoded for the file system, and then a lone byte is added to the name. That
    // byte is not valid UTF-8.
    const QByteArray latin1 = QFile::encodeName(folder()) + "/caf\xE9.sav";
    QCOMPARE(::rename(QFile::encodeName(folder() + "/tmp.sav").constData(), latin1.constData()), 0);
    // The guard unlinks the file under its raw name on every way out of the test, including the
    // early return of a failed QCOMPARE.
    const auto removeIt = qScopeGuard([&latin1] { ::unlink(latin1.constData()); });
    enterStatistics();
    TfrmMain &m = *f->main;
    // The list shows U+FFFD, the replacement character, where the byte could not be decoded.
    QCOMPARE(m.fileLstBoxCarica->text(4), QString::fromUtf8("caf\xEF\xBF\xBD.sav"));
    click(0);
    // Selecting the file still reads it, which shows it is opened by its own bytes and not by the
    // name shown.
    click(4, Qt::ControlModifier);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(m.lblPreviewNome->text(), QString("Caffi Elena"));
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(m.lblMediaArea[0]->text(), QString("15")); // (10 + 20) / 2
#else
    QSKIP("file names are UTF-16 on this system");
#endif
}

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
