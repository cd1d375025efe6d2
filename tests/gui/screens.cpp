// Saves a picture of the start screen and of every screen of the main form, at the size of the
// screen it runs on, so the layout can be looked at: run it under Xvfb from programma/.
// The screens are filled with made-up values to judge the layout, not by the program's rules.
//   velmora-screens OUTPUT_DIR
#include "application.h"
#include "filecontrols.h"
#include "filedialog.h"
#include "content.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "formguida.h"
#include "formimpostazioni.h"
#include "forms.h"
#include "graphsv3.h"
#include "inifile.h"
#include "messagebox.h"
#include "profilereader.h"
#include "widgets.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Prints the screen shown through its print button into a PDF file, as a teacher would on paper.
void printTo(TfrmMain &m, QPushButton *button, const QString &pdf)
{
    // A high-resolution PDF printer is handed to the form, so the click on the print button draws
    // into this file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m.setPrinter(&printer);
    // The file dialog is scripted and answered with the same path, so a question about where to
    // write gets this file and waits for nobody.
    FileDialog::setScripted(true);
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(button, Qt::LeftButton);
    // The printer is a local that dies on return, so the form must not keep a pointer to it.
    m.setPrinter(nullptr);
}

void save(QWidget *form, const QString &path)
{
    // Pending layout and paint events run first, or the grab could show the widgets as they were
    // before the last click or text change; the file's type follows the extension given.
    QApplication::processEvents();
    form->grab().save(path);
}

// Writes what the program writes: values always, labels and legends where the screen sets them.
void fill(TGraph *g, int points, int seed, bool labels, const QStringList &legends = {})
{
    // Points are numbered from 1. The value (p * 7 + seed * 5) % 31 stays within 0..30: with seed
    // 1, point 1 gets 12, point 2 gets 19 and point 3 gets 26.
    for (int p = 1; p <= points; ++p) {
        const int v = (p * 7 + seed * 5) % 31;
        g->setThisPoint(short(p));
        g->setGraphData(float(v));
        if (labels)
            g->setLabelText(QString::number(v));
        // A legend list shorter than the points gives an empty legend for the rest, since value()
        // falls back to an empty string.
        if (!legends.isEmpty())
            g->setLegendText(legends.value(p - 1));
    }
    // The draw mode is set once, after every point has its data.
    g->setDrawMode(2);
}

void sampleData(TfrmMain &m)
{
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/';
    content::Area area;
    // Area 2 is read from the working directory; its title and its twelve items fill the scoring
    // screen, and the items become the graph's legends.
    content::leggiArea(content::percorsoArea(QDir::currentPath() + '/', 2), area);
    m.pnlArea->setText(area.titolo);
    for (int i = 0; i < 12; ++i) {
        m.edtVoci[i]->setText(area.voci.value(i));
        // The values follow (i * 7) % 31: items 0, 1, 4 and 5 get 0, 7, 28 and 4.
        m.edtValori[i]->setText(QString::number((i * 7) % 31));
    }
    m.graphArea->setGraphTitle(area.titolo + " - Rossi Anna");
    fill(m.graphArea, 12, 1, true, area.voci);
    // profili.ini sits in the parent of the working directory, next to programma/.
    const IniFile profili(QDir::currentPath() + "/../profili.ini");
    widgets::setFirstLine(m.memoData, "Data: 16-12-2026");
    widgets::setFirstLine(m.memoEta, QString::fromUtf8("Età: anni 3, mesi 5"));
    // The histogram screen repeats the date and age just written, so the two screens agree.
    widgets::setFirstLine(m.memoIstoData, m.memoData->toPlainText());
    widgets::setFirstLine(m.memoIstoEta, m.memoEta->toPlainText());
    widgets::setFirstLine(m.memoProfilo, profili.readString(u"area", u"p9"));
    m.pnlIstogramma->setText("Risultati di Rossi Anna");
    fill(m.graphIstogramma, 6, 2, false);
    // Of the six small graphs only the first five take a title from area files 1 to 5; the sixth
    // keeps the title it had, and every one gets values and labels.
    for (int k = 0; k < 6; ++k) {
        if (k < 5) {
            content::Area a;
            content::leggiArea(content::percorsoArea(QDir::currentPath() + '/', k + 1), a);
            m.graphIstoArea[k]->setGraphTitle(a.titolo);
        }
        fill(m.graphIstoArea[k], 12, k, true);
    }
    const IniSection generale = profili.readSection(u"generale");
    // The closing profile is five paragraphs of section "generale", taken in this order and joined
    // by spaces.
    widgets::setFirstLine(m.memoProfiloEnd, QStringList({generale.value(u"p9"), generale.value(u"p11"),
                                                         generale.value(u"p3"), generale.value(u"p2"),
                                                         generale.value(u"p12")})
                                                .join(' '));
    m.edtFileName->setText("Anna Rossi.sav");
    m.lblPreviewNome->setText("Rossi Anna");
    m.lblPreviewEta->setText(QString::fromUtf8("Età: anni 3, mesi 5"));
    m.lblPreviewData->setText("Data: 16-12-2026");
    // Each of the six areas gets an average on the preview (10, 13, … 25) and on the verification
    // screen (12 … 17).
    for (int k = 0; k < 6; ++k) {
        m.lblPreviewMediaArea[k]->setText(QString::number(10 + k * 3));
        m.lblMediaArea[k]->setText(QString::number(12 + k));
    }
    m.memoPreviewProfilo->setPlainText(generale.value(u"p4") + ' ' + generale.value(u"p13"));
    m.lblMedia->setText("Media del gruppo (profili: 25, bambini: 20)");
    fill(m.graphStatAree, 6, 3, true);
    // Seven score bands label the scan graph. Their counts run 100, 137, … 322.
    const QStringList bande = {"0", "1-5", "6-10", "11-15", "16-20", "21-25", "26-30"};
    for (int b = 0; b < 7; ++b)
        m.lblValScansione[b]->setText(QString::number(100 + b * 37));
    fill(m.graphStatScansioni, 7, 4, false, bande);
    const IniSection aree = profili.readSection(u"statistica aree");
    const IniSection scansioni = profili.readSection(u"statistica scansioni");
    m.memoStatisticaAree->setPlainText(aree.value(u"p2") + '\n' + aree.value(u"p4") + '\n' + aree.value(u"p6"));
    m.memoStatisticaScansioni->setPlainText(scansioni.value(u"p3") + '\n' + scansioni.value(u"p4"));
}

} // namespace

// The data-entry road through the real handlers, with a picture at each screen.
void road(TfrmVelmora &start, TfrmMain &m, const QString &out)
{
    start.show();
    MessageBox::queueAnswer(MessageBox::No);
    // Both first-use questions are queued before the click, since the click shows them one after
    // the other; the second is answered Yes here, unlike in the fixture.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(start.bitBtnInsertDati, Qt::LeftButton);
    QTest::keyClicks(m.edtNome, "Giulia");
    QTest::keyClicks(m.edtCognome, "Bianchi");
    QTest::keyClicks(m.edtAnni, "3");
    QTest::keyClicks(m.edtMesi, "8");
    save(&m, out + "/road-1-identity.png");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 12; ++i)
            QTest::keyClicks(m.edtValori[i], QString::number((k * 5 + i * 7 + 4) % 31));
        if (k == 0) {
            save(&m, out + "/road-2-scoring.png");
            // A click: the help stays until the next one.
            QTest::mouseClick(m.spdBtnHelp[8], Qt::LeftButton);
            save(&m, out + "/road-3-help.png");
            // A second click on the same button closes the help before the scores are confirmed.
            QTest::mouseClick(m.spdBtnHelp[8], Qt::LeftButton);
        }
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        if (k == 0) {
            save(&m, out + "/road-4-result.png");
            // The area result is printed while its screen is still shown, before Prosegui moves
            // on.
            printTo(m, m.bitBtnStampaArea, out + "/print-area.pdf");
        }
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    save(&m, out + "/road-5-histogram.png");
    printTo(m, m.bitBtnIstoStampa, out + "/print-histogram.pdf");
    // The question that Fine asks is answered Yes ahead of the click.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    save(&m, out + "/road-6-save.png");
    m.hide();
    // The boxes recorded along the road are taken, so the next road's list holds only its own.
    MessageBox::takeShown();
}

// The statistics road over the sample class in ../esempi, with a picture at each screen.
void statistics(TfrmVelmora &start, TfrmMain &m, const QString &out)
{
    start.show();
    QTest::mouseClick(start.bitBtnStatistiche, Qt::LeftButton);
    // The sample folder is found relative to the working directory, programma/.
    m.dirLstBoxCarica->setDirectory(QDir::current().absoluteFilePath(QStringLiteral("../esempi")));
    TFileListBox *list = m.fileLstBoxCarica;
    // A click on the centre of the third file's row picks a single profile, so the preview has one
    // to show.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(list->model()->index(2, 0)).center());
    save(&m, out + "/stat-1-chooser.png");
    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    save(&m, out + "/stat-2-preview.png");
    list->selectAll();
    // After all files are selected, the first row becomes the current one for the confirmation.
    list->setCurrentRow(0, QItemSelectionModel::Current);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    save(&m, out + "/stat-3-verification.png");
    printTo(m, m.bitBtnStampaVerifica, out + "/print-verification.pdf");
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QTableView *table = m.classe()->tblClasse;
    // A click on the cell in row 1, column 2 of the class table picks a child before the picture.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(table->model()->index(1, 2)).center());
    save(&m, out + "/stat-4-class.png");
    printTo(m, m.classe()->bitBtnStampaClasse, out + "/print-class.pdf");
    // The anonymous view is switched on for one picture and off again, and the preview box is
    // unchecked at 592, so the later screens start as before.
    QTest::mouseClick(m.classe()->chkBoxAnonimo, Qt::LeftButton);
    save(&m, out + "/stat-5-class-anonymous.png");
    QTest::mouseClick(m.classe()->chkBoxAnonimo, Qt::LeftButton);
    QTest::mouseClick(m.classe()->bitBtnIndietro, Qt::LeftButton);
    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    m.hide();
    MessageBox::takeShown();
}

// The comparison of the sample child observed in November and again in February.
void comparison(TfrmMain &m, const QString &out)
{
    const QDir esempi(QDir::current().absoluteFilePath(QStringLiteral("../esempi")));
    QList<cVelmora> valutazioni;
    LettoreProfili reader;
    // Only the sample child's files are read, sorted by name, and a file joins the list only when
    // the reader calls it Valido.
    for (const QString &name : esempi.entryList({QStringLiteral("Giulia Girasole*.sav")}, QDir::Files, QDir::Name)) {
        cVelmora r;
        if (reader.carica(esempi.filePath(name), r) == LettoreProfili::Valido)
            valutazioni.append(r);
    }
    // The form leaves data entry before its work area is shown for the comparison.
    m.insertMode = false;
    m.showWork();
    m.confronto()->mostra(valutazioni);
    save(&m, out + "/confronto.png");
    printTo(m, m.confronto()->bitBtnStampaConfronto, out + "/print-confronto.pdf");
    // A made-up third observation in May, for the layout of a whole year and of a long item list.
    if (!valutazioni.isEmpty()) {
        // The May copy starts from the latest observation by date. Each score grows by (i + k) % 4
        // * 2, that is by 0, 2, 4 or 6, and is capped at 30; area 6 is then worked out again from
        // the five.
        cVelmora maggio = confronto::inOrdineDiData(valutazioni).last();
        maggio.impostaData(QStringLiteral("20-05-2027"));
        for (int k = 0; k < 5; ++k) {
            QStringList valori;
            for (int i = 0; i < 12; ++i)
                valori.append(QString::number(qMin(30, maggio.aree[k].valori[i] + (i + k) % 4 * 2)));
            maggio.memorizzaValori(k, valori);
        }
        maggio.calcolaArea6();
        valutazioni.append(maggio);
        m.confronto()->mostra(valutazioni);
        save(&m, out + "/confronto-tre.png");
        printTo(m, m.confronto()->bitBtnStampaConfronto, out + "/print-confronto-tre.pdf");
    }
    // Many observations, one a week from September: the pages of six dates, on screen and on paper.
    if (!valutazioni.isEmpty()) {
        const cVelmora first = confronto::inOrdineDiData(valutazioni).first();
        // Eight, twelve and fifty dates give pages of six dates; when there is more than one page,
        // the last is also saved.
        for (int dates : {8, 12, 50}) {
            QList<cVelmora> many;
            for (int d = 0; d < dates; ++d) {
                cVelmora v = first;
                // Dates go weekly from 14-09-2026: d = 1 gives 21-09-2026.
                v.impostaData(QDate(2026, 9, 14).addDays(7 * d).toString(QStringLiteral("dd-MM-yyyy")));
                for (int k = 0; k < 5; ++k) {
                    QStringList valori;
                    for (int i = 0; i < 12; ++i)
                        valori.append(QString::number(qBound(0, v.aree[k].valori[i] + (d * (k + 1) + i) % 7 - 2, 30)));
                    v.memorizzaValori(k, valori);
                }
                v.calcolaArea6();
                many.append(v);
            }
            const QString name = QStringLiteral("confronto-%1").arg(dates);
            m.confronto()->mostra(many);
            save(&m, out + '/' + name + ".png");
            if (m.confronto()->numPagine() > 1) {
                m.confronto()->mostraPagina(m.confronto()->numPagine() - 1);
                save(&m, out + '/' + name + "-last.png");
            }
            printTo(m, m.confronto()->bitBtnStampaConfronto, out + "/print-" + name + ".pdf");
        }
    }
    m.hide();
    // Any box the comparison showed is written as a warning, since nobody sees it.
    for (const MessageBox::Shown &s : MessageBox::takeShown())
        qWarning("%s", qPrintable(s.text));
}

// The save question when the file holds an earlier assessment of the same child.
void salvaAccanto(TfrmMain &m, const QString &out)
{
    // The question's texts come from the catalogue in the working directory: msg12, the child and
    // date, msg15, and the label of the extra button.
    const IniFile catalogue(QDir::current().absoluteFilePath(QStringLiteral("prog.ini")));
    const auto text = [&catalogue](const char *key) { return catalogue.readString(u"frmMain", QString::fromLatin1(key)); };
    // The box is built directly, not through the save handler; the unique_ptr deletes it on
    // return.
    const std::unique_ptr<QMessageBox> box(MessageBox::create(
        MessageBox::Question, &m, m.windowTitle(),
        text("msg12") + "\nGirasole Giulia, 03-11-2026\n" + text("msg15"), text("bitBtnSalvaAccanto")));
    // Shown without a modal loop, so the grab can take it at once.
    box->show();
    save(box.get(), out + "/salva-accanto.png");
}

// Where the keyboard is on each kind of control, with the window active as a teacher has it:
// the mark of the focus has to show on every one.
void focus(TfrmVelmora &start, TfrmMain &m, const QString &out)
{
    // The window must be active for the focus mark to be drawn. A failed wait gives only a
    // warning, and the picture is taken anyway.
    const auto shoot = [&](QWidget *form, QWidget *focused, const QString &name) {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form) || !QTest::qWaitFor([form] { return form->isActiveWindow(); }))
            qWarning("%s: the window is not active (no window manager?), so no focus shows", qPrintable(name));
        // The tab reason gives the widget the focus as keyboard moves would.
        focused->setFocus(Qt::TabFocusReason);
        save(form, out + "/focus-" + name + ".png");
    };
    start.show();
    QTest::mouseClick(start.bitBtnStatistiche, Qt::LeftButton);
    m.dirLstBoxCarica->setDirectory(QDir::current().absoluteFilePath(QStringLiteral("../esempi")));
    shoot(&m, m.drvCmbBoxCarica, QStringLiteral("drives"));
    shoot(&m, m.dirLstBoxCarica, QStringLiteral("folders"));
    shoot(&m, m.fileLstBoxCarica, QStringLiteral("files"));
    shoot(&m, m.chkBoxPreview, QStringLiteral("checkbox"));
    shoot(&m, m.bitBtnOkCarica, QStringLiteral("button"));
    QTest::mouseClick(m.bitBtnCancelCarica, Qt::LeftButton);
    // Back on the start screen the first button has the keyboard.
    start.activateWindow();
    if (!QTest::qWaitForWindowActive(&start) || !QTest::qWaitFor([&start] { return start.isActiveWindow(); }))
        qWarning("start: the window is not active (no window manager?), so no focus shows");
    save(&start, out + "/focus-start.png");
    start.hide();
}

int main(int argc, char *argv[])
{
    // Drawn as the program draws.
    startup::chooseLook(argc, argv);
    // The screen scale is taken from the arguments before the application object is built.
    VelmoraApplication::chooseScreenScale(argc, argv);
    VelmoraApplication app(argc, argv);
    app.setUpFontsAndLanguage();
    // Pictures go to the folder given as first argument, else to the working directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Scripted boxes return at once, so no dialog waits for a click.
    MessageBox::setScripted(true);

    // The forms take the working directory as the program's folder, so it must be programma/.
    VelmoraForms forms(QDir::currentPath());
    TfrmVelmora &start = forms.start;
    TfrmMain &main = forms.frmMain();
    // Maximised, so every picture has the size of the screen it runs on.
    widgets::showMaximised(&start);
    save(&start, out + "/start.png");
    // The settings as a teacher fills them in, and the guide; nothing is saved.
    QTest::mouseClick(start.bitBtnImpostazioni, Qt::LeftButton);
    TfrmImpostazioni *settings = start.impostazioni();
    settings->edtScuola->setText(QStringLiteral("Scuola dell'infanzia statale \"Gianni Rodari\""));
    settings->edtSezione->setText(QStringLiteral("Sezione C - Girasoli"));
    settings->edtAnnoScolastico->setText(QStringLiteral("2026/2027"));
    settings->edtInsegnanti->setText(QStringLiteral("Anna Bianchi, Lucia Verdi"));
    save(settings, out + "/impostazioni.png");
    settings->reject();
    TfrmGuida *guide = start.openGuide();
    save(guide, out + "/guida.png");
    guide->close();
    start.hide();

    road(start, main, out);
    statistics(start, main, out);
    comparison(main, out);
    salvaAccanto(main, out);
    focus(start, main, out);
    // The form goes back to data entry, so the made-up values fill the screens.
    main.insertMode = true;
    main.showWork();
    sampleData(main);
    const QList<QGroupBox *> screens = {main.grpBoxAlunno, main.grpBoxDati, main.grpBoxStatistiche,
                                        main.grpBoxIstogramma, main.grpBoxSalva, main.grpBoxCarica,
                                        main.grpBoxVerifica, main.classe(), main.confronto()};
    for (QGroupBox *screen : screens) {
        // Each screen is shown alone and saved under its object's name.
        main.showOnly(screen);
        save(&main, out + "/" + screen->objectName() + ".png");
    }
    main.showOnly(main.grpBoxCarica);
    // The chooser is narrowed to 586 pixels and centred in the window's frame: in a 1024-pixel
    // frame it starts at x = 219.
    main.grpBoxCarica->resize(586, main.grpBoxCarica->height());
    main.grpBoxCarica->move((main.frameGeometry().width() - 586) / 2, main.grpBoxCarica->y());
    save(&main, out + "/grpBoxCarica-preview.png");
    main.showOnly(main.grpBoxDati);
    main.pnlHelp->show();
    // The help panel over the scoring screen shows the help of item 9 of area 2, whose text
    // sampleData put in edtVoci[8].
    main.memoHelp->setPlainText(content::testoAiuto(
        content::aiutoVoce(content::percorsoArea(QDir::currentPath() + '/', 2), main.edtVoci[8]->text())));
    save(&main, out + "/pnlHelp.png");
    // No event loop is entered; each picture already ran the pending events before its grab.
    return 0;
}
